#include "screenflow/UI/Screens/Login/PlayerInfoSetter.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/SceneManager.h"
#include "screenflow/SaveSystem/SaveSystemManager.h"

namespace Core::UI::Screens {

void PlayerInfoSetter::Awake() {
  if (auto* b = skipButton.Get()) b->gameObject()->SetActive(true);
  if (auto* b = continueButton.Get()) b->gameObject()->SetActive(false);
}

void PlayerInfoSetter::OnNameChanged(const std::string& newName) {
  if (newName != kNamePlaceholder && !newName.empty()) {
    _hasName = true;
    _playerName = newName;
  } else {
    _hasName = false;
  }
  RefreshButtons();
}

void PlayerInfoSetter::OnAgeChanged(const std::string& newAge) {
  if (newAge != kAgePlaceholder && !newAge.empty()) {
    _hasAge = true;
    _playerAge = newAge;
  } else {
    _hasAge = false;
  }
  RefreshButtons();
}

void PlayerInfoSetter::RefreshButtons() {
  bool both = _hasName && _hasAge;
  if (auto* b = continueButton.Get()) b->gameObject()->SetActive(both);
  if (auto* b = skipButton.Get()) b->gameObject()->SetActive(!both);
}

void PlayerInfoSetter::Skip() {
  if (auto* profile = SaveSystem::SaveSystemManager::GetInstance()) {
    profile->GetPlayerData().firstTime = false;
    profile->Save();
  }
  Engine::SceneManager::LoadScene(menuScene);
}

void PlayerInfoSetter::Continue() {
  if (auto* profile = SaveSystem::SaveSystemManager::GetInstance()) {
    profile->GetPlayerData().playerName = _playerName;
    profile->GetPlayerData().playerAge = _playerAge;
    profile->Save();
  }
  Skip();
}

void PlayerInfoSetter::RemapReferences(const Engine::CloneMap& map) {
  nameField.Remap(map);
  ageField.Remap(map);
  skipButton.Remap(map);
  continueButton.Remap(map);
}

}  // namespace Core::UI::Screens
