// The tutorial through scripted play, as a pupil's first and second runs of the
// same level on one data folder: the first shows every step, the keyboard and
// the buttons go through them, and the pupil's first contract ends it; the
// second starts the level at once. Skipping marks a part done as well.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "support/ToolRun.h"

namespace fs = std::filesystem;

namespace {

// Runs `steps` against the small test content, keeping the data folder of
// `name` from one run to the next. Level 0: the game's own start.
ToolRun Play(const std::string& name, const std::string& run, const std::string& steps, int level,
             const fs::path& content = fs::path(JUROS_TEST_FIXTURES) / "e2e-content",
             int seed = 7) {
  fs::path dir = fs::path(JUROS_TEST_OUTPUT) / "tutorial-script" / name;
  fs::create_directories(dir);
  fs::path file = dir / (run + ".txt");
  std::ofstream(file) << steps;
  return Juros("play --headless --seed " + std::to_string(seed) +
               " --width 640 --height 360 --content '" + content.string() + "' --data-dir '" +
               (dir / "data").string() + "' --script '" + file.string() + "'" +
               (level > 0 ? " --level " + std::to_string(level) : std::string()));
}

void Fresh(const std::string& name) {
  fs::remove_all(fs::path(JUROS_TEST_OUTPUT) / "tutorial-script" / name);
}

TEST(TutorialScript, TheFirstRunTeachesTheSecondPlaysAtOnce) {
  Fresh("first-level");
  ToolRun first = Play("first-level", "first",
                       "expect Bem-vindo ao Juros!\n"
                       "key Enter\n"
                       "expect Estes são contratos\n"
                       "tap Continuar\n"
                       "expect o que você já coletou\n"
                       "key Space\n"
                       "expect Esta barra conta os dias\n"
                       "key Enter\n"
                       "expect Agora é com você: pegue um contrato!\n"
                       "tilt 0.6 0 12\n"
                       "tap Pular\n"
                       "expect Dívida paga!\n",
                       1);
  ASSERT_EQ(first.status, 0) << first.err;
  // The part is done: the level runs from its first frame, and no tutorial
  // button is there to press.
  ToolRun second = Play("first-level", "second",
                        "expect Coletado\n"
                        "tilt 0.6 0 12\n"
                        "tap Pular\n"
                        "expect Dívida paga!\n"
                        "tap Pular tutorial\n",
                        1);
  EXPECT_EQ(second.status, 1);
  EXPECT_NE(second.err.find("second.txt:5: no visible control is labelled \"Pular tutorial\""),
            std::string::npos)
      << second.err;
}

TEST(TutorialScript, SkippingAPartMarksItDone) {
  Fresh("skip");
  ToolRun first = Play("skip", "first",
                       "expect Repare na sua dívida\n"
                       "tap Pular tutorial\n"
                       "expect Coletado\n",
                       2);
  ASSERT_EQ(first.status, 0) << first.err;
  ToolRun second = Play("skip", "second", "wait 0.5\ntap Pular tutorial\n", 2);
  EXPECT_EQ(second.status, 1);
  EXPECT_NE(second.err.find("no visible control is labelled \"Pular tutorial\""), std::string::npos)
      << second.err;
  // Another level's part is still to come.
  ToolRun other = Play("skip", "other", "expect Bem-vindo ao Juros!\nkey Escape\n", 1);
  EXPECT_EQ(other.status, 0) << other.err;
}

// A first run from the terms to the level map.
constexpr const char* kToTheLevelMap =
    "tap Li e aceito os termos de uso e a política de privacidade\n"
    "tap Continuar\n"
    "tap Pular\n"
    "tap Jogar\n"
    "expect-scene LevelSelection\n";
// Level 1 with its part: Escape skips the part and does not pause; after that
// it pauses.
constexpr const char* kIntoLevelOne =
    "expect-scene GameScene\n"
    "expect Bem-vindo ao Juros!\n"
    "key Escape\n"
    "wait 0.2\n"
    "expect Coletado\n"
    "key Escape\n"
    "expect Sair da fase\n";

// The first visit to the level selection: the guide lights level 1's pin, the
// keyboard opens it and plays it, and level 1 goes on with the same part. Escape
// in the level skips the part and does not pause; after that it pauses.
TEST(TutorialScript, TheLevelSelectionLeadsIntoLevelOneByKeyboard) {
  Fresh("level-selection");
  std::string pictures = (fs::path(JUROS_TEST_OUTPUT) / "tutorial-script").string();
  ToolRun first =
      Play("level-selection", "first",
           std::string(kToTheLevelMap) +
               "expect Este é o caminho das fases\n"
               "shot " +
               pictures +
               "/level-selection-step1.png\n"
               "# the pin the guide asks for has the focus, and then the modal's Jogar\n"
               "key Enter\n"
               "expect Veja a dívida e os contratos da fase.\n"
               "expect Fase 1\n"
               "shot " +
               pictures +
               "/level-selection-step2.png\n"
               "key Enter\n" +
               kIntoLevelOne,
           0);
  ASSERT_EQ(first.status, 0) << first.err;
}

// The guide's steps by pointer: closed, the contracts take the guide's text
// with them; opened again, it is back.
TEST(TutorialScript, TheLevelSelectionGuideFollowsTheContractsModal) {
  Fresh("level-selection-pointer");
  ToolRun first =
      Play("level-selection-pointer", "first",
           std::string(kToTheLevelMap) +
               "tap 1\n"
               "expect Veja a dívida e os contratos da fase.\n"
               "# closed, the contracts take the guide's text with them; opened, it is back\n"
               "tap Voltar\n"
               "wait 0.2\n"
               "tap 1\n"
               "expect Veja a dívida e os contratos da fase.\n"
               "tap Jogar\n" +
               kIntoLevelOne,
           0);
  ASSERT_EQ(first.status, 0) << first.err;
  // Part 1 is done: the level selection has no guide any more.
  ToolRun second = Play("level-selection-pointer", "second",
                        "tap Jogar\n"
                        "expect-scene LevelSelection\n"
                        "wait 0.5\n"
                        "tap Pular tutorial\n",
                        0);
  EXPECT_EQ(second.status, 1);
  EXPECT_NE(second.err.find("no visible control is labelled \"Pular tutorial\""), std::string::npos)
      << second.err;
}

// A new pupil who skips the level selection's guide still gets level 1's own
// part: the guide leaves it to the level. Skipped, the whole guide goes (no
// banner over the contracts opened after it).
TEST(TutorialScript, SkippingTheMapGuideLeavesLevelOneItsTutorial) {
  Fresh("skip-map-guide");
  std::string pictures = (fs::path(JUROS_TEST_OUTPUT) / "tutorial-script").string();
  ToolRun first = Play("skip-map-guide", "first",
                       "tap Li e aceito os termos de uso e a política de privacidade\n"
                       "tap Continuar\n"
                       "tap Pular\n"
                       "tap Jogar\n"
                       "expect-scene LevelSelection\n"
                       "expect Este é o caminho das fases\n"
                       "tap Pular tutorial\n"
                       "wait 0.3\n"
                       "tap 1\n"
                       "expect Fase 1 - Dívida inicial\n"
                       "shot " +
                           pictures + "/skip-map-guide-modal.png\n" +
                           "tap Voltar\n"
                           "wait 0.3\n"
                           "tap 1\n"
                           "tap Jogar\n"
                           "expect-scene GameScene\n"
                           "expect Bem-vindo ao Juros!\n"
                           "shot " +
                           pictures + "/skip-map-guide-level1.png\n" + "key Enter\n" +
                           "expect Estes são contratos\n",
                       0);
  ASSERT_EQ(first.status, 0) << first.err;
  // Level 1's part not finished, the next start shows the guide again.
  ToolRun banner = Play("skip-map-guide", "banner",
                        "tap Jogar\n"
                        "expect-scene LevelSelection\n"
                        "expect Este é o caminho das fases\n"
                        "key Escape\n"
                        "wait 0.3\n"
                        "tap 1\n"
                        "expect Fase 1 - Dívida inicial\n"
                        "expect Veja a dívida e os contratos da fase.\n",
                        0);
  EXPECT_EQ(banner.status, 1);
  EXPECT_NE(banner.err.find("no visible text contains \"Veja a dívida e os contratos"),
            std::string::npos)
      << banner.err;
}

// Level 4's part points at a compound contract. The shipped level names a
// compound one among its first contracts; left to the draw, seed 7 draws
// only simple ones: the part waits, with the level running, for one to
// appear, and says so; it never lights nothing.
TEST(TutorialScript, LevelFoursPartWaitsForACompoundContractToPointAt) {
  Fresh("level-4-wait");
  const fs::path content = fs::path(JUROS_TEST_OUTPUT) / "tutorial-script" / "level-4-content";
  fs::remove_all(content);
  fs::copy(JUROS_CONTENT_DIR, content, fs::copy_options::recursive);
  const fs::path list = content / "Levels" / "levels.json";
  std::ifstream in(list);
  auto levels = nlohmann::ordered_json::parse(in);
  in.close();
  levels["levels"][3].erase("firstContracts");
  std::ofstream(list) << levels.dump(2);
  ToolRun run =
      Play("level-4-wait", "first", "expect Fique de olho: um contrato composto (C) vai aparecer\n",
           4, content, 7);
  EXPECT_EQ(run.status, 0) << run.err;
}

// Every part of the shipped levels through a script, as a pupil on a first run
// meets it (each step's text, Enter to go on, a wait where a step waits for the
// level), and a second run of the same level without it. Part 3 (level 3)
// waits for the level's first compound contract, which comes late in the
// level: ShippedTutorialTest in TutorialPlayTest.cpp waits it out frame by frame.
struct ShippedPart {
  int level;
  const char* script;
  int seed = 7;
};

class ShippedPartScript : public ::testing::TestWithParam<ShippedPart> {};

TEST_P(ShippedPartScript, RunsOnTheFirstRunOnly) {
  const ShippedPart& c = GetParam();
  std::string name = "shipped-level-" + std::to_string(c.level);
  Fresh(name);
  ToolRun first = Play(name, "first", std::string(c.script) + "wait 0.3\nexpect Coletado\n",
                       c.level, JUROS_CONTENT_DIR, c.seed);
  ASSERT_EQ(first.status, 0) << first.err;
  ToolRun second =
      Play(name, "second", "wait 0.5\ntap Pular tutorial\n", c.level, JUROS_CONTENT_DIR);
  EXPECT_EQ(second.status, 1);
  EXPECT_NE(second.err.find("no visible control is labelled \"Pular tutorial\""), std::string::npos)
      << second.err;
}

INSTANTIATE_TEST_SUITE_P(
    Parts, ShippedPartScript,
    // Level 2: the debt's "i", tapped while the step pauses the level, opens its
    // panel, and Enter then goes on (the tapped button keeps no focus).
    ::testing::Values(ShippedPart{2,
                                  "expect Repare na sua dívida\nkey Enter\n"
                                  "expect Toque no botão i para ver\ntap Debt Button\n"
                                  "expect Vencimento: dia\nkey Enter\n"},
                      // Seed 3 draws a compound contract among level 4's first.
                      ShippedPart{4,
                                  "expect vale cada vez mais\nkey Enter\n"
                                  "expect Mas cuidado\nkey Enter\n",
                                  3},
                      ShippedPart{6, "expect Cuidado com os buracos!\nkey Enter\n"},
                      ShippedPart{9,
                                  "expect Agora a dívida tem juros compostos\nkey Enter\n"
                                  "expect A fórmula é\nkey Enter\n"}),
    [](const auto& info) { return "Level" + std::to_string(info.param.level); });

}  // namespace
