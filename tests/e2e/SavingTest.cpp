// Saving through whole levels played headless: a save after each contract
// event, the won level's clearing and best time, nothing on a loss or a
// restart, saves on quit and focus loss, and failed saves that never stop play.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/Core/Application.h"
#include "engine/Core/FrameDriver.h"
#include "engine/Core/Time.h"
#include "engine/Core/World.h"
#include "engine/Input/Input.h"
#include "framework/Essentials/Persistence/SaveManager.h"
#include "game/Boot/GameBoot.h"
#include "game/Managers/LevelManager.h"
#include "game/Scenes/GameAssets.h"
#include "game/UI/PauseMenu.h"
#include "support/FileSizeLimit.h"
#include "support/HeadlessGame.h"
#include "support/LogCapture.h"

using namespace Engine;
using Essentials::Persistence::Json;
using Essentials::Persistence::SaveManager;

namespace {

constexpr const char* kLevels = "Persistence.LevelStore, Juros.Game";
constexpr const char* kObjects =
    "Essentials.Persistence.GameObjects.GameObjectStore, HalvorinStudios.RoleplayingAPI";
constexpr const char* kScores = "Persistence.CompletedLevelStore, Juros.Game";

class SavingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SaveManager::ResetInstance();
    m_game = std::make_unique<HeadlessGame>(
        std::filesystem::path(JUROS_TEST_FIXTURES) / "e2e-content",
        ::testing::UnitTest::GetInstance()->current_test_info()->name(), 7, 320, 180);
    m_game->Draw(false);
    ASSERT_TRUE(Boot::LoadContent());
    const auto& assets = Scenes::GameAssets::Get();
    assets.levelFinished->AddCallback(Bind(this, &SavingTest::OnWon));
    assets.gameOver->AddCallback(Bind(this, &SavingTest::OnLost));
  }
  void TearDown() override {
    Input::ClearSimulatedAcceleration();
    const auto& assets = Scenes::GameAssets::Get();
    assets.levelFinished->RemoveCallback(Bind(this, &SavingTest::OnWon));
    assets.gameOver->RemoveCallback(Bind(this, &SavingTest::OnLost));
    m_game.reset();
    SaveManager::ResetInstance();
  }
  void OnWon(std::vector<Gameplay::ContractRecord>) { ++m_won; }
  void OnLost() { ++m_lost; }

  std::filesystem::path SaveFile() const {
    return Application::PersistentDataPath() / "Persistence" / "save.json";
  }
  // The file once the save writer holds nothing more (saves during play are
  // written behind the frame).
  std::string Text() const {
    SaveManager::Instance().Flush();
    std::ifstream in(SaveFile(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  Json File() const { return Json::parse(Text()); }
  Managers::LevelManager* Manager() { return World::FindObjectOfType<Managers::LevelManager>(); }
  float Money() const { return Scenes::GameAssets::Get().moneyCollected->Value(); }
  void TiltRight() { Input::SetSimulatedAcceleration({0.6f, 0.0f, -0.8f}); }
  int PlayUntil(const std::function<bool()>& done, int frames = 60 * 30) {
    return m_driver.RunUntil(done, frames);
  }

  std::unique_ptr<HeadlessGame> m_game;
  FrameDriver m_driver{1.0f / 60};
  int m_won = 0, m_lost = 0;
};

TEST_F(SavingTest, EachCollectedContractSavesTheLevelAndAWinLeavesOnlyTheBestTime) {
  Boot::StartLevel(0);
  m_driver.Run(2);
  SaveManager::Instance().Flush();
  EXPECT_FALSE(std::filesystem::exists(SaveFile()));  // nothing before the first event
  TiltRight();
  ASSERT_LT(PlayUntil([&] { return Money() > 0; }), 60 * 30);
  ASSERT_EQ(m_won, 0);

  const Json during = File();
  ASSERT_EQ(during.size(), 3u);
  EXPECT_EQ(std::next(during.begin(), 0).key(), kLevels);
  EXPECT_EQ(std::next(during.begin(), 1).key(), kObjects);
  EXPECT_EQ(std::next(during.begin(), 2).key(), kScores);
  const Json& record = during[kLevels]["level_0"];
  EXPECT_FLOAT_EQ(record["moneyCollected"].get<float>(), 60);
  EXPECT_TRUE(record["activeContracts"].is_string());
  EXPECT_EQ(Json::parse(record["activeContracts"].get<std::string>()).size(), 2u);
  const Json& objects = during[kObjects]["0"];
  EXPECT_EQ(objects["LevelManager"]["prefabId"], "LevelManager");
  EXPECT_TRUE(objects["LevelManager"]["LevelManagerSurrogate_"].contains("levelTimePassed"));
  EXPECT_EQ(objects["Player"]["prefabId"], "Player");
  EXPECT_TRUE(objects["Player"]["TransformSurrogate_"].contains("position"));
  EXPECT_TRUE(during[kScores].empty());

  ASSERT_LT(PlayUntil([&] { return m_won > 0; }), 60 * 30);
  const float time = Manager()->LevelTimePassed();
  const Json after = File();
  EXPECT_TRUE(after[kLevels].is_object() && after[kLevels].empty());
  EXPECT_TRUE(after[kObjects].is_object() && after[kObjects].empty());
  ASSERT_TRUE(after[kScores].contains("0"));
  EXPECT_FLOAT_EQ(after[kScores]["0"].get<float>(), time);
  EXPECT_NE(Text().find("\"Persistence.LevelStore, Juros.Game\": {},"), std::string::npos)
      << Text();

  // Quitting after the win writes nothing more.
  const std::string won = Text();
  Application::Quit();
  EXPECT_EQ(Text(), won);
}

TEST_F(SavingTest, ALowerTimeReplacesAHigherOneAndNotTheReverse) {
  for (float stored : {1000.0f, 0.5f}) {
    SCOPED_TRACE(stored);
    std::filesystem::create_directories(SaveFile().parent_path());
    std::ofstream(SaveFile()) << Json{{kScores, {{"0", stored}}}}.dump();
    // As the level selection does before it shows the levels.
    ASSERT_TRUE(SaveManager::Instance().Load());
    m_won = 0;
    Boot::StartLevel(0);
    m_driver.Run(2);
    TiltRight();
    ASSERT_LT(PlayUntil([&] { return m_won > 0; }), 60 * 30);
    const float time = Manager()->LevelTimePassed();
    ASSERT_LT(time, 1000.0f);
    EXPECT_FLOAT_EQ(File()[kScores]["0"].get<float>(), std::min(stored, time));
    Input::ClearSimulatedAcceleration();
  }
}

TEST_F(SavingTest, ALevelStartedWithoutTheLevelSelectionKeepsTheBestTimesOfEarlierRuns) {
  std::filesystem::create_directories(SaveFile().parent_path());
  std::ofstream(SaveFile()) << Json{{kScores, {{"0", 0.5f}, {"5", 30.0f}}}}.dump();
  Boot::StartLevel(0);
  m_driver.Run(2);
  TiltRight();
  ASSERT_LT(PlayUntil([&] { return m_won > 0; }), 60 * 30);
  EXPECT_EQ(File()[kScores], (Json{{"0", 0.5f}, {"5", 30.0f}}));
}

TEST_F(SavingTest, AFileTheStoresRefuseIsKeptAsideAndTheLevelPlays) {
  std::filesystem::create_directories(SaveFile().parent_path());
  const std::string foreign = Json{
      {kLevels, Json::object()},
      {"Persistence.Unknown, Other", Json::object()},
      {kScores, {{"3", 12.0f}}}}.dump();
  std::ofstream(SaveFile()) << foreign;
  LogCapture log;
  Boot::StartLevel(0);
  m_driver.Run(2);
  auto errors = log.Messages(LogType::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("belongs to no registered data store"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("it was kept as"), std::string::npos) << errors[0];
  ASSERT_NE(Manager(), nullptr);
  TiltRight();
  ASSERT_LT(PlayUntil([&] { return m_won > 0; }), 60 * 30);
  EXPECT_TRUE(File()[kScores].contains("0"));
  int kept = 0;
  for (const auto& entry : std::filesystem::directory_iterator(SaveFile().parent_path())) {
    if (entry.path().filename().string().rfind("save.json.broken-", 0) != 0) continue;
    std::ifstream in(entry.path());
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()),
              foreign);
    ++kept;
  }
  EXPECT_EQ(kept, 1);
}

TEST_F(SavingTest, ALostLevelWritesNothing) {
  std::filesystem::create_directories(SaveFile().parent_path());
  const std::string earlier = R"({"Persistence.LevelStore, Juros.Game": {}})";
  std::ofstream(SaveFile()) << earlier;
  Boot::StartLevel(1);  // 3 s, nothing collected
  ASSERT_LT(PlayUntil([&] { return m_lost > 0; }), 60 * 10);
  m_driver.Run(10);
  Application::SetFocus(false);
  Application::SetFocus(true);
  Application::Quit();
  EXPECT_EQ(Text(), earlier);
}

TEST_F(SavingTest, ARestartSavesNothingAndTheNextEventSavesTheNewRunUnderTheSameId) {
  Boot::StartLevel(0);
  m_driver.Run(2);
  TiltRight();
  ASSERT_LT(PlayUntil([&] { return Money() > 0; }), 60 * 30);
  const std::string first = Text();
  const float firstClock =
      File()[kObjects]["0"]["LevelManager"]["LevelManagerSurrogate_"]["levelTimePassed"]
          .get<float>();
  Input::ClearSimulatedAcceleration();
  m_driver.Run(30);
  Scenes::GameAssets::Get().restartLevel->Raise();
  m_driver.Run(3);
  EXPECT_EQ(Text(), first);
  ASSERT_NE(Manager(), nullptr);
  EXPECT_FLOAT_EQ(Money(), 0);
  TiltRight();
  ASSERT_LT(PlayUntil([&] { return Money() > 0; }), 60 * 30);
  const Json second = File();
  ASSERT_EQ(second[kLevels].size(), 1u);
  EXPECT_FLOAT_EQ(second[kLevels]["level_0"]["moneyCollected"].get<float>(), 60);
  const float secondClock =
      second[kObjects]["0"]["LevelManager"]["LevelManagerSurrogate_"]["levelTimePassed"]
          .get<float>();
  EXPECT_LE(secondClock, firstClock + 0.05f);  // the clocks of the new run
  EXPECT_EQ(second[kObjects]["0"].size(), 2u);
}

TEST_F(SavingTest, FocusLossAndQuitDuringALevelSave) {
  Boot::StartLevel(0);
  m_driver.Run(30);
  SaveManager::Instance().Flush();
  ASSERT_FALSE(std::filesystem::exists(SaveFile()));
  Application::SetFocus(false);
  ASSERT_TRUE(std::filesystem::exists(SaveFile()));
  const float atFocus =
      File()[kObjects]["0"]["LevelManager"]["LevelManagerSurrogate_"]["levelTimePassed"]
          .get<float>();
  EXPECT_NEAR(atFocus, 30.0f / 60, 0.05f);
  Application::SetFocus(true);
  m_driver.Run(30);  // play goes on
  EXPECT_GT(Manager()->LevelTimePassed(), atFocus + 0.4f);
  Application::Quit();
  EXPECT_GT(File()[kObjects]["0"]["LevelManager"]["LevelManagerSurrogate_"]["levelTimePassed"]
                .get<float>(),
            atFocus + 0.4f);
}

TEST_F(SavingTest, AFailedSaveIsLoggedKeepsTheOldFileAndPlayGoesOn) {
  Boot::StartLevel(0);
  m_driver.Run(2);
  Application::SetFocus(false);
  Application::SetFocus(true);
  // Leaving the game paused it; the pupil resumes from the pause menu.
  m_driver.Run(60);
  ASSERT_EQ(Time::TimeScale(), 0.0f);
  World::FindObjectOfType<PauseMenu>()->ToggleMenu();
  m_driver.Run(60);
  ASSERT_EQ(Time::TimeScale(), 1.0f);
  const std::string old = Text();
  LogCapture log;
  TiltRight();
  {
    FileSizeLimit diskFull(64);
    ASSERT_LT(PlayUntil([&] { return Money() > 0; }), 60 * 30);
    SaveManager::Instance().Flush();  // the write behind the frame meets the full disk
  }
  auto errors = log.Messages(LogType::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("The game could not be saved"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("File too large"), std::string::npos) << errors[0];
  EXPECT_EQ(Text(), old);
  ASSERT_LT(PlayUntil([&] { return m_won > 0; }), 60 * 30);
  EXPECT_TRUE(File()[kScores].contains("0"));
}

}  // namespace
