// The game manager with the game's own popups: made, it lets time run and keeps
// the screen awake; pausing shows the pause popup and stops the level's time,
// resuming lets it run again.

#include <gtest/gtest.h>

#include <memory>

#include "engine/Core/FrameDriver.h"
#include "engine/Core/Time.h"
#include "engine/UI/Screen.h"
#include "screenflow/GameManager.h"
#include "screenflow/UI/Popups/Manager/PopupManager.h"
#include "screenflow/UI/Popups/PausePopup.h"
#include "support/HeadlessGame.h"

using namespace Core::UI::Popups;

TEST(GameManager, PausesWithThePausePopupAndResumes) {
  HeadlessGame game(JUROS_CONTENT_DIR, "GameManagerPauses", 3);
  Engine::Time::SetTimeScale(0);
  Engine::Screen::SetSleepTimeout(30);
  Core::GameManager* manager = Core::GameManager::GetInstance();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
  EXPECT_EQ(Engine::Screen::SleepTimeout(), Engine::Screen::kNeverSleep);
  EXPECT_EQ(Core::GameManager::TargetFrameRate(), 60);

  manager->PauseGame();
  Engine::FrameDriver(1.0f / 60).Run(2);
  EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
  PopupManager* popups = PopupManager::GetInstance();
  ASSERT_NE(popups, nullptr);
  ASSERT_NE(popups->TopPopup(), nullptr);
  EXPECT_EQ(popups->TopPopup(), popups->GetPopup<PausePopup>());

  manager->ResumeGame();
  EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
}
