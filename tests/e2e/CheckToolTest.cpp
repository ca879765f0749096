// `juros check` on a sound and on a broken two-level content folder.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include "support/ToolRun.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct CheckRun {
  int status = -1;
  std::vector<std::string> lines;  // stdout
  std::string err;
};

CheckRun Check(const fs::path& content) {
  ToolRun run = Juros("check --content '" + content.string() + "'");
  return {run.status, run.Lines(), run.err};
}

const fs::path kLevels = fs::path(JUROS_TEST_FIXTURES) / "levels";

TEST(CheckTool, PassesSoundContent) {
  CheckRun run = Check(kLevels / "content-good");
  EXPECT_EQ(run.status, 0) << run.err;
  ASSERT_EQ(run.lines.size(), 1u);
  EXPECT_NE(run.lines[0].find("2 levels, 2 maps, 3 tile pictures; no problems"), std::string::npos)
      << run.lines[0];
}

TEST(CheckTool, PassesTheShippedContent) {
  CheckRun run = Check(JUROS_CONTENT_DIR);
  EXPECT_EQ(run.status, 0) << run.err;
  ASSERT_EQ(run.lines.size(), 1u);
  EXPECT_NE(run.lines[0].find("; no problems"), std::string::npos) << run.lines[0];
}

TEST(CheckTool, JudgesTheContractsALevelStartsWithAndTheHabitsItNames) {
  // The shipped content with two faults and one thing to note: level 1 warns
  // against the habit it teaches; level 2 names a habit there is not; level 4,
  // whose tutorial points at the compound contracts on the map as it starts,
  // leaves its two first contracts to the draw of two kinds, so one start in
  // four has no compound one (the tutorial then waits for one).
  const fs::path content = fs::path(JUROS_TEST_OUTPUT) / "check-first-contracts";
  fs::remove_all(content);
  fs::copy(JUROS_CONTENT_DIR, content, fs::copy_options::recursive);
  const fs::path list = content / "Levels" / "levels.json";
  nlohmann::ordered_json levels;
  {
    std::ifstream in(list);
    levels = nlohmann::ordered_json::parse(in);
  }
  auto write = [&] { std::ofstream(list) << levels.dump(2); };
  ASSERT_TRUE(levels["levels"][3].contains("firstContracts"));
  ASSERT_EQ(levels["levels"][3]["maxConcurrentContracts"], 2);
  levels["levels"][3].erase("firstContracts");
  levels["levels"][0]["warnsAgainst"] = levels["levels"][0]["teaches"];
  levels["levels"][1]["teaches"] = "lazy";
  write();

  CheckRun run = Check(content);
  EXPECT_EQ(run.status, 1);
  const std::string at = list.string() + ": level ";
  const std::string level4 = (content / "Maps" / "level_04.tmx").string() +
                             " (level 4): note: its tutorial points at the compound contracts it "
                             "starts with, but ";
  const std::vector<std::string> expected = {
      at + "1 (levels[0]): teaches and warns against the same habit, grab",
      at + "2 (levels[1]): key \"teaches\": \"lazy\" is no habit",
      level4 + "25 % of its starts draw none",
  };
  ASSERT_EQ(run.lines.size(), expected.size()) << run.err;
  for (std::size_t k = 0; k < expected.size(); ++k)
    EXPECT_EQ(run.lines[k].rfind(expected[k], 0), 0u)
        << "expected: " << expected[k] << "\n got: " << run.lines[k];

  // The faults mended: the note alone fails nothing. The first contract named
  // simple leaves the second to the draw; a compound one named, or only
  // compound kinds, leaves nothing to note.
  levels["levels"][0].erase("warnsAgainst");
  levels["levels"][1].erase("teaches");
  levels["levels"][3]["firstContracts"] = {0};
  write();
  run = Check(content);
  EXPECT_EQ(run.status, 0) << run.err;
  ASSERT_EQ(run.lines.size(), 2u);
  EXPECT_EQ(run.lines[0].rfind(level4 + "50 % of its starts draw none", 0), 0u) << run.lines[0];
  for (const nlohmann::ordered_json& sure :
       {nlohmann::ordered_json{0, 1}, nlohmann::ordered_json{1}}) {
    levels["levels"][3]["firstContracts"] = sure;
    write();
    run = Check(content);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.lines.size(), 1u) << run.lines[0];
  }
  levels["levels"][3].erase("firstContracts");
  levels["levels"][3]["levelContracts"] = {levels["levels"][3]["levelContracts"][1]};
  write();
  run = Check(content);
  EXPECT_EQ(run.lines.size(), 1u) << run.lines[0];
}

