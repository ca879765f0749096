// The tutorial's parts and steps on a small tree built by hand: which part a
// key starts, the profile flags that show a part once, the step order, and how
// steps pause and resume a level.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "game/Managers/LevelManager.h"
#include "game/Tutorial/BaseTutorialStep.h"
#include "game/Tutorial/TutorialManager.h"
#include "game/Tutorial/TutorialSubManager.h"
#include "screenflow/SaveSystem/SaveSystemManager.h"
#include "screenflow/Scenes/ScreenflowTemplates.h"
#include "support/LogCapture.h"
#include "support/WorldFixture.h"

using namespace Engine;
using Core::SaveSystem::SaveSystemManager;
using Event = SharedData::Events::Event;

namespace {

// Gives each test its own empty data folder and level index 0, and builds parts and steps in code.
// The order matters: add the parts, then the manager, then call InitTutorials.
class TutorialTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    m_data = std::filesystem::path(JUROS_TEST_OUTPUT) / "tutorial" /
             ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // A profile left by an earlier run could already mark a part as done, and that part would then
    // not start.
    std::filesystem::remove_all(m_data);
    Application::SetPersistentDataPath(m_data);
    Core::Scenes::RegisterScreenflowTemplates();
    // The index is static and outlives the world, so it is reset both before and after each test.
    Managers::LevelManager::levelIndex = 0;
  }
  void TearDown() override {
    // The time scale is global too. A test that stops while the level is paused would otherwise
    // leave it at 0 for the next one.
    Time::SetTimeScale(1);
    Managers::LevelManager::levelIndex = 0;
    WorldTest::TearDown();
  }

  // A part with its steps in the order they were created, which need not be the order in which
  // they run.
  struct Part {
    TutorialSubManager* part;
    std::vector<BaseTutorialStep*> steps;
  };

  // A part with steps of the given indexes, below `manager`.
  Part AddPart(GameObject* manager, int number, std::vector<int> indexes, bool finishOnLast) {
    GameObject* go = GameObject::Create("Part " + std::to_string(number), manager->transform());
    Part out{go->AddComponent<TutorialSubManager>(), {}};
    out.part->tutorialPartNumber = number;
    out.part->finishTutorialOnLastStep = finishOnLast;
    out.part->onEndStep = std::make_shared<Event>();
    for (int index : indexes) {
      GameObject* s = GameObject::Create("Step", go->transform());
      auto* step = s->AddComponent<BaseTutorialStep>();
      step->index = index;
      step->endStepEvent = std::make_shared<Event>();
      // Every step shares the part's own event, so the part learns that a step ended whichever
      // step it was.
      step->onEndStepEvent = out.part->onEndStep;
      out.steps.push_back(step);
    }
    // Parts start hidden, so an active part in a test means that the manager started it.
    go->SetActive(false);
    return out;
  }

  // Call this after the parts are in the tree, since they are collected during the one frame run
  // here.
  TutorialManager* AddManager(GameObject* root) {
    auto* manager = root->AddComponent<TutorialManager>();
    m_driver.Run(1);  // wakes: collects the parts, takes the profile
    return manager;
  }

  // The slot is the part number, so parts 1 to 6 need an array of seven. Call it again after a
  // world reset rather than keeping the reference, because the save manager is then a new one.
  std::array<bool, 7>& Done() {
    return SaveSystemManager::GetInstance()->GetPlayerData().tutorialPartsDone;
  }

  std::filesystem::path m_data;
};

