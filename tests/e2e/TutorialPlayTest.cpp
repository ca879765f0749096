// The tutorial as a pupil meets it on a first run: each level with a part shows
// it over the real level, the keyboard goes through every step, the level waits
// while a step explains and runs while the pupil is asked to play, and a second
// run of the same level shows nothing. Pictures of every step are kept in
// test-output/tutorial-*.png for a person to look at.

#include <gtest/gtest.h>

#include "support/HeadlessGame.h"

#include <cmath>
#include <filesystem>

#include "engine/Core/FrameDriver.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/Core/World.h"
#include "engine/Input/Input.h"
#include "engine/UI/Label.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Unmask.h"
#include "game/Boot/GameBoot.h"
#include "game/Managers/LevelManager.h"
#include "game/Tutorial/AbstractTutorialStep.h"
#include "game/Tutorial/TutorialManager.h"
#include "game/Tutorial/TutorialStepKeys.h"
#include "game/Tutorial/TutorialSubManager.h"
#include "screenflow/SaveSystem/SaveSystemManager.h"

using namespace Engine;

namespace {

class TutorialPlayTest : public ::testing::Test {
 protected:
  void Start(const std::filesystem::path& content, const std::string& name) {
    m_game = std::make_unique<HeadlessGame>(content, name, 11, 1280, 720);
    TutorialManager::tutorialsEnabled = true;
    ASSERT_TRUE(Boot::LoadContent());
    // A pupil who has met spikes, doors and a compound debt before: their
    // first-time cards would follow the tutorial's part and pause the level.
    auto& profile = Core::SaveSystem::SaveSystemManager::GetInstance()->GetPlayerData();
    profile.spikesCardShown = profile.doorsCardShown = profile.compoundDebtCardShown = true;
  }
  void TearDown() override { m_game.reset(); }

  void Press(KeyCode key) {
    Input::InjectKeyDown(key);
    m_driver.Run(1);
    Input::InjectKeyUp(key);
    m_driver.Run(1);
  }
  TutorialSubManager* Running() {
    auto* manager = World::FindObjectOfType<TutorialManager>();
    return manager ? manager->RunningPart() : nullptr;
  }
  // The text of the step showing now, empty when none shows.
  std::string StepText() {
    TutorialSubManager* part = Running();
    AbstractTutorialStep* step = part ? part->CurrentStep() : nullptr;
    if (!step) return "";
    auto* label = step->transform()->Find("Box/Text")->gameObject()->GetComponent<Label>();
    return label ? label->Text() : "";
  }
  bool StepHasContinue() {
    AbstractTutorialStep* step = Running() ? Running()->CurrentStep() : nullptr;
    auto* keys = step ? step->GetComponent<TutorialStepKeys>() : nullptr;
    return keys && keys->continueButton.Get();
  }
  // The step's hand, when it shows: it must stand over or under a cut that
  // shows, in line with it and close to it.
  void ExpectHandAtACut(int step) {
    AbstractTutorialStep* shown = Running() ? Running()->CurrentStep() : nullptr;
    ASSERT_NE(shown, nullptr) << step;
    Transform* hand = shown->transform()->Find("Hand");
    ASSERT_NE(hand, nullptr) << step;
    ASSERT_TRUE(hand->gameObject()->ActiveInHierarchy()) << step;
    Rect h = static_cast<RectTransform*>(hand)->ScreenRect();
    bool near = false;
    for (auto* cut : shown->gameObject()->GetComponentsInChildren<Unmask>()) {
      Rect c = cut->HoleRect();
      float cx = h.x + h.width / 2;
      bool inLine = cx >= c.x && cx <= c.XMax();
      float gap = std::min(std::abs(h.y - c.YMax()), std::abs(h.YMax() - c.y));
      near = near || (inLine && gap < 40);
    }
    EXPECT_TRUE(near) << "step " << step << ": the hand points at no cut";
  }
  bool PartDone(int part) {
    return Core::SaveSystem::SaveSystemManager::GetInstance()
        ->GetPlayerData()
        .tutorialPartsDone[static_cast<std::size_t>(part)];
  }

