// The bot through the real game: on every shipped level, at the pupil's pace
// and at the expert's, the habit the level teaches clearly beats the habit it
// warns against over many seeds, and a compound debt grows for many days before
// it is paid; seeded runs are reproducible to the frame; and `juros bot` and
// `juros check --play` as a user meets them.

#include <gtest/gtest.h>

#include "support/HeadlessGame.h"
#include "support/ToolRun.h"

#include <SDL_image.h>
#include <fmt/format.h>

#include <algorithm>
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

nlohmann::json ShippedLevels() {
  std::ifstream in(fs::path(JUROS_CONTENT_DIR) / "Levels" / "levels.json");
  auto json = nlohmann::json::parse(in, nullptr, false);
  if (json.is_discarded() || !json.contains("levels")) return nlohmann::json::array({{}});
  return json["levels"];  // a broken list leaves one level that then fails
}

int ShippedLevelCount() {
  return static_cast<int>(ShippedLevels().size());
}

// Enough seeds that a lesson holding on them holds on others too (the habits'
// win rates move by a few runs in twenty from one set of seeds to the next).
constexpr int kLessonSeeds = 20;

class ShippedLevelBot : public ::testing::TestWithParam<int> {};

TEST_P(ShippedLevelBot, TheHabitTaughtClearlyBeatsTheOneWarnedAgainstAtBothPaces) {
  HeadlessGame game(JUROS_CONTENT_DIR, "bot-level-" + std::to_string(GetParam()), 1);
  game.Draw(false);
  const auto taught = Bot::TaughtHabit(GetParam());
  const auto warned = Bot::WarnedHabit(GetParam());
  ASSERT_TRUE(taught.has_value()) << "level " << GetParam() + 1
                                  << " names no habit it teaches (\"teaches\")";
  ASSERT_TRUE(warned.has_value()) << "level " << GetParam() + 1
                                  << " names no habit it warns against (\"warnsAgainst\")";
  const nlohmann::json level = ShippedLevels()[static_cast<std::size_t>(GetParam())];
  const bool compoundDebt = level["moneyGoal"]["type"] == "compound";
  const float due = level["timeToStartIncreaseGoal"].get<float>();
  const float day = level["timeBetweenGoalIncrease"].get<float>();

  Bot::Session session;
  for (Bot::Pace pace : Bot::kPaces) {
    SCOPED_TRACE(std::string(Bot::PaceName(pace)) + " pace");
    const Bot::RunsSummary t = session.Runs(GetParam(), *taught, 1, kLessonSeeds, pace);
    const Bot::RunsSummary w = session.Runs(GetParam(), *warned, 1, kLessonSeeds, pace);
    const auto problem = Bot::LessonProblem(t, w);
    EXPECT_FALSE(problem.has_value()) << *problem << "\n" << t.ToText() << w.ToText();
    for (const Bot::Outcome& o : t.outcomes) {
      if (!o.won) continue;
      EXPECT_GE(o.money, o.debt) << o.ToText();
      EXPECT_GT(o.simpleContracts + o.compoundContracts, 0);
    }
    if (!compoundDebt) continue;
    // The curve is felt: the debt has grown many days when the taught habit
    // pays it (half its wins come later than that).
    std::vector<float> wins;
    for (const Bot::Outcome& o : t.outcomes)
      if (o.won) wins.push_back(o.levelTime);
    ASSERT_FALSE(wins.empty());
    std::sort(wins.begin(), wins.end());
    const float median = wins[wins.size() / 2];
    const int growths = static_cast<int>((median - due) / day) + 1;
    EXPECT_GE(growths, pace == Bot::Pace::Pupil ? 8 : 5) << "median win after " << median << " s";
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, ShippedLevelBot, ::testing::Range(0, ShippedLevelCount()),
                         [](const auto& info) {
                           return fmt::format("Level{:02}", info.param + 1);
                         });

TEST(LessonJudgement, NeedsAClearMarginAndAtThePupilsPaceMostRuns) {
  auto summary = [](Bot::Habit habit, Bot::Pace pace, int wins) {
    Bot::RunsSummary s;
    s.level = 3;
    s.habit = habit;
    s.pace = pace;
    s.runs = 10;
    s.wins = wins;
    return s;
  };
  struct Case {
    Bot::Pace pace;
    int taught, warned;
    const char* problem;  // part of the reason, or null when the lesson holds
  } cases[] = {
      {Bot::Pace::Pupil, 9, 1, nullptr},
      {Bot::Pace::Pupil, 6, 1, nullptr},
      {Bot::Pace::Pupil, 10, 6, "a margin of 4, not the 5 it needs"},
      {Bot::Pace::Pupil, 5, 0, "patient wins only 5 of 10 runs"},
      {Bot::Pace::Expert, 5, 0, nullptr},  // the expert needs only the margin
      {Bot::Pace::Expert, 10, 10, "a margin of 0"},
      {Bot::Pace::Expert, 2, 8, "a margin of -6"},
  };
  for (const Case& c : cases) {
    const auto problem = Bot::LessonProblem(summary(Bot::Habit::Patient, c.pace, c.taught),
                                            summary(Bot::Habit::Grab, c.pace, c.warned));
    SCOPED_TRACE(fmt::format("{} {} against {}", Bot::PaceName(c.pace), c.taught, c.warned));
    if (c.problem == nullptr) {
      EXPECT_FALSE(problem.has_value()) << *problem;
    } else {
      ASSERT_TRUE(problem.has_value());
      EXPECT_NE(problem->find(c.problem), std::string::npos) << *problem;
      EXPECT_EQ(problem->rfind(fmt::format("level 3 at the {} pace: ", Bot::PaceName(c.pace)), 0),
                0u)
          << *problem;
    }
  }
}

TEST(BotRuns, ThePupilsPaceIsSlowerAndSlipsNearHazards) {
  // The same level and seeds at both paces: the pupil takes longer for each
  // contract, and on a level with spike traps and holes it is hit where the
  // expert is not, or far less.
  HeadlessGame game(JUROS_CONTENT_DIR, "bot-paces", 1);
  game.Draw(false);
  Bot::Session session;
  const int hazards = session.LevelCount() > 6 ? 6 : 0;  // level 7: spikes and holes
  auto secondsPerContract = [](const Bot::RunsSummary& s) {
    float time = 0;
    int contracts = 0;
    for (const Bot::Outcome& o : s.outcomes) {
      time += o.levelTime;
      contracts += o.simpleContracts + o.compoundContracts;
    }
    return time / std::max(1, contracts);
  };
  auto hits = [](const Bot::RunsSummary& s) {
    int n = 0;
    for (const Bot::Outcome& o : s.outcomes) n += o.hazardHits;
    return n;
  };
  const Bot::RunsSummary pupil = session.Runs(0, Bot::Habit::Grab, 1, 4, Bot::Pace::Pupil);
  const Bot::RunsSummary expert = session.Runs(0, Bot::Habit::Grab, 1, 4, Bot::Pace::Expert);
  EXPECT_GT(secondsPerContract(pupil), 1.5f * secondsPerContract(expert));
  const Bot::RunsSummary pupilHazards =
      session.Runs(hazards, Bot::Habit::Grab, 1, 4, Bot::Pace::Pupil);
  const Bot::RunsSummary expertHazards =
      session.Runs(hazards, Bot::Habit::Grab, 1, 4, Bot::Pace::Expert);
  EXPECT_GT(hits(pupilHazards), 2 * hits(expertHazards));
}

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
  EXPECT_NE(won.out.find("level 1 (grab habit, expert pace, seed 4): won on day"),
            std::string::npos)
      << won.out;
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
  EXPECT_EQ(outcome["pace"], "expert");

  // At the pupil's pace: the same level, a slower win, said so.
  ToolRun pupil = Juros("bot --level 1 --habit grab --seed 4 --pace pupil --json");
  ASSERT_EQ(pupil.status, 0) << pupil.err;
  const auto slower = nlohmann::json::parse(pupil.out);
  EXPECT_EQ(slower["pace"], "pupil");
  EXPECT_GT(slower["levelTime"].get<double>(), outcome["levelTime"].get<double>());

  // Lost: a hoarder on a level whose debt runs away from it.
  ToolRun lost = Juros("bot --level 2 --habit hoarder --seed 1 --content '" +
                       std::string(JUROS_TEST_FIXTURES) + "/e2e-content'");
  EXPECT_EQ(lost.status, 1) << lost.out << lost.err;
  EXPECT_NE(lost.out.find("lost"), std::string::npos) << lost.out;

  // Bad usage.
  for (const char* bad : {"bot --habit lazy", "bot --pace slow", "bot --level 0", "bot --level 99",
                          "bot --runs 0", "bot --runs 2 --screenshot x.png", "bot extra"}) {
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

TEST(CheckPlayTool, PrintsTheTableAtBothPacesAndFailsALevelWhoseLessonDoesNotHold) {
  // The test content's second level cannot be won: saying it teaches a habit
  // is a problem the check reports at both paces; the first, cut short so that
  // no contract grows to its end, teaches grab and warns against hoarding, and
  // that lesson holds.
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
  levels["levels"][0]["warnsAgainst"] = "hoarder";
  levels["levels"][0]["levelDurationInSeconds"] = 40;  // over before a contract is grown
  levels["levels"][1]["teaches"] = "patient";
  levels["levels"][1]["warnsAgainst"] = "grab";
  std::ofstream(list) << levels.dump(2);

  ToolRun run = Juros("check --play --runs 2 --content '" + content.string() + "'");
  EXPECT_EQ(run.status, 1) << run.out << run.err;
  EXPECT_NE(run.out.find("| level | pace | teaches | warns against | grab | oldest | patient | "
                         "hoarder | margin |"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("| 1 | pupil | grab | hoarder | 2/2 ("), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("| 1 | expert | grab | hoarder | 2/2 ("), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("| 2 | expert | patient | grab | 0/2 | 0/2 | 0/2 | 0/2 | +0 (fails) |"),
            std::string::npos)
      << run.out;
  for (const char* pace : {"pupil", "expert"}) {
    EXPECT_NE(run.out.find(fmt::format("level 2 at the {} pace: patient wins 0 of 2 runs, grab "
                                       "wins 0: a margin of 0, not the 1 it needs",
                                       pace)),
              std::string::npos)
        << run.out;
    EXPECT_EQ(run.out.find(fmt::format("level 1 at the {} pace", pace)), std::string::npos)
        << run.out;
  }

  EXPECT_EQ(Juros("check --runs 2").status, 2);
}

}  // namespace