TEST_F(TutorialTest, EachLevelIndexStartsItsOwnPart) {
  struct Case {
    int levelIndex;
    int part;
  };
  // Part 0 means that the key has no part. Keys 0 to 3 map to the next number up, but 5 stays 5
  // and 10 gives 6, so no single formula covers the table.
  const Case cases[] = {{0, 1}, {1, 2}, {2, 3},  {3, 4},  {4, 0},
                        {5, 5}, {9, 0}, {10, 6}, {11, 0}, {40, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(TutorialManager::PartForKey(c.levelIndex), c.part) << c.levelIndex;
  // Through the manager: only the mapped part runs, and a key without one runs none.
  for (const Case& c : cases) {
    World::Reset();
    // Each case gets its own folder, so a profile from one case cannot affect the next.
    Application::SetPersistentDataPath(m_data / std::to_string(c.levelIndex));
    GameObject* root = GameObject::Create("Tutorial");
    std::vector<TutorialSubManager*> parts;
    for (int n = 1; n <= 6; ++n) parts.push_back(AddPart(root, n, {0}, false).part);
    TutorialManager* manager = AddManager(root);
    // Must be set before InitTutorials, which picks the part by this index.
    Managers::LevelManager::levelIndex = c.levelIndex;
    manager->InitTutorials(false);
    // For a key without a part, n == c.part is false for all six, so each must stay hidden.
    for (int n = 1; n <= 6; ++n)
      EXPECT_EQ(parts[n - 1]->gameObject()->ActiveSelf(), n == c.part)
          << "level index " << c.levelIndex << ", part " << n;
    EXPECT_EQ(manager->RunningTutorial(), c.part != 0);
  }
}

TEST_F(TutorialTest, AFinishedPartIsMarkedInTheSavedProfileAndShownAgainOnlyWhenForced) {
  GameObject* root = GameObject::Create("Tutorial");
  Part p = AddPart(root, 1, {0, 1}, true);
  TutorialManager* manager = AddManager(root);
  manager->InitTutorials(false);
  ASSERT_TRUE(p.steps[0]->gameObject()->ActiveSelf());
  p.steps[0]->endStepEvent->Raise();
  EXPECT_FALSE(p.steps[0]->gameObject()->ActiveSelf());
  EXPECT_TRUE(p.steps[1]->gameObject()->ActiveSelf());
  p.steps[1]->endStepEvent->Raise();  // the last step: the part finishes itself
  EXPECT_FALSE(p.part->gameObject()->ActiveSelf());
  EXPECT_FALSE(manager->RunningTutorial());
  EXPECT_TRUE(Done()[1]);

  // The flag is on disk: a fresh run of the game reads it back.
  World::Reset();
  // The data path is still the one of this test, so the save manager made after the reset reads
  // the file that the first run wrote.
  Core::Scenes::RegisterScreenflowTemplates();
  EXPECT_TRUE(Done()[1]);
  GameObject* again = GameObject::Create("Tutorial");
  Part q = AddPart(again, 1, {0}, false);
  TutorialManager* second = AddManager(again);
  second->InitTutorials(false);
  EXPECT_FALSE(q.part->gameObject()->ActiveSelf());
  // Passing true starts the part in spite of its done flag.
  second->InitTutorials(true);
  EXPECT_TRUE(q.part->gameObject()->ActiveSelf());
}

TEST_F(TutorialTest, SkippingMarksThePartDoneAndASecondStartWhileRunningIsIgnored) {
  GameObject* root = GameObject::Create("Tutorial");
  Part p = AddPart(root, 1, {0, 1, 2}, false);
  TutorialManager* manager = AddManager(root);
  manager->InitTutorials(false);
  p.steps[0]->endStepEvent->Raise();
  manager->InitTutorials(true);  // ignored: the part runs, its second step stays
  EXPECT_TRUE(p.steps[1]->gameObject()->ActiveSelf());
  // Steps count from 0, so 1 is the second step. A restart would have put this back to 0.
  EXPECT_EQ(p.part->CurrentStepIndex(), 1);
  p.part->SkipTutorial();
  EXPECT_FALSE(p.part->gameObject()->ActiveSelf());
  EXPECT_TRUE(Done()[1]);
  EXPECT_FALSE(manager->RunningTutorial());
  // Skipped: its remaining steps no longer follow their events.
  p.part->onEndStep->Raise();
  EXPECT_FALSE(p.steps[2]->gameObject()->ActiveInHierarchy());
}

TEST_F(TutorialTest, StepsRunByIndexAndEqualIndexesInTreeOrder) {
  GameObject* root = GameObject::Create("Tutorial");
  Part p = AddPart(root, 2, {5, 1, 1, 0}, false);
  TutorialManager* manager = AddManager(root);
  // Level index 1 starts part 2, the number given to the part above.
  Managers::LevelManager::levelIndex = 1;
  manager->InitTutorials(false);
  // The indexes 5, 1, 1, 0 sort to 0, 1, 1, 5, which are steps 3, 1, 2, 0 as created. Steps 1 and
  // 2 tie and must keep their tree order, so the sort has to be stable.
  const BaseTutorialStep* expected[] = {p.steps[3], p.steps[1], p.steps[2], p.steps[0]};
  for (const BaseTutorialStep* step : expected) {
    ASSERT_TRUE(step->gameObject()->ActiveSelf());
    for (auto* other : p.steps) {
      if (other != step) {
        EXPECT_FALSE(other->gameObject()->ActiveSelf());
      }
    }
    step->endStepEvent->Raise();
  }
  // Without finishing on the last step the part stays open, showing nothing.
  EXPECT_TRUE(p.part->gameObject()->ActiveSelf());
  EXPECT_TRUE(manager->RunningTutorial());
  // The done flag belongs to finishing a part, and running out of steps does not finish this one.
  EXPECT_FALSE(Done()[2]);
}

TEST_F(TutorialTest, AStepEndedBeforeItStartedDoesNothing) {
  GameObject* root = GameObject::Create("Tutorial");
  Part p = AddPart(root, 1, {0, 1}, true);
  TutorialManager* manager = AddManager(root);
  manager->InitTutorials(false);
  p.steps[1]->endStepEvent->Raise();  // not started yet: not listening
  EXPECT_TRUE(p.steps[0]->gameObject()->ActiveSelf());
  EXPECT_FALSE(p.steps[1]->gameObject()->ActiveSelf());
  EXPECT_EQ(p.part->CurrentStepIndex(), 0);
}

TEST_F(TutorialTest, InALevelThePartPausesAndStepsResumeOrPause) {
  // A level manager in the world is what lets the tutorial change the time scale. The next test
  // leaves it out and sees no change.
  GameObject::Create("Level Manager")->AddComponent<Managers::LevelManager>();
  GameObject* root = GameObject::Create("Tutorial");
  Part p = AddPart(root, 1, {0, 1, 2}, true);
  p.steps[1]->resumeGame = true;
  p.steps[2]->resumeGame = true;
  // With both flags set the resume comes first and the pause last, so the game ends up paused.
  p.steps[2]->pauseGame = true;
  TutorialManager* manager = AddManager(root);
  Time::SetTimeScale(1);
  manager->InitTutorials(false);
  EXPECT_EQ(Time::TimeScale(), 0);  // the level waits for the first step
  p.steps[0]->endStepEvent->Raise();
  EXPECT_EQ(Time::TimeScale(), 1);  // the pupil plays during the second
  p.steps[1]->endStepEvent->Raise();
  EXPECT_EQ(Time::TimeScale(), 0);  // resumed, then paused: paused
  p.steps[2]->endStepEvent->Raise();
  EXPECT_EQ(Time::TimeScale(), 1);  // the part is over: the level goes on
}

TEST_F(TutorialTest, OnOtherScreensTheTimeScaleIsLeftAlone) {
  GameObject* root = GameObject::Create("Tutorial");
  Part p = AddPart(root, 1, {0}, true);
  // The step asks for a pause, but without a level manager the request has no effect.
  p.steps[0]->pauseGame = true;
  TutorialManager* manager = AddManager(root);
  manager->InitTutorials(false);
  EXPECT_EQ(Time::TimeScale(), 1);
  p.steps[0]->endStepEvent->Raise();
  EXPECT_EQ(Time::TimeScale(), 1);
}

TEST_F(TutorialTest, AMissingPartOrAPartWithoutStepsIsReported) {
  // One capture spans both halves of the test. The two cases log different messages, so each count
  // stays at 1.
  LogCapture log;
  GameObject* root = GameObject::Create("Tutorial");
  TutorialManager* manager = AddManager(root);
  manager->InitTutorials(false);
  EXPECT_EQ(log.Count("Not found any tutorial part"), 1);
  EXPECT_FALSE(manager->RunningTutorial());

  World::Reset();
  root = GameObject::Create("Tutorial");
  // The part exists but has no steps, so it is found, reported and hidden again.
  Part empty = AddPart(root, 1, {}, false);
  manager = AddManager(root);
  manager->InitTutorials(false);
  EXPECT_EQ(log.Count("Not found any step, if you want to execute tutorial steps, you have to add "
                      "the tutorial steps as children of this game object"),
            1);
  EXPECT_FALSE(empty.part->gameObject()->ActiveSelf());
  EXPECT_TRUE(manager->RunningTutorial());  // and no other part starts in this scene
}

}  // namespace
