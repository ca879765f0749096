// The bot through the real game: on every shipped level the habit the level
// teaches wins with a few seeds; seeded runs are reproducible to the frame; and
// `juros bot` and `juros check --play` as a user meets them.

#include <gtest/gtest.h>

#include "support/HeadlessGame.h"
#include "support/ToolRun.h"

#include <SDL_image.h>
#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/IO/SafeFile.h"
#include "game/Boot/GameBoot.h"
#include "game/Bot/BotRuns.h"
#include "game/Bot/LevelBot.h"

namespace {

namespace fs = std::filesystem;

int ShippedLevelCount() {
  std::ifstream in(fs::path(JUROS_CONTENT_DIR) / "Levels" / "levels.json");
  auto json = nlohmann::json::parse(in, nullptr, false);
  if (json.is_discarded() || !json.contains("levels")) return 1;  // the test then fails
  return static_cast<int>(json["levels"].size());
}

class ShippedLevelBot : public ::testing::TestWithParam<int> {};

TEST_P(ShippedLevelBot, TheHabitTheLevelTeachesWinsIt) {
  HeadlessGame game(JUROS_CONTENT_DIR, "bot-level-" + std::to_string(GetParam()), 1);
  game.Draw(false);
  const auto taught = Bot::TaughtHabit(GetParam());
  ASSERT_TRUE(taught.has_value()) << "level " << GetParam() + 1
                                  << " names no habit it teaches (\"teaches\")";
  for (std::uint64_t seed : {1u, 2u, 3u}) {
    Bot::PlayOptions options;
    options.levelIndex = GetParam();
    options.seed = seed;
    options.habit = *taught;
    const Bot::Outcome outcome = Bot::PlayLevel(options);
    EXPECT_TRUE(outcome.won) << outcome.ToText();
    EXPECT_GE(outcome.money, outcome.debt) << outcome.ToText();
    EXPECT_GT(outcome.simpleContracts + outcome.compoundContracts, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, ShippedLevelBot, ::testing::Range(0, ShippedLevelCount()),
                         [](const auto& info) {
                           return fmt::format("Level{:02}", info.param + 1);
                         });

TEST(BotRuns, ASeedPlaysTheSameLevelToTheFrameAndAnotherSeedDiffers) {
  HeadlessGame game(JUROS_CONTENT_DIR, "bot-repeat", 1);
  game.Draw(false);
  Bot::PlayOptions options;
  options.levelIndex = Boot::LevelCount() > 4 ? 4 : 0;  // spike traps
  options.habit = Bot::Habit::Patient;
  options.seed = 11;
  const Bot::Outcome first = Bot::PlayLevel(options);
  const Bot::Outcome again = Bot::PlayLevel(options);
  EXPECT_EQ(first.ToJson(), again.ToJson());
  options.seed = 12;
  const Bot::Outcome other = Bot::PlayLevel(options);
  EXPECT_NE(first.ToJson(), other.ToJson());
}

TEST(BotRuns, ASessionOfItsOwnDataSkipsTheDiskWaitsAndPutsThemBack) {
  ASSERT_TRUE(Engine::SafeFile::SyncToDisk());
  {
    Bot::Session session;
    EXPECT_FALSE(Engine::SafeFile::SyncToDisk());
  }
  EXPECT_TRUE(Engine::SafeFile::SyncToDisk());
  {
    Bot::Session session(false, false);  // the caller's data folder: saves stay durable
    EXPECT_TRUE(Engine::SafeFile::SyncToDisk());
  }
}

TEST(BotTool, PrintsTheOutcomeAndExitsByIt) {
  // Won: text, then the same run as JSON, and the same run inside --runs.
  ToolRun won = Juros("bot --level 1 --habit grab --seed 4");
  EXPECT_EQ(won.status, 0) << won.err;
  EXPECT_NE(won.out.find("level 1 (grab habit, seed 4): won on day"), std::string::npos) << won.out;
  EXPECT_NE(won.out.find("hazard hits: 0"), std::string::npos) << won.out;
  ToolRun json = Juros("bot --level 1 --habit grab --seed 4 --json");
  ASSERT_EQ(json.status, 0) << json.err;
  const auto outcome = nlohmann::json::parse(json.out);
  EXPECT_EQ(outcome["outcome"], "won");
  EXPECT_EQ(outcome["level"], 1);
  EXPECT_GE(outcome["money"].get<double>(), outcome["debt"].get<double>());
  ToolRun runs = Juros("bot --level 1 --habit grab --seed 3 --runs 2 --json");
  ASSERT_EQ(runs.status, 0) << runs.err;
  const auto summary = nlohmann::json::parse(runs.out);
  EXPECT_EQ(summary["runs"], 2);
  EXPECT_EQ(summary["wins"], 2);
  EXPECT_EQ(summary["results"][1], outcome);

  // Lost: a hoarder on a level whose debt runs away from it.
  ToolRun lost = Juros("bot --level 2 --habit hoarder --seed 1 --content '" +
                       std::string(JUROS_TEST_FIXTURES) + "/e2e-content'");
  EXPECT_EQ(lost.status, 1) << lost.out << lost.err;
  EXPECT_NE(lost.out.find("lost"), std::string::npos) << lost.out;

  // Bad usage.
  for (const char* bad : {"bot --habit lazy", "bot --level 0", "bot --level 99", "bot --runs 0",
                          "bot --runs 2 --screenshot x.png", "bot extra"}) {
    ToolRun run = Juros(bad);
    EXPECT_EQ(run.status, 2) << bad << ": " << run.err;
    EXPECT_FALSE(run.err.empty()) << bad;
  }
}

TEST(BotTool, DrawsOnlyTheEndForAPicture) {
  const fs::path picture = fs::path(JUROS_TEST_OUTPUT) / "bot-level-04-end.png";
  fs::create_directories(picture.parent_path());
  fs::remove(picture);
  ToolRun run = Juros("bot --level 4 --seed 2 --screenshot '" + picture.string() + "'");
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  SDL_Surface* image = IMG_Load(picture.string().c_str());
  ASSERT_NE(image, nullptr) << IMG_GetError();
  EXPECT_EQ(image->w, 1280);
  EXPECT_EQ(image->h, 720);
  SDL_FreeSurface(image);
}

TEST(CheckPlayTool, PrintsTheHabitTableAndNamesALevelItsHabitLoses) {
  // The test content's second level cannot be won: saying it teaches a habit
  // is a problem the check reports.
  const fs::path content = fs::path(JUROS_TEST_OUTPUT) / "check-play-content";
  fs::remove_all(content);
  fs::copy(fs::path(JUROS_TEST_FIXTURES) / "e2e-content", content, fs::copy_options::recursive);
  const fs::path list = content / "Levels" / "levels.json";
  nlohmann::ordered_json levels;
  {
    std::ifstream in(list);
    levels = nlohmann::ordered_json::parse(in);
  }
  levels["levels"][0]["teaches"] = "grab";
  levels["levels"][1]["teaches"] = "patient";
  std::ofstream(list) << levels.dump(2);

  ToolRun run = Juros("check --play --runs 2 --content '" + content.string() + "'");
  EXPECT_EQ(run.status, 1) << run.out << run.err;
  EXPECT_NE(run.out.find("| level | teaches | grab | oldest | patient | hoarder |"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("| 1 | grab | 2/2 ("), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("| 2 | patient | 0/2 | 0/2 | 0/2 | 0/2 |"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("level 2: the habit it teaches, patient, wins 0 of 2 runs"),
            std::string::npos)
      << run.out;

  EXPECT_EQ(Juros("check --runs 2").status, 2);
}

}  // namespace