TEST(CheckTool, ReportsEveryProblemOnALineNamingTheFileAndTheLevel) {
  const fs::path root = kLevels / "content-broken";
  CheckRun run = Check(root);
  EXPECT_EQ(run.status, 1);
  const std::string list = (root / "Levels" / "levels.json").string();
  const std::string map1 = (root / "Maps" / "level_01.tmx").string() + " (level 1)";
  const std::string map2 = (root / "Maps" / "level_02.tmx").string() + " (level 2)";
  const std::vector<std::string> expected = {
      "tile picture " + (root / "Tiles" / "tile_04_broken.png").string() + " cannot be used",
      list + ": level 2 (levels[1]): key \"moneyGoal.type\" unknown fee type \"yearly\"",
      list + ": level 2 (levels[1]): key \"levelContracts\" is empty",
      list + ": level 2 (levels[1]): key \"timeBetweenGoalIncrease\" must be above 0",
      (root / "Maps" / "level_03.tmx").string() + ": belongs to no level",
      map1 +
          ": line 4: layer id 1 tile number 7 at row 1, column 1 has no picture (there are 4 "
          "tile pictures)",
      map1 + ": line 18: object group \"doors\" has 1 object, 1 time_open and 0 time_closed",
      map1 + ": has 3 contract points on distinct cells; maxConcurrentContracts 3 needs at least 4",
      map2 + ": has no player point",
  };
  ASSERT_EQ(run.lines.size(), expected.size()) << run.err;
  for (std::size_t k = 0; k < expected.size(); ++k)
    EXPECT_EQ(run.lines[k].rfind(expected[k], 0), 0u)
        << "expected: " << expected[k] << "\n got: " << run.lines[k];
  EXPECT_NE(run.err.find("9 problems"), std::string::npos) << run.err;
}

// A line break in a file's name is shown as "\n": it cannot forge a line of
// the report.
TEST(CheckTool, AFileNameCannotForgeALineOfTheReport) {
  fs::path root = fs::temp_directory_path() / ("juros-check-name-" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::copy(kLevels / "content-good", root, fs::copy_options::recursive);
  const std::string name = "level_02\njuros check: no problems\r.tmx";
  fs::rename(root / "Maps" / "level_02.tmx", root / "Maps" / name);
  std::ofstream(root / "Maps" / name) << "not a map";
  CheckRun run = Check(root);
  fs::remove_all(root);
  EXPECT_EQ(run.status, 1);
  ASSERT_EQ(run.lines.size(), 1u) << run.err;
  EXPECT_NE(run.lines[0].find("level_02\\njuros check: no problems\\r.tmx"), std::string::npos)
      << run.lines[0];
}

TEST(CheckTool, FlagsPointsOnWallsOrOffTheMapAndAMissingMap) {
  fs::path root = fs::temp_directory_path() / ("juros-check-" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::copy(kLevels / "content-good", root, fs::copy_options::recursive);
  fs::remove(root / "Maps" / "level_02.tmx");
  // Move the player onto a wall and a contract above the top row.
  fs::path map = root / "Maps" / "level_01.tmx";
  std::ifstream in(map);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  in.close();
  auto replace = [&](const std::string& from, const std::string& to) {
    auto at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
  };
  replace(R"(<object id="4" gid="3" x="32" y="64")", R"(<object id="4" gid="3" x="0" y="64")");
  replace(R"(<object id="1" gid="3" x="96" y="64")", R"(<object id="1" gid="3" x="96" y="16")");
  std::ofstream(map) << text;

  CheckRun run = Check(root);
  fs::remove_all(root);
  EXPECT_EQ(run.status, 1);
  const std::string where = map.string() + " (level 1): ";
  const std::vector<std::string> expected = {
      (root / "Maps").string() + ": level 2 has no map (the folder holds 1 map file for 2 levels)",
      where + "contract point 1 at cell (0, 1) lies outside the map",
      where + "player point 1 at cell (-3, -1) lies on a wall tile",
  };
  ASSERT_EQ(run.lines.size(), expected.size()) << run.err;
  for (std::size_t k = 0; k < expected.size(); ++k) EXPECT_EQ(run.lines[k], expected[k]);
}

}  // namespace

// A quiz whose item cannot tell straight-line thinking from the right answer is
// named with its form and item; the levels themselves are sound.
TEST(CheckTool, NamesAQuizItemThatCannotTeach) {
  fs::path root = fs::temp_directory_path() / ("juros-check-quiz-" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::copy(kLevels / "content-good", root, fs::copy_options::recursive);
  fs::create_directories(root / "Quiz");
  std::ifstream in(fs::path(JUROS_CONTENT_DIR) / "Quiz" / "quiz.json");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Waiting 5 days at 10 % for R$ 100,00 against R$ 200,00 now: taking the money
  // wins by the straight line too.
  auto at = text.find("\"now\": 150");
  ASSERT_NE(at, std::string::npos);
  text.replace(at, 10, "\"now\": 200");
  std::ofstream(root / "Quiz" / "quiz.json") << text;

  CheckRun run = Check(root);
  fs::remove_all(root);
  EXPECT_EQ(run.status, 1);
  ASSERT_EQ(run.lines.size(), 1u) << run.err;
  EXPECT_EQ(run.lines[0],
            (root / "Quiz" / "quiz.json").string() +
                ": form \"antes\", item \"esperar\": straight-line thinking gives the "
                "right answer (\"now\"): the question cannot tell them apart");
}
