// The tutorial through scripted play, as a pupil's first and second runs of the
// same level on one data folder: the first shows every step, the keyboard and
// the buttons go through them, and the pupil's first contract ends it; the
// second starts the level at once. Skipping marks a part done as well.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/ToolRun.h"

namespace fs = std::filesystem;

namespace {

// Runs `steps` against the small test content, keeping the data folder of
// `name` from one run to the next.
ToolRun Play(const std::string& name, const std::string& run, const std::string& steps, int level) {
  fs::path dir = fs::path(JUROS_TEST_OUTPUT) / "tutorial-script" / name;
  fs::create_directories(dir);
  fs::path file = dir / (run + ".txt");
  std::ofstream(file) << steps;
  return Juros("play --headless --seed 7 --width 640 --height 360 --content '" +
               (fs::path(JUROS_TEST_FIXTURES) / "e2e-content").string() + "' --data-dir '" +
               (dir / "data").string() + "' --script '" + file.string() + "' --level " +
               std::to_string(level));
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
                       "expect Dívida paga!\n",
                       1);
  ASSERT_EQ(first.status, 0) << first.err;
  // The part is done: the level runs from its first frame, and no tutorial
  // button is there to press.
  ToolRun second = Play("first-level", "second",
                        "expect Coletado\n"
                        "tilt 0.6 0 12\n"
                        "expect Dívida paga!\n"
                        "tap Pular tutorial\n",
                        1);
  EXPECT_EQ(second.status, 1);
  EXPECT_NE(second.err.find("second.txt:4: no visible control is labelled \"Pular tutorial\""),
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

}  // namespace
