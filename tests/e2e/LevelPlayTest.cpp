// Whole levels played headless through the game's own start-up, with the tilt
// fed through the accelerometer's read path.

#include <gtest/gtest.h>

#include "engine/Core/Scene.h"
#include "engine/Core/SceneManager.h"
#include "support/HeadlessGame.h"

#include <filesystem>

#include "engine/Core/Application.h"
#include "engine/Core/Culture.h"
#include "engine/Core/FrameDriver.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Resources.h"
#include "engine/Core/Time.h"
#include "engine/Core/World.h"
#include "engine/Input/Input.h"
#include "engine/Log/Debug.h"
#include "engine/Platform/PlatformServices.h"
#include "engine/Render/RenderServer.h"
#include "engine/Render/RenderSystem.h"
#include "engine/UI/Label.h"
#include "engine/UI/UISystem.h"
#include "game/Boot/GameBoot.h"
#include "game/Managers/LevelManager.h"
#include "game/Scenes/GameAssets.h"
#include "game/UI/GameUIManager.h"

using namespace Engine;

namespace {

// Starts the game on the two-level fixture for each test and listens to its won and lost events.
// Tests then advance it frame by frame with m_driver and read the counters.
class LevelPlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_game = std::make_unique<HeadlessGame>(
        std::filesystem::path(JUROS_TEST_FIXTURES) / "e2e-content",
        ::testing::UnitTest::GetInstance()->current_test_info()->name(), 7, 640, 360);
    // A failed ASSERT here skips the test's body, but TearDown still runs.
    ASSERT_TRUE(Boot::LoadContent());
    ASSERT_EQ(Boot::LevelCount(), 2);
    const auto& assets = Scenes::GameAssets::Get();
    assets.levelFinished->AddCallback(Bind(this, &LevelPlayTest::OnWon));
    assets.gameOver->AddCallback(Bind(this, &LevelPlayTest::OnLost));
  }
  void TearDown() override {
    // The callbacks point at this fixture, so they are taken off before the game goes and before
    // the fixture is destroyed. Removal relies on a second Bind of the same object and method
    // matching the first.
    const auto& assets = Scenes::GameAssets::Get();
    assets.levelFinished->RemoveCallback(Bind(this, &LevelPlayTest::OnWon));
    assets.gameOver->RemoveCallback(Bind(this, &LevelPlayTest::OnLost));
    m_game.reset();
  }
  void OnWon(std::vector<Gameplay::ContractRecord> contracts) {
    // A count rather than a flag, so that a level reported as won twice fails the tests that
    // expect exactly 1.
    ++m_won;
    m_collected = contracts;
  }
  void OnLost() { ++m_lost; }

  // Knows just the two words "won" and "lost", not object names. Any other word, or a world
  // without a GameUIManager, gives nullptr.
  GameObject* Find(const std::string& name) {
    for (auto* ui : World::FindObjectsOfType<GameUIManager>()) {
      if (name == "won") return ui->m_levelFinishedObject;
      if (name == "lost") return ui->m_gameOverObject;
    }
    return nullptr;
  }

  std::unique_ptr<HeadlessGame> m_game;
  // With a fixed step of 1/60 s, frame counts turn into game time: 60 * 30 frames are 30 s.
  FrameDriver m_driver{1.0f / 60};
  int m_won = 0, m_lost = 0;
  std::vector<Gameplay::ContractRecord> m_collected;
};

}  // namespace

TEST_F(LevelPlayTest, TiltingTowardsTheContractsWinsTheLevel) {
  Boot::StartLevel(0);
  m_driver.Run(2);
  auto* manager = World::FindObjectOfType<Managers::LevelManager>();
  ASSERT_NE(manager, nullptr);
  ASSERT_NE(manager->LevelController(), nullptr);
  EXPECT_EQ(manager->LevelController()->ContractObjects().size(), 2u);
  // Tilt the device to the right, as a pupil would.
  Input::SetSimulatedAcceleration({0.6f, 0.0f, -0.8f});
  int frames = m_driver.RunUntil([&] { return m_won > 0 || m_lost > 0; }, 60 * 30);
  EXPECT_LT(frames, 60 * 30);
  EXPECT_EQ(m_won, 1);
  EXPECT_EQ(m_lost, 0);
  EXPECT_GE(Scenes::GameAssets::Get().moneyCollected->Value(), 100.0f);
  EXPECT_EQ(m_collected.size(), 2u);
  EXPECT_EQ(Time::TimeScale(), 0.0f);
  // The panel comes after a short celebration.
  m_driver.RunUntil([this] { return Find("won") && Find("won")->ActiveInHierarchy(); }, 200);
  GameObject* won = Find("won");
  ASSERT_NE(won, nullptr);
  EXPECT_TRUE(won->ActiveInHierarchy());
  // One row per collected contract, titled by kind.
  auto labels = won->GetComponentsInChildren<Label>();
  int rows = 0;
  for (Label* l : labels) rows += l->Text().rfind("Simples ", 0) == 0;
  EXPECT_EQ(rows, 2);
  // For a person to look at: the won panel over the level.
  m_game->SaveScreenshot("e2e-won.png");
}

