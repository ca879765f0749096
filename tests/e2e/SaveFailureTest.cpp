// A save that fails in the middle of a game, as a pupil meets it: the level is
// won while nothing can be written (a file size limit stands in for a full
// disk), the game says so in the level and on the level selection, and the won
// level stays won there, with the next one open.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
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

}  // namespace

TEST(SaveFailure, ALevelWonWhileTheDiskIsFullStaysWonAndThePupilIsTold) {
  const fs::path dir = fs::path(JUROS_TEST_OUTPUT) / "save-failure";
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path data = dir / "data";
  ToolRun first = Play(data,
                       "tap Li e aceito os termos de uso e a política de privacidade\n"
                       "tap Continuar\n"
                       "tap Pular\n"
                       "expect-scene MainMenu\n");
  ASSERT_EQ(first.status, 0) << first.err;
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
