#include "screenflow/UI/Screens/TermsAndPrivacy/TermsAndPrivacy.h"

#include "engine/Core/SceneManager.h"
#include "screenflow/SaveSystem/SaveSystemManager.h"

namespace Core::UI::Screens {

void TermsAndPrivacy::Awake() {
  if (auto* button = continueButton.Get()) button->SetInteractable(false);
}

void TermsAndPrivacy::OnChangeToggle() {
  if (auto* button = continueButton.Get())
    button->SetInteractable(acceptedTerms.Get() && acceptedTerms.Get()->IsOn());
}

void TermsAndPrivacy::Continue() {
  if (auto* profile = SaveSystem::SaveSystemManager::GetInstance()) {
    profile->GetPlayerData().termsAccepted = acceptedTerms.Get() && acceptedTerms.Get()->IsOn();
    profile->Save();
  }
  Engine::SceneManager::LoadScene(loginScene);
}

void TermsAndPrivacy::RemapReferences(const Engine::CloneMap& map) {
  terms.Remap(map);
  privacy.Remap(map);
  continueButton.Remap(map);
  acceptedTerms.Remap(map);
  termsPanel.Remap(map);
  privacyPanel.Remap(map);
}

}  // namespace Core::UI::Screens
