// The values a level can be played with, as the game and `juros check` both
// judge them: each value the level list's reader accepted but play could not
// use (an infinite debt, a day of 1e-30 s shown as "Dia: -2147483648", no
// ball at a duration of -1) is named by its key.

#include "game/Data/Levels/LevelRules.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace Data::Levels;
using ::testing::HasSubstr;

namespace {

LevelData Playable() {
  LevelData level;
  level.moneyGoal = {Data::FeeType::Compound, 1200, 0.04f};
  level.timeToStartIncreaseGoal = 20;
  level.timeBetweenGoalIncrease = 5;
  level.levelDurationInSeconds = 180;
  level.maxConcurrentContracts = 5;
  level.levelContracts = {{Data::FeeType::Simple, 100, 0.1f}, {Data::FeeType::Compound, 30, 0.3f}};
  return level;
}

}  // namespace

TEST(LevelRulesTest, ValuesPlayCannotUseAreNamedByTheirKey) {
  EXPECT_TRUE(LevelRules::Check(Playable()).empty());
  struct Case {
    const char* what;
    std::function<void(LevelData&)> change;
    const char* key;
    const char* problem;
  } cases[] = {
      {"a debt near the largest float", [](LevelData& l) { l.moneyGoal.initialValue = 3.4e38f; },
       "moneyGoal.initialValue", "more than 1000000000"},
      {"a debt of 0", [](LevelData& l) { l.moneyGoal.initialValue = 0; }, "moneyGoal.initialValue",
       "must be above 0"},
      {"a negative rate", [](LevelData& l) { l.moneyGoal.interestRate = -0.1f; },
       "moneyGoal.interestRate", "must not be negative"},
      {"a rate of 10000 %", [](LevelData& l) { l.levelContracts[0].interestRate = 100; },
       "levelContracts[0].interestRate", "more than 10"},
      {"a debt that grows past a trillion",
       [](LevelData& l) {
         l.moneyGoal = {Data::FeeType::Compound, 1e6f, 5};
       },
       "moneyGoal", "grows to more than 1000000000000"},
      {"a contract that grows past a trillion",
       [](LevelData& l) {
         l.levelContracts[1] = {Data::FeeType::Compound, 1e5f, 1};
       },
       "levelContracts[1]", "grows to more than"},
      {"a day of 1e-30 s", [](LevelData& l) { l.timeBetweenGoalIncrease = 1e-30f; },
       "timeBetweenGoalIncrease", "must be above 0"},
      {"a day of 0 s", [](LevelData& l) { l.timeBetweenGoalIncrease = 0; },
       "timeBetweenGoalIncrease", "at least 0.1 seconds"},
      {"a negative day", [](LevelData& l) { l.timeBetweenGoalIncrease = -5; },
       "timeBetweenGoalIncrease", "must be above 0"},
      {"a day of a year", [](LevelData& l) { l.timeBetweenGoalIncrease = 3e7f; },
       "timeBetweenGoalIncrease", "more than 86400"},
      {"a negative duration", [](LevelData& l) { l.levelDurationInSeconds = -1; },
       "levelDurationInSeconds", "lost at once"},
      {"a negative wait", [](LevelData& l) { l.timeToStartIncreaseGoal = -3; },
       "timeToStartIncreaseGoal", "must not be negative"},
      {"-2^31 contracts at once", [](LevelData& l) { l.maxConcurrentContracts = INT32_MIN; },
       "maxConcurrentContracts", "at least 1"},
      {"2^31-1 contracts at once", [](LevelData& l) { l.maxConcurrentContracts = INT32_MAX; },
       "maxConcurrentContracts", "more than 1000"},
      {"a contract worth nothing", [](LevelData& l) { l.levelContracts[0].initialValue = -50; },
       "levelContracts[0].initialValue", "must be above 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LevelData level = Playable();
    c.change(level);
    auto breaks = LevelRules::Check(level);
    ASSERT_EQ(breaks.size(), 1u);
    EXPECT_EQ(breaks[0].key, c.key);
    EXPECT_THAT(breaks[0].problem, HasSubstr(c.problem));
  }
}

TEST(LevelRulesTest, TheGrowthOverALevelFollowsTheRule) {
  // 1200 at 4 % compound for 33 days, 100 at 10 % simple for 37 steps.
  EXPECT_NEAR(LevelRules::Grown({Data::FeeType::Compound, 1200, 0.04f}, 33),
              1200 * std::pow(1.04, 33), 1e-6 * 1200 * std::pow(1.04, 33));
  EXPECT_NEAR(LevelRules::Grown({Data::FeeType::Simple, 100, 0.1f}, 37), 100 * (1 + 0.1 * 37),
              1e-4);
}

TEST(LevelRulesTest, TheBallsMovementSettingsAreBounded) {
  Data::PlayerMovementData movement{6, 20, 1, 0.05f, 1};
  EXPECT_TRUE(LevelRules::Check(movement).empty());
  movement.movementForce = 1e30f;
  movement.accelerometerSensitivity = -1;
  auto breaks = LevelRules::Check(movement);
  ASSERT_EQ(breaks.size(), 2u);
  EXPECT_EQ(breaks[0].key, "playerMovementData.movementForce");
  EXPECT_EQ(breaks[1].key, "playerMovementData.accelerometerSensitivity");
}
