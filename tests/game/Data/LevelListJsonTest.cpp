// The level list reader: key matching, fee types, refusals, and writing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/Data/ContentError.h"
#include "game/Data/Levels/LevelListJson.h"
#include "game/SharedData/Events/Level/LevelDataEvent.h"

using Data::FeeType;
using Data::Levels::FeeData;
using Data::Levels::LevelCollection;
using Data::Levels::LevelListJson;

namespace {

// A list of two levels around `second`, the text of the second level's object.
std::string TwoLevels(const std::string& second) {
  return R"({"levels": [
    {"moneyGoal": {"type": "simple", "initialValue": 100, "interestRate": 0.1},
     "timeBetweenGoalIncrease": 5, "levelDurationInSeconds": 60, "maxConcurrentContracts": 2,
     "levelContracts": [{"type": "simple", "initialValue": 10, "interestRate": 0.1}]},
    )" + second +
         "]}";
}

TEST(LevelListJson, ReadsEveryFieldOfTheLevelsAndTheMovementTuning) {
  LevelCollection list = LevelListJson::Parse(R"({
    "levels": [{
      "mapXmlDownloadLink": "https://drive.google.com/file/d/abc/view",
      "moneyGoal": {"type": "compound", "initialValue": 250.5, "interestRate": 0.05},
      "timeToStartIncreaseGoal": 12, "timeBetweenGoalIncrease": 5,
      "levelDurationInSeconds": 90.25, "maxConcurrentContracts": 3,
      "levelContracts": [{"type": "simple", "initialValue": 40, "interestRate": 0.1},
                         {"type": 1, "initialValue": 30, "interestRate": 0.2}],
      "firstContracts": [1, 0], "teaches": "patient", "warnsAgainst": "grab"
    }],
    "playerMovementData": {"maxSpeedMagnitude": 6, "movementForce": 12, "linearDrag": 0.5,
                           "minimumMagnitudeAccelerometer": 0.05,
                           "accelerometerSensitivity": 1.5}
  })");
  ASSERT_EQ(list.levels.size(), 1u);
  const auto& level = list.levels[0];
  EXPECT_EQ(level.mapXmlDownloadLink, "https://drive.google.com/file/d/abc/view");
  EXPECT_EQ(level.moneyGoal, (FeeData{FeeType::Compound, 250.5f, 0.05f}));
  EXPECT_EQ(level.timeToStartIncreaseGoal, 12.0f);
  EXPECT_EQ(level.timeBetweenGoalIncrease, 5.0f);
  EXPECT_EQ(level.levelDurationInSeconds, 90.25f);
  EXPECT_EQ(level.maxConcurrentContracts, 3);
  ASSERT_EQ(level.levelContracts.size(), 2u);
  EXPECT_EQ(level.levelContracts[0], (FeeData{FeeType::Simple, 40, 0.1f}));
  EXPECT_EQ(level.levelContracts[1], (FeeData{FeeType::Compound, 30, 0.2f}));
  EXPECT_EQ(level.firstContracts, (std::vector<std::int32_t>{1, 0}));
  EXPECT_EQ(level.teaches, "patient");
  EXPECT_EQ(level.warnsAgainst, "grab");
  // Written back the same, and left out when a level does not say.
  const LevelCollection again = LevelListJson::Parse(LevelListJson::Write(list));
  EXPECT_EQ(again.levels[0], level);
  EXPECT_EQ(LevelListJson::Write(LevelListJson::Parse(R"({"levels": [{"levelContracts": [{}]}]})"))
                .find("firstContracts"),
            std::string::npos);
  // The rate is kept as the fraction per step: 0.05, which screens show as 5.
  EXPECT_EQ(level.moneyGoal.interestRate * 100, 5.0f);
  ASSERT_TRUE(list.playerMovementData.has_value());
  EXPECT_EQ(*list.playerMovementData, (Data::PlayerMovementData{6, 12, 0.5f, 0.05f, 1.5f}));
}

TEST(LevelListJson, WithoutMovementTuningThePlayerKeepsItsOwn) {
  LevelCollection list = LevelListJson::Parse(TwoLevels(R"({"levelContracts": [{}]})"));
  EXPECT_FALSE(list.playerMovementData.has_value());
  // Missing keys stay at their zero values; a fee without a type is simple.
  const auto& second = list.levels[1];
  EXPECT_EQ(second.maxConcurrentContracts, 0);
  EXPECT_EQ(second.levelDurationInSeconds, 0.0f);
  EXPECT_EQ(second.mapXmlDownloadLink, "");
  EXPECT_EQ(second.levelContracts[0], (FeeData{FeeType::Simple, 0, 0}));
}