TEST_F(LevelPlayTest, StandingStillLosesTheLevelByTime) {
  Boot::StartLevel(1);
  m_driver.Run(2);
  int frames = m_driver.RunUntil([&] { return m_won > 0 || m_lost > 0; }, 60 * 10);
  EXPECT_EQ(m_lost, 1);
  EXPECT_EQ(m_won, 0);
  // A 3 s level should take about 180 frames. The two run before counting started are 0.033 s,
  // well within the tolerance of 0.1 s.
  EXPECT_NEAR(frames / 60.0f, 3.0f, 0.1f);
  m_driver.Run(2);
  GameObject* lost = Find("lost");
  ASSERT_NE(lost, nullptr);
  EXPECT_TRUE(lost->ActiveInHierarchy());
  // The debt grew each day until the end, and stands still once it is over.
  float goal = Scenes::GameAssets::Get().moneyGoal->Value();
  EXPECT_GT(goal, 1000.0f);
  m_driver.Run(120);
  EXPECT_EQ(Scenes::GameAssets::Get().moneyGoal->Value(), goal);
}

TEST_F(LevelPlayTest, DayCounterStartsAtZeroThenCountsDaysFromOne) {
  const auto& assets = Scenes::GameAssets::Get();
  std::vector<int> days;
  auto record = Callback<void(int)>::Lambda([&](int d) {
    if (days.empty() || days.back() != d) days.push_back(d);
  });
  assets.levelTimeCountdown->AddOnValueChanged(record);
  Boot::StartLevel(0);  // days of 5 s, the debt due after 100 s
  m_driver.Run(60 * 11);
  assets.levelTimeCountdown->RemoveOnValueChanged(record);
  EXPECT_EQ(days, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(assets.limitDate->Value(), 20);
  EXPECT_EQ(assets.debtFeeType->Value(), "<b>(simples)</b>");
  EXPECT_EQ(assets.debtFormulaValue->Value(), "M = C·(1 + i·t)");
  EXPECT_FLOAT_EQ(assets.debtRateValue->Value(), 0.0f);
}

TEST_F(LevelPlayTest, ReachingTheGoalOnTheLastFrameStillLoses) {
  Boot::StartLevel(1);  // 3 s long, debt of 1000
  m_driver.Run(2);
  auto* manager = World::FindObjectOfType<Managers::LevelManager>();
  ASSERT_NE(manager, nullptr);
  // At 2.999 s the next frame, about 0.017 s long, crosses the limit. The money set below is far
  // above the debt, so both endings fall due in that one frame and the loss must win.
  manager->SetLevelTimePassed(3.0f - 0.001f);
  Scenes::GameAssets::Get().moneyCollected->SetValue(1e6f);
  m_driver.Run(1);
  EXPECT_EQ(m_lost, 1);
  EXPECT_EQ(m_won, 0);
}

TEST_F(LevelPlayTest, FinishingALevelGoesToTheLevelSelectionThroughTheLoadingScreen) {
  Boot::StartLevel(0);
  Input::SetSimulatedAcceleration({0.6f, 0.0f, -0.8f});
  m_driver.RunUntil([&] { return m_won > 0; }, 60 * 30);
  ASSERT_EQ(m_won, 1);
  Input::ClearSimulatedAcceleration();
  Scenes::GameAssets::Get().finishLevel->Raise();
  m_driver.Run(1);
  ASSERT_NE(SceneManager::GetActiveScene(), nullptr);
  EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "Loading");
  // The win had set the time scale to 0; leaving the level must restore it.
  EXPECT_EQ(Time::TimeScale(), 1.0f);
  m_driver.RunUntil([] { return SceneManager::GetActiveScene()->Name() == "LevelSelection"; }, 60);
  EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "LevelSelection");
}

// The screen stays awake only while a level is played: the end panel and the
// screens around the levels let the device sleep as it would.
TEST_F(LevelPlayTest, TheScreenStaysAwakeWhileALevelIsPlayedAndOnlyThen) {
  auto platform = std::make_unique<RecordingPlatform>();
  RecordingPlatform& recorded = *platform;
  Platform::Set(std::move(platform));
  struct Restore {
    ~Restore() { Platform::Set(nullptr); }
  } restore;
  const auto& assets = Scenes::GameAssets::Get();
  const auto win = [&] {
    Input::SetSimulatedAcceleration({0.6f, 0.0f, -0.8f});
    m_driver.RunUntil([&] { return m_won > 0; }, 60 * 30);
    Input::ClearSimulatedAcceleration();
  };

  Boot::StartLevel(0);
  m_driver.Run(2);
  EXPECT_TRUE(recorded.awake) << "playing";
  win();
  ASSERT_EQ(m_won, 1);
  EXPECT_FALSE(recorded.awake) << "the level won";

  assets.restartLevel->Raise();  // "Jogar de novo": the old level goes after the new one came
  m_driver.Run(2);
  EXPECT_TRUE(recorded.awake) << "the level played again";

  assets.finishLevel->Raise();  // left for the level selection in the middle of play
  m_driver.RunUntil([] { return SceneManager::GetActiveScene()->Name() == "LevelSelection"; }, 60);
  EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "LevelSelection");
  EXPECT_FALSE(recorded.awake) << "the level left";

  Boot::StartLevel(1);  // 3 s long: lost by time
  m_driver.Run(2);
  EXPECT_TRUE(recorded.awake) << "the next level";
  m_driver.RunUntil([&] { return m_lost > 0; }, 60 * 10);
  ASSERT_EQ(m_lost, 1);
  EXPECT_FALSE(recorded.awake) << "the level lost";
}