  std::unique_ptr<HeadlessGame> m_game;
  FrameDriver m_driver{1.0f / 60};
};

TEST_F(TutorialPlayTest, TheFirstLevelTeachesItsControlsOnceAndEndsWithACollectedContract) {
  Start(std::filesystem::path(JUROS_TEST_FIXTURES) / "e2e-content", "tutorial-first-level");
  Boot::StartLevel(0);
  m_driver.Run(3);
  ASSERT_NE(Running(), nullptr);
  EXPECT_EQ(Running()->TutorialPartNumber(), 1);
  EXPECT_EQ(Time::TimeScale(), 0);  // nothing moves while a step explains

  const char* expected[] = {"Bem-vindo ao Juros!", "contratos", "coletou", "dias"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NE(StepText().find(expected[i]), std::string::npos) << i << ": " << StepText();
    EXPECT_EQ(Time::TimeScale(), 0);
    m_game->SaveScreenshot("tutorial-part1-step" + std::to_string(i + 1) + ".png");
    if (i > 0) ExpectHandAtACut(i + 1);  // the contracts, the money, the days
    Press(i % 2 ? KeyCode::Space : KeyCode::Return);
  }
  // Now the pupil plays: the level runs and the step waits for a contract.
  EXPECT_NE(StepText().find("pegue um contrato"), std::string::npos) << StepText();
  EXPECT_FALSE(StepHasContinue());
  EXPECT_EQ(Time::TimeScale(), 1);
  m_game->SaveScreenshot("tutorial-part1-step5.png");
  Press(KeyCode::Return);  // no button to press: the step goes on waiting
  ASSERT_NE(Running(), nullptr);
  Input::SetSimulatedAcceleration({0.6f, 0.0f, -0.8f});
  for (int frame = 0; frame < 60 * 20 && Running(); ++frame) m_driver.Run(1);
  Input::ClearSimulatedAcceleration();
  EXPECT_EQ(Running(), nullptr) << "no contract was collected";
  EXPECT_TRUE(PartDone(1));
  EXPECT_EQ(Time::TimeScale(), 1);
  auto* manager = World::FindObjectOfType<Managers::LevelManager>();
  ASSERT_NE(manager, nullptr);
  EXPECT_GT(manager->m_moneyCollected->Value(), 0);

  // Playing the level again shows no tutorial.
  Boot::StartLevel(0);
  m_driver.Run(3);
  EXPECT_EQ(Running(), nullptr);
  EXPECT_EQ(Time::TimeScale(), 1);
}

TEST_F(TutorialPlayTest, EscapeSkipsThePartAndMarksItDone) {
  Start(std::filesystem::path(JUROS_TEST_FIXTURES) / "e2e-content", "tutorial-skip");
  Boot::StartLevel(1);
  m_driver.Run(3);
  ASSERT_NE(Running(), nullptr);
  EXPECT_EQ(Running()->TutorialPartNumber(), 2);
  Press(KeyCode::Escape);
  EXPECT_EQ(Running(), nullptr);
  EXPECT_TRUE(PartDone(2));
  EXPECT_EQ(Time::TimeScale(), 1);
  Boot::StartLevel(1);
  m_driver.Run(3);
  EXPECT_EQ(Running(), nullptr);
}

// Every shipped level with a part, followed through by keyboard alone (and by
// waiting where a step waits for the level).
class ShippedTutorialTest : public TutorialPlayTest, public ::testing::WithParamInterface<int> {};

TEST_P(ShippedTutorialTest, ItsPartRunsToItsEndOnceByKeyboard) {
  const int part = GetParam();
  Start(JUROS_CONTENT_DIR, "tutorial-part-" + std::to_string(part));
  // The level the list gives the part to.
  int index = -1;
  for (const auto& [level, itsPart] : TutorialManager::PartsForContent())
    if (itsPart == part) index = level;
  ASSERT_GE(index, 0) << "no shipped level holds part " << part;
  Boot::StartLevel(index);
  m_driver.Run(3);
  ASSERT_NE(Running(), nullptr);
  EXPECT_EQ(Running()->TutorialPartNumber(), part);
  int shown = 0;
  std::string last;
  m_game->Draw(false);  // frames are drawn only for the pictures
  for (int frame = 0; frame < 60 * 90 && Running(); ++frame) {
    std::string text = StepText();
    if (text != last && !text.empty()) {
      ++shown;
      m_game->Draw(true);
      m_driver.Run(1);
      m_game->Draw(false);
      m_game->SaveScreenshot("tutorial-part" + std::to_string(part) + "-step" +
                             std::to_string(shown) + ".png");
      last = text;
    }
    if (StepHasContinue()) {
      EXPECT_EQ(Time::TimeScale(), 0) << text;
      Press(KeyCode::Return);
    } else {
      m_driver.Run(1);  // the level runs until what the step waits for happens
    }
  }
  EXPECT_EQ(Running(), nullptr) << "stuck at: " << StepText();
  EXPECT_GE(shown, 1);
  EXPECT_TRUE(PartDone(part));
  EXPECT_EQ(Time::TimeScale(), 1);
  Boot::StartLevel(index);
  m_driver.Run(3);
  EXPECT_EQ(Running(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Parts, ShippedTutorialTest, ::testing::Values(2, 3, 4, 5, 6),
                         [](const auto& info) { return "Part" + std::to_string(info.param); });

}  // namespace
