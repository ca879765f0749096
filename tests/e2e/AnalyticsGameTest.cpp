// The event log a pupil's play leaves (a level won, a level lost), and
// `juros stats` reading it with the saved progress, as a teacher would.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "engine/Core/Application.h"
#include "engine/Core/FrameDriver.h"
#include "engine/Input/Input.h"
#include "game/Boot/GameBoot.h"
#include "game/Scenes/GameAssets.h"
#include "support/HeadlessGame.h"
#include "support/ToolRun.h"

namespace fs = std::filesystem;

TEST(AnalyticsGame, PlayedLevelsLeaveEventsThatStatsShows) {
  fs::path data;
  {
    HeadlessGame game(fs::path(JUROS_TEST_FIXTURES) / "e2e-content", "analytics-stats", 7, 640,
                      360);
    data = Engine::Application::PersistentDataPath();
    ASSERT_TRUE(Boot::LoadContent());
    int won = 0, lost = 0;
    auto onWon = Engine::Callback<void(std::vector<Gameplay::ContractRecord>)>::Lambda(
        [&](std::vector<Gameplay::ContractRecord>) { ++won; });
    auto onLost = Engine::Callback<void()>::Lambda([&] { ++lost; });
    const auto& assets = Scenes::GameAssets::Get();
    assets.levelFinished->AddCallback(onWon);
    assets.gameOver->AddCallback(onLost);
    Engine::FrameDriver driver(1.0f / 60);
    Boot::StartLevel(0);
    Engine::Input::SetSimulatedAcceleration({0.6f, 0.0f, -0.8f});  // tilted towards the contracts
    driver.RunUntil([&] { return won + lost > 0; }, 60 * 30);
    Engine::Input::SetSimulatedAcceleration({0, 0, -1});
    Boot::StartLevel(1);  // standing still: lost by time
    driver.RunUntil([&] { return won + lost > 1; }, 60 * 30);
    driver.Run(2);
    assets.levelFinished->RemoveCallback(onWon);
    assets.gameOver->RemoveCallback(onLost);
    ASSERT_EQ(won, 1);
    ASSERT_EQ(lost, 1);
  }
  std::ifstream in(data / "Analytics" / "events.jsonl");
  std::vector<nlohmann::json> events;
  for (std::string line; std::getline(in, line);) events.push_back(nlohmann::json::parse(line));
  std::vector<std::string> names;
  for (const auto& e : events)
    names.push_back(e["event"].get<std::string>() +
                    (e.contains("level") ? " " + std::to_string(e["level"].get<int>()) : ""));
  EXPECT_EQ(names, (std::vector<std::string>{"game_started", "level_started 1", "level_won 1",
                                             "level_started 2", "level_lost 2"}));
  const auto& wonEvent = events.at(2);
  EXPECT_GT(wonEvent["time"].get<double>(), 0);
  EXPECT_EQ(wonEvent["at"].get<std::string>().size(), 20u) << "when it was won, in UTC";
  EXPECT_GE(wonEvent["money"].get<double>(), 100);
  EXPECT_EQ(wonEvent["contracts"], 2);
  for (const auto& e : events) EXPECT_FALSE(e.contains("playerName"));

  ToolRun json = Juros("stats --json --data-dir '" + data.string() + "'");
  ASSERT_EQ(json.status, 0) << json.err;
  auto stats = nlohmann::json::parse(json.out);
  ASSERT_EQ(stats["levels"].size(), 2u);
  EXPECT_EQ(stats["levels"][0]["won"], 1);
  EXPECT_EQ(stats["levels"][0]["attempts"], 1);
  EXPECT_TRUE(stats["levels"][0]["bestTime"].is_number());
  EXPECT_EQ(stats["levels"][1]["lost"], 1);
  EXPECT_TRUE(stats["levels"][1]["bestTime"].is_null());
  EXPECT_EQ(stats["gamesStarted"], 1);
  EXPECT_EQ(stats["lastPlayed"], events.back()["at"]);

  ToolRun table = Juros("stats --data-dir '" + data.string() + "'");
  ASSERT_EQ(table.status, 0) << table.err;
  EXPECT_NE(table.out.find("Tentativas"), std::string::npos) << table.out;
  EXPECT_NE(table.out.find("2 fases jogadas, 1 vencida, 2 tentativas."), std::string::npos)
      << table.out;
  std::cout << table.out;

  // A crash report left by an earlier run is announced at the next start.
  fs::create_directories(data / "Crashes");
  std::ofstream(data / "Crashes" / "crash-20261224-101010-1.txt") << "Juros stopped on SIGSEGV\n";
  ToolRun next = Juros("play --headless --frames 2 --data-dir '" + data.string() + "'");
  EXPECT_EQ(next.status, 0) << next.err;
  EXPECT_NE(next.err.find("a crash report was written to"), std::string::npos) << next.err;
  ToolRun after = Juros("stats --json --data-dir '" + data.string() + "'");
  EXPECT_EQ(nlohmann::json::parse(after.out)["crashes"], 1);
}

