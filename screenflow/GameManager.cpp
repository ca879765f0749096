#include "screenflow/GameManager.h"

#include "engine/Core/Time.h"
#include "engine/UI/Screen.h"
#include "screenflow/UI/Popups/Manager/PopupManager.h"
#include "screenflow/UI/Popups/PausePopup.h"

namespace Core {

void GameManager::Init() {
  Singleton::Init();
  Engine::Time::SetTimeScale(1);
  Engine::Screen::SetSleepTimeout(Engine::Screen::kNeverSleep);
  s_targetFrameRate = kFrameRate;
}

void GameManager::PauseGame() {
  // "Popup not found!" is logged when no pause popup was built.
  if (auto* popups = UI::Popups::PopupManager::GetInstance())
    popups->ShowPopup<UI::Popups::PausePopup>();
  Engine::Time::SetTimeScale(0);
}

void GameManager::ResumeGame() {
  Engine::Time::SetTimeScale(1);
}

}  // namespace Core