TEST(LevelListJson, MatchesKeysExactlyOrIgnoringLetterCaseAndIgnoresUnknownOnes) {
  LevelCollection list = LevelListJson::Parse(R"({
    "LEVELS": [{"MaxConcurrentContracts": 4, "levelcontracts": [{"TYPE": "compound",
                "InitialValue": 7}], "colour": "red", "moneyGoal": {"interestrate": 0.3,
                "comment": "ignored"}}],
    "extra": {"anything": [1, 2, 3]}
  })");
  ASSERT_EQ(list.levels.size(), 1u);
  EXPECT_EQ(list.levels[0].maxConcurrentContracts, 4);
  EXPECT_EQ(list.levels[0].levelContracts[0], (FeeData{FeeType::Compound, 7, 0}));
  EXPECT_EQ(list.levels[0].moneyGoal.interestRate, 0.3f);

  // The exact key wins over one that differs in case, wherever it stands.
  list = LevelListJson::Parse(TwoLevels(
      R"({"MAXCONCURRENTCONTRACTS": 9, "maxConcurrentContracts": 2, "levelContracts": [{}]})"));
  EXPECT_EQ(list.levels[1].maxConcurrentContracts, 2);
}

TEST(LevelListJson, ReadsFeeTypesByNameInAnyCaseOrByNumber) {
  struct Case {
    const char* type;
    FeeType expected;
  } cases[] = {{R"("simple")", FeeType::Simple},
               {R"("compound")", FeeType::Compound},
               {R"("Compound")", FeeType::Compound},
               {R"("SIMPLE")", FeeType::Simple},
               {"0", FeeType::Simple},
               {"1", FeeType::Compound}};
  for (const auto& c : cases) {
    LevelCollection list = LevelListJson::Parse(
        TwoLevels(std::string(R"({"levelContracts": [{"type": )") + c.type + "}]}"));
    EXPECT_EQ(list.levels[1].levelContracts[0].type, c.expected) << c.type;
  }
}

struct Refusal {
  const char* name;
  std::string json;
  std::vector<std::string> inMessage;
};

TEST(LevelListJson, RefusesListsThatCannotBeUsedNamingTheLevelAndTheKey) {
  const std::string level2 = "level 2 (levels[1])";
  const Refusal cases[] = {
      {"not JSON", R"({"levels": [)", {"levels.json", "not valid JSON"}},
      {"top level not an object", "[1, 2]", {"must be a JSON object"}},
      {"no levels", R"({"levelz": []})", {"key \"levels\"", "missing"}},
      {"levels not an array", R"({"levels": {"a": 1}})", {"key \"levels\"", "array"}},
      {"empty contracts",
       TwoLevels(R"({"levelContracts": []})"),
       {level2, "key \"levelContracts\"", "is empty"}},
      {"missing contracts",
       TwoLevels(R"({"maxConcurrentContracts": 2})"),
       {level2, "key \"levelContracts\"", "missing"}},
      {"unknown fee type",
       TwoLevels(R"({"levelContracts": [{"type": "yearly"}]})"),
       {level2, "key \"levelContracts[0].type\"", "unknown fee type \"yearly\""}},
      {"fee type 2",
       TwoLevels(R"({"levelContracts": [{}, {"type": 2}]})"),
       {level2, "key \"levelContracts[1].type\"", "unknown fee type 2"}},
      {"goal fee type",
       TwoLevels(R"({"moneyGoal": {"type": "monthly"}, "levelContracts": [{}]})"),
       {level2, "key \"moneyGoal.type\""}},
      {"text for a number",
       TwoLevels(R"({"levelDurationInSeconds": "60", "levelContracts": [{}]})"),
       {level2, "key \"levelDurationInSeconds\"", "must be a number"}},
      {"fraction for a count",
       TwoLevels(R"({"maxConcurrentContracts": 2.5, "levelContracts": [{}]})"),
       {level2, "key \"maxConcurrentContracts\"", "whole number"}},
      {"count too large",
       TwoLevels(R"({"maxConcurrentContracts": 3000000000, "levelContracts": [{}]})"),
       {level2, "key \"maxConcurrentContracts\"", "too large"}},
      {"float too large",
       TwoLevels(R"({"levelContracts": [{"initialValue": 1e39}]})"),
       {level2, "key \"levelContracts[0].initialValue\"", "too large"}},
      {"level not an object", TwoLevels("7"), {level2, "must be an object"}},
      {"first contract of no kind",
       TwoLevels(
           R"({"maxConcurrentContracts": 2, "levelContracts": [{}], "firstContracts": [0, 1]})"),
       {level2, "key \"firstContracts[1]\"", "0 to 0, not 1"}},
      {"more first contracts than the level starts with",
       TwoLevels(
           R"({"maxConcurrentContracts": 1, "levelContracts": [{}], "firstContracts": [0, 0]})"),
       {level2, "key \"firstContracts\"", "names 2 contracts"}},
      {"first contracts not a list",
       TwoLevels(R"({"maxConcurrentContracts": 1, "levelContracts": [{}], "firstContracts": 0})"),
       {level2, "key \"firstContracts\"", "must be an array"}},
      {"habit not text",
       TwoLevels(R"({"levelContracts": [{}], "warnsAgainst": 3})"),
       {level2, "key \"warnsAgainst\"", "name of a habit"}},
      {"movement not an object",
       R"({"levels": [], "playerMovementData": 3})",
       {"key \"playerMovementData\""}},
      // A number no double holds is broken content like any other.
      {"number beyond a double",
       TwoLevels(R"({"levelContracts": [{"initialValue": 1e400}]})"),
       {"not valid JSON", "1e400"}},
      // The ball's rigid body takes no negative drag: the level would have no ball.
      {"negative drag",
       R"({"levels": [], "playerMovementData": {"linearDrag": -1}})",
       {"key \"playerMovementData.linearDrag\" must not be negative"}},
      {"negative top speed",
       R"({"levels": [], "playerMovementData": {"maxSpeedMagnitude": -3}})",
       {"key \"playerMovementData.maxSpeedMagnitude\" must not be negative"}},
      {"NUL byte",
       std::string("{\"levels\": []}\n\0{\"levels\": 5}", 29),
       {"line 2: holds a NUL byte"}},
      {"too many levels",
       "{\"levels\": [" +
           [] {
             std::string many = "{}";
             for (int k = 0; k < 500; ++k) many += ",{}";
             return many;
           }() +
           "]}",
       {"holds 501 levels; a level list may hold at most 500"}},
      {"too long",
       "{\"levels\": []}" + std::string(1u << 20, ' '),
       {"bytes long; it may be at most 1048576 bytes"}},
  };
  for (const auto& c : cases) {
    try {
      LevelListJson::Parse(c.json, "content/Levels/levels.json");
      ADD_FAILURE() << c.name << ": accepted";
    } catch (const Data::ContentError& e) {
      std::string message = e.what();
      EXPECT_EQ(message.rfind("content/Levels/levels.json: ", 0), 0u) << message;
      for (const auto& part : c.inMessage)
        EXPECT_NE(message.find(part), std::string::npos)
            << c.name << ": \"" << part << "\" not in: " << message;
    }
  }
}

