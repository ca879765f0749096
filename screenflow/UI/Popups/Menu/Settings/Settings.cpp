#include "engine/Core/SceneManager.h"
#include "engine/Log/Debug.h"
#include "engine/UI/Image.h"
#include "screenflow/Audio/AudioManager.h"
#include "screenflow/UI/Popups/BrightnessPopup.h"
#include "screenflow/UI/Popups/Manager/PopupManager.h"
#include "screenflow/UI/Popups/Menu/Settings/MoreGamesPopup.h"
#include "screenflow/UI/Popups/Menu/Settings/ProfilePopup.h"
#include "screenflow/UI/Popups/Menu/Settings/SettingsPopup.h"
#include "screenflow/UI/Popups/Menu/Settings/SettingsWindow.h"

namespace Core::UI::Popups {

namespace {
void ShowState(Engine::Button* button,
               const std::array<std::shared_ptr<Engine::Sprite>, 2>& sprites, bool on) {
  if (!button) return;
  if (auto* image = button->GetComponent<Engine::Image>()) image->SetSprite(sprites[on ? 0 : 1]);
}
}  // namespace

void SettingsPopup::Start() {
  RefreshSprites();
}

void SettingsPopup::OnEnable() {
  RefreshSprites();
}

void SettingsPopup::RefreshSprites() {
  auto* audio = Audio::AudioManager::GetInstance();
  if (!audio) return;
  ShowState(BGMBtn.Get(), BGMSprites, audio->IsMusicPlaying());
  ShowState(SFXButton.Get(), SFXSprites, audio->IsSoundPlaying());
}

void SettingsPopup::ToggleMusic() {
  if (auto* audio = Audio::AudioManager::GetInstance()) audio->ToggleMusic();
  RefreshSprites();
}

void SettingsPopup::ToggleSound() {
  if (auto* audio = Audio::AudioManager::GetInstance()) audio->ToggleSounds();
  RefreshSprites();
}

void SettingsPopup::ShowCredits() {
  if (!Engine::SceneManager::IsRegistered(creditsSceneName)) {
    Engine::Debug::LogError("There is no scene \"" + creditsSceneName + "\" to show the credits");
    return;
  }
  Engine::SceneManager::LoadScene(creditsSceneName, Engine::LoadSceneMode::Additive);
}

void SettingsPopup::OpenMoreGames() {
  PopupManager::GetInstance()->ShowPopup<MoreGamesPopup>();
}

void SettingsPopup::OpenBrightness() {
  PopupManager::GetInstance()->ShowPopup<BrightnessPopup>();
}

void SettingsPopup::OpenProfile() {
  PopupManager::GetInstance()->ShowPopup<ProfilePopup>();
}

void SettingsWindow::RequestHide() {
  PopupManager::GetInstance()->ClosePopup<SettingsWindow>();
}

void MoreGamesPopup::RequestHide() {
  PopupManager::GetInstance()->ClosePopup<MoreGamesPopup>();
}

}  // namespace Core::UI::Popups
