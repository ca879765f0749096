// The developer console in the shipped game: F3 opens nothing for a pupil; the
// data folder's debug settings ("Debug Console/debug settings.json") switch it
// on with "console": true, and nothing else does.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/ToolRun.h"

namespace fs = std::filesystem;

TEST(ConsoleSwitch, F3OpensTheConsoleOnlyWhenTheDataFoldersDebugSettingsSaySo) {
  const fs::path dir = fs::path(JUROS_TEST_OUTPUT) / "console-switch";
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::ofstream(dir / "steps.txt") << "expect-scene TermsAndPrivacy\n"
                                      "key F3\n"
                                      "expect Type a command (help lists them)\n";
  struct Case {
    const char* name;
    const char* settings;  // null: no file
    bool opens;
  };
  const Case cases[] = {
      {"no file", nullptr, false},
      {"switched on", R"({"console": true})", true},
      {"switched off", R"({"console": false})", false},
      {"not true or false", R"({"console": "yes"})", false},
      {"broken file", "{", false},
      {"log settings only", R"({"createLogFile": false})", false},
  };
  for (const Case& c : cases) {
    const fs::path data = dir / c.name;
    if (c.settings) {
      fs::create_directories(data / "Debug Console");
      std::ofstream(data / "Debug Console" / "debug settings.json") << c.settings;
    }
    ToolRun run = Juros("play --headless --seed 7 --data-dir '" + data.string() + "' --script '" +
                        (dir / "steps.txt").string() + "'");
    EXPECT_EQ(run.status == 0, c.opens) << c.name << ": " << run.err;
  }
}