TEST(LevelListJson, RefusesDeeplyNestedValuesWithoutRunningOutOfStack) {
  std::string deep(200000, '[');
  deep += std::string(200000, ']');
  EXPECT_THROW(LevelListJson::Parse(TwoLevels(R"({"levelContracts": )" + deep + "}")),
               Data::ContentError);
}

TEST(LevelListJson, ParseAllReportsEveryProblemAndKeepsReading) {
  std::vector<std::string> problems;
  LevelCollection list = LevelListJson::ParseAll(R"({"levels": [
      {"levelContracts": [], "maxConcurrentContracts": "two"},
      {"levelContracts": [{"type": "daily"}], "levelDurationInSeconds": 30}]})",
                                                 "levels.json", problems);
  ASSERT_EQ(problems.size(), 3u);
  EXPECT_NE(problems[0].find("level 1 (levels[0]): key \"maxConcurrentContracts\""),
            std::string::npos);
  EXPECT_NE(problems[1].find("level 1 (levels[0]): key \"levelContracts\" is empty"),
            std::string::npos);
  EXPECT_NE(problems[2].find("level 2 (levels[1]): key \"levelContracts[0].type\""),
            std::string::npos);
  ASSERT_EQ(list.levels.size(), 2u);
  EXPECT_EQ(list.levels[1].levelDurationInSeconds, 30.0f);
  EXPECT_THROW(LevelListJson::ParseAll("{}", "levels.json", problems), Data::ContentError);
}

TEST(LevelListJson, WritesFeeTypesByNameAndFloatsInTheirShortestForm) {
  LevelCollection list;
  Data::Levels::LevelData level;
  level.mapXmlDownloadLink = "https://drive.google.com/file/d/x/view";
  level.moneyGoal = {FeeType::Compound, 100, 0.1f};
  level.timeBetweenGoalIncrease = 5;
  level.levelDurationInSeconds = 60;
  level.maxConcurrentContracts = 2;
  level.levelContracts = {{FeeType::Simple, 50, 0.05f}, {FeeType::Compound, 12.5f, 0.3f}};
  list.levels = {level, level};
  list.playerMovementData = Data::PlayerMovementData{6, 12, 0.5f, 0.05f, 1.5f};

  std::string text = LevelListJson::Write(list);
  EXPECT_NE(text.find(R"("type": "compound")"), std::string::npos) << text;
  EXPECT_NE(text.find("\"interestRate\": 0.1\n"), std::string::npos) << text;
  EXPECT_NE(text.find(R"("initialValue": 100.0,)"), std::string::npos) << text;
  EXPECT_EQ(LevelListJson::Parse(text), list);
}

TEST(LevelDataEvent, HandsTheChosenLevelToEveryListener) {
  SharedData::Events::Level::LevelDataEvent event;
  std::vector<int> seen;
  auto listener = Engine::Callback<void(Data::Levels::LevelData)>::Lambda(
      [&](Data::Levels::LevelData data) { seen.push_back(data.maxConcurrentContracts); });
  event.AddCallback(listener);
  Data::Levels::LevelData chosen;
  chosen.maxConcurrentContracts = 4;
  event.Raise(chosen);
  event.RemoveCallback(listener);
  event.Raise(chosen);
  EXPECT_EQ(seen, std::vector<int>{4});
}

}  // namespace
