#include <string>

#include "engine/Core/SceneManager.h"
#include "engine/Log/Debug.h"
#include "screenflow/UI/Popups/BrightnessPopup.h"
#include "screenflow/UI/Popups/ConfirmationPopup.h"
#include "screenflow/UI/Popups/Manager/PopupManager.h"
#include "screenflow/UI/Popups/MessagePopup.h"
#include "screenflow/UI/Popups/PausePopup.h"
#include "screenflow/Utility/BrightnessUtility.h"

namespace Core::UI::Popups {

namespace {
const std::string kNoText;
}

void ConfirmationPopup::SetText(const std::string& text) {
  if (Engine::Label* label = descriptionText.Get()) label->SetText(text);
}
const std::string& ConfirmationPopup::Text() const {
  Engine::Label* label = descriptionText.Get();
  return label ? label->Text() : kNoText;
}

void ConfirmationPopup::OnYes() {
  RequestHide();
  // Taken out first: the action may ask a new question with a positive case of its own.
  auto action = std::move(_onPositiveCase);
  _onPositiveCase = nullptr;
  _onNegativeCase = nullptr;
  if (action) action();
}

void ConfirmationPopup::OnNo() {
  RequestHide();
  _onPositiveCase = nullptr;
  auto action = std::move(_onNegativeCase);
  _onNegativeCase = nullptr;
  if (action) action();
}

void ConfirmationPopup::RequestHide() {
  PopupManager::GetInstance()->ClosePopup<ConfirmationPopup>();
}

void MessagePopup::SetMessage(const std::string& message) {
  if (Engine::Label* label = messageTxt.Get()) label->SetText(message);
}
const std::string& MessagePopup::Message() const {
  Engine::Label* label = messageTxt.Get();
  return label ? label->Text() : kNoText;
}

void MessagePopup::OnOk() {
  RequestHide();
  auto action = std::move(_onClose);
  _onClose = nullptr;
  if (action) action();
}

void MessagePopup::RequestHide() {
  PopupManager::GetInstance()->ClosePopup<MessagePopup>();
}

void PausePopup::BackToMenu() {
  ConfirmationPopup* confirmation = PopupManager::GetInstance()->ShowPopup<ConfirmationPopup>();
  if (!confirmation) return;
  confirmation->SetPositiveCase([this] { GoBackToMenu(); });
  confirmation->SetText("Deseja voltar para o menu?");
}

void PausePopup::GoBackToMenu() {
  if (!Engine::SceneManager::IsRegistered(menuSceneName)) {
    Engine::Debug::LogError("There is no scene \"" + menuSceneName + "\" to go back to");
    return;
  }
  // The pause window lives with the popups, not with the level: it closes
  // before the level goes.
  if (PopupManager::GetInstance()->TopPopup() == this) {
    RequestHide();
  } else {
    Hide();
  }
  Engine::SceneManager::LoadScene(menuSceneName);
}

void PausePopup::RequestHide() {
  PopupManager::GetInstance()->ClosePopup<PausePopup>();
}

void BrightnessPopup::Show() {
  GenericPopup::Show();
  SetCurrentBrightness(Utility::BrightnessUtility::GetScreenBrightness());
}

void BrightnessPopup::SetCurrentBrightness(float value) {
  if (Engine::Slider* slider = _brightness.Get()) slider->SetValueWithoutNotify(value);
}

void BrightnessPopup::ChangeBrightness(float value) {
  Engine::Debug::Log("Brightness " + std::to_string(value));
  Utility::BrightnessUtility::SetScreenBrightness(value);
}

void BrightnessPopup::RequestHide() {
  PopupManager::GetInstance()->ClosePopup<BrightnessPopup>();
}

}  // namespace Core::UI::Popups
