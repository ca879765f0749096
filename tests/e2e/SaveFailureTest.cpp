// A save that fails in the middle of a game, as a pupil meets it: the level is
// won while nothing can be written (a file size limit stands in for a full
// disk), the game says so in the level and on the level selection, and the won
// level stays won there, with the next one open.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "support/FileSizeLimit.h"
#include "support/ToolRun.h"

namespace fs = std::filesystem;

namespace {

ToolRun Play(const fs::path& data, const std::string& steps) {
  fs::path script = data.parent_path() / "steps.txt";
  std::ofstream(script) << steps;
  return Juros("play --headless --seed 7 --content '" +
               (fs::path(JUROS_TEST_FIXTURES) / "e2e-content").string() + "' --data-dir '" +
               data.string() + "' --script '" + script.string() + "'");
}

// A data folder of a pupil past the first run (terms accepted, no name given).
fs::path NewPupil(const std::string& name) {
  const fs::path dir = fs::path(JUROS_TEST_OUTPUT) / name;
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path data = dir / "data";
  ToolRun first = Play(data,
                       "tap Li e aceito os termos de uso e a política de privacidade\n"
                       "tap Continuar\n"
                       "tap Pular\n"
                       "expect-scene MainMenu\n");
  EXPECT_EQ(first.status, 0) << first.err;
  return data;
}

}  // namespace

TEST(SaveFailure, ALevelWonWhileTheDiskIsFullStaysWonAndThePupilIsTold) {
  const fs::path data = NewPupil("save-failure");
  if (HasFailure()) return;
  ToolRun full;
  {
    // No file of the game (nor of this test) may grow past 100 bytes meanwhile.
    FileSizeLimit diskFull(100);
    full = Play(data,
                "tap Jogar\n"
                "tap 1\n"
                "tap Jogar\n"
                "expect-scene GameScene\n"
                "tap Pular tutorial\n"
                "wait 0.5\n"
                "tilt 0.6 0 12\n"
                "expect Dívida paga!\n"
                "expect Não foi possível salvar seu progresso: o arquivo ficou grande demais.\n"
                "tap Continuar\n"
                "expect-scene LevelSelection\n"
                "expect Não foi possível salvar seu progresso\n"
                "# won, and the next level open\n"
                "expect 1 dias\n"
                "tap 2\n"
                "expect Fase 2\n");
  }
  EXPECT_EQ(full.status, 0) << full.err;
}

// A damaged save and a damaged profile are kept aside at start, and the pupil
// is told so; `juros save restore` and `juros profile restore` put the kept
// copies back.
TEST(SaveFailure, DamagedProgressIsAnnouncedAndTheKeptCopyCanBePutBack) {
  const fs::path data = NewPupil("damaged-progress");
  if (HasFailure()) return;
  fs::create_directories(data / "Persistence");
  const std::string damaged = "{\"Persistence.CompletedLevelStore, Juros.Game\": {\"0\": 3.";
  std::ofstream(data / "Persistence" / "save.json") << damaged;
  ToolRun second = Play(data,
                        "tap Jogar\n"
                        "expect-scene LevelSelection\n"
                        "expect Seu progresso estava danificado; uma cópia foi guardada.\n");
  EXPECT_EQ(second.status, 0) << second.err;
  ToolRun restore = Juros("save restore --data-dir '" + data.string() + "'");
  // Put back as it was; this game still cannot read it, and says so.
  EXPECT_EQ(restore.status, 1) << restore.err;
  EXPECT_NE(restore.out.find("is back at " + (data / "Persistence" / "save.json").string()),
            std::string::npos)
      << restore.out;
  EXPECT_NE(restore.err.find("this game cannot read it either"), std::string::npos) << restore.err;
  std::ifstream back(data / "Persistence" / "save.json");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(back), {}), damaged);

  // The profile: the terms again, with the notice over them.
  std::ofstream(data / "player.data") << "{\"name\": ";
  ToolRun third = Play(data,
                       "expect-scene TermsAndPrivacy\n"
                       "expect Seu progresso estava danificado; uma cópia foi guardada.\n");
  EXPECT_EQ(third.status, 0) << third.err;
  ToolRun profile = Juros("profile restore --data-dir '" + data.string() + "'");
  EXPECT_NE(profile.out.find("is back at " + (data / "player.data").string()), std::string::npos)
      << profile.out << profile.err;
  EXPECT_NE(profile.out.find("the player profile there was kept as"), std::string::npos)
      << profile.out;
}
