// `juros` as a new user meets it: help, bad usage, the game headless with a
// picture, and the console.

#include <gtest/gtest.h>

#include <SDL_image.h>

#include <filesystem>

#include "support/ToolRun.h"

namespace fs = std::filesystem;

namespace {
std::string DataDir(const std::string& name) {
  fs::path dir = fs::path(JUROS_TEST_OUTPUT) / "cli" / name;
  fs::remove_all(dir);
  return "--data-dir '" + dir.string() + "'";
}
}  // namespace

TEST(JurosCommand, HelpListsTheCommandsAndBadUsageExitsWithTwo) {
  ToolRun help = Juros("--help");
  EXPECT_EQ(help.status, 0);
  for (const char* command : {"play", "map", "check", "console"})
    EXPECT_NE(help.out.find(std::string("  ") + command), std::string::npos) << command;
  struct Case {
    const char* arguments;
    const char* says;
  } cases[] = {
      {"fly", "unknown command 'fly'"},
      {"play --level", "--level needs a value"},
      {"play --level zero", "--level takes a whole number"},
      {"play --colour red", "unknown option '--colour'"},
      {"console", "console needs at least one LINE"},
  };
  for (const auto& c : cases) {
    ToolRun run = Juros(c.arguments);
    EXPECT_EQ(run.status, 2) << c.arguments;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << c.arguments << ": " << run.err;
  }
}

TEST(JurosCommand, PlaysALevelHeadlessAndWritesItsPicture) {
  fs::path shot = fs::path(JUROS_TEST_OUTPUT) / "cli" / "play-level-2.png";
  fs::create_directories(shot.parent_path());
  fs::remove(shot);
  ToolRun run =
      Juros("play --headless --level 2 --frames 90 --width 640 --height 360 --screenshot '" +
            shot.string() + "' " + DataDir("play"));
  ASSERT_EQ(run.status, 0) << run.err;
  SDL_Surface* picture = IMG_Load(shot.string().c_str());
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->w, 640);
  EXPECT_EQ(picture->h, 360);
  SDL_FreeSurface(picture);
  ToolRun missing = Juros("play --headless --level 99 --frames 1 " + DataDir("missing"));
  EXPECT_EQ(missing.status, 2);
  EXPECT_NE(missing.err.find("there is no level 99"), std::string::npos) << missing.err;
}

TEST(JurosCommand, WithoutADisplayThePlayerIsToldAndTheGameRunsHeadless) {
  ToolRun run = Juros("play --level 1 --frames 5 " + DataDir("nodisplay"));
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.err.find("no display found; running headless"), std::string::npos) << run.err;
}

TEST(JurosCommand, ConsoleRunsLinesAndPrintsTheEntries) {
  ToolRun run = Juros("console help 'timescale 0.5' timescale " + DataDir("console"));
  ASSERT_EQ(run.status, 0) << run.err;
  // The answers, not only the lines echoed back: help lists the commands, the
  // first timescale sets the scale and the second reads the scale set.
  EXPECT_NE(run.out.find("clearConsole [1 available signatures]"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("timescale [2 available signatures]"), std::string::npos) << run.out;
  auto set = run.out.find("Timescale is now: 0.5");
  auto read = run.out.find("Timescale: 0.5");
  EXPECT_NE(set, std::string::npos) << run.out;
  EXPECT_NE(read, std::string::npos) << run.out;
  EXPECT_LT(set, read) << run.out;
  EXPECT_EQ(run.out.find("<color"), std::string::npos) << "colour tags must not reach the terminal";

  // A line that no command takes fails the run, as a script would want.
  for (const char* lines : {"nosuchcommand", "help 'timescale a b c'"}) {
    ToolRun unmatched = Juros(std::string("console ") + lines + " " + DataDir("console"));
    EXPECT_EQ(unmatched.status, 1) << lines;
    EXPECT_NE(unmatched.out.find("No command matches the given signature"), std::string::npos)
        << unmatched.out;
    EXPECT_NE(unmatched.err.find("1 line matched no command"), std::string::npos) << unmatched.err;
  }
}
