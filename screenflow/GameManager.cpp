#include "screenflow/GameManager.h"

#include "engine/Core/Time.h"
#include "engine/UI/Screen.h"

namespace Core {

std::function<void()>& GameManager::ShowPausePopup() {
  static std::function<void()> s_show;
  return s_show;
}

void GameManager::Init() {
  Singleton::Init();
  Engine::Time::SetTimeScale(1);
  Engine::Screen::SetSleepTimeout(Engine::Screen::kNeverSleep);
  s_targetFrameRate = kFrameRate;
}

void GameManager::PauseGame() {
  if (ShowPausePopup()) ShowPausePopup()();
  Engine::Time::SetTimeScale(0);
}

void GameManager::ResumeGame() {
  Engine::Time::SetTimeScale(1);
}

}  // namespace Core