// Levels the saved progress holds as won, with an event log that lost their
// events: each row counts the win and its attempt, and the totals are the rows'.
TEST(AnalyticsGame, StatsTotalsAreTheSumsOfTheirRows) {
  fs::path data = fs::path(JUROS_TEST_OUTPUT) / "stats-totals";
  fs::remove_all(data);
  fs::create_directories(data / "Persistence");
  fs::create_directories(data / "Analytics");
  std::ofstream(data / "Persistence" / "save.json")
      << R"({"Persistence.CompletedLevelStore, Juros.Game": {"0": 12.0, "1": 20.5, "2": 31.0}})";
  std::ofstream(data / "Analytics" / "events.jsonl")
      << "{\"event\":\"level_started\",\"level\":3}\n"
      << "{\"event\":\"level_lost\",\"level\":3}\n"
      << "{\"event\":\"level_started\",\"level\":4}\n";
  ToolRun run = Juros("stats --data-dir '" + data.string() + "'");
  ASSERT_EQ(run.status, 0) << run.err;
  // Level 3: the log's lost attempt and the saved win.
  EXPECT_NE(run.out.find("4 fases jogadas, 3 vencidas, 5 tentativas."), std::string::npos)
      << run.out;
  // The best times in days, as the level map shows them (days of 5 s in the
  // shipped levels): 12 s is day 3, 20.5 s day 5, 31 s day 7.
  for (const char* days : {"3 dias", "5 dias", "7 dias"})
    EXPECT_NE(run.out.find(days), std::string::npos) << days << " in\n" << run.out;
  EXPECT_EQ(run.out.find(",0 s"), std::string::npos) << run.out;
  auto json = nlohmann::json::parse(Juros("stats --json --data-dir '" + data.string() + "'").out);
  EXPECT_EQ(json["levels"][0]["bestTime"], 12.0);
  EXPECT_EQ(json["levels"][0]["bestDays"], 3);
  EXPECT_EQ(json["levels"][2]["bestDays"], 7);
  EXPECT_TRUE(json["levels"][3]["bestDays"].is_null());
  int attempts = 0, won = 0;
  for (const auto& level : json["levels"]) {
    attempts += level["attempts"].get<int>();
    won += level["won"].get<int>();
    EXPECT_GE(level["attempts"].get<int>(), level["won"].get<int>() + level["lost"].get<int>());
  }
  EXPECT_EQ(attempts, 5);
  EXPECT_EQ(won, 3);
}

TEST(AnalyticsGame, StatsReportsABrokenSaveAndLeavesItWhereItIs) {
  fs::path data = fs::path(JUROS_TEST_OUTPUT) / "stats-broken-save";
  fs::remove_all(data);
  fs::create_directories(data / "Persistence");
  fs::create_directories(data / "Analytics");
  const std::string broken = "{ \"Persistence.CompletedLevelStore\": ";
  std::ofstream(data / "Persistence" / "save.json") << broken;
  std::ofstream(data / "Analytics" / "events.jsonl")
      << "{\"event\":\"level_started\",\"level\":1}\n"
      << "not json\n"
      << "{\"event\":\"level_won\",\"level\":1,\"time\":12.5,\"money\":130}\n";
  // Figures without the saved progress would say less was won than was: the
  // teacher is told, in Portuguese, and shown nothing.
  for (const char* format : {" --json", ""}) {
    ToolRun run = Juros(std::string("stats") + format + " --data-dir '" + data.string() + "'");
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.err.find("juros stats: não foi possível ler o progresso salvo em " +
                           (data / "Persistence" / "save.json").string()),
              std::string::npos)
        << run.err;
    EXPECT_EQ(run.out, "");
  }
  // A teacher's look changes nothing on the pupil's machine.
  std::ifstream kept(data / "Persistence" / "save.json");
  std::string text((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, broken);
  int files = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(data / "Persistence")) ++files;
  EXPECT_EQ(files, 1) << "nothing was moved aside or written";

  ToolRun none = Juros("stats --data-dir '" + (data / "nowhere").string() + "'");
  EXPECT_EQ(none.status, 0) << none.err;
  EXPECT_NE(none.out.find("Nenhuma fase jogada ainda"), std::string::npos) << none.out;
  EXPECT_NE(none.err.find("nothing was played with this data folder"), std::string::npos)
      << none.err;
}
