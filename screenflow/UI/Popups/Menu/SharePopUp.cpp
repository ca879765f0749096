#include "screenflow/UI/Popups/Menu/SharePopUp.h"

#include "engine/Log/Debug.h"
#include "screenflow/UI/Popups/Manager/PopupManager.h"
#include "screenflow/Utility/Sharers/ShareSheet.h"

namespace Core::UI::Popups {

std::string SharePopUp::ComposeText(const std::string& typed, bool includeGuide) const {
  std::string text;
  if (!typed.empty() && typed != kPlaceholder) text = typed + " - ";
  text += _defaultMessage + appUrl;
  if (includeGuide) {
    Engine::Debug::Log("incluindo guia");
    text += " - Acesse o Guia do Professor em: " + guiaUrl;
  }
  return text;
}

void SharePopUp::Share() {
  std::string typed = inputField ? inputField->Text() : std::string();
  bool includeGuide = checkbox && checkbox->IsOn();
  Engine::Debug::Log("Share: \"" + typed + "\", guide " + (includeGuide ? "on" : "off"));
  StartRoutine(ShareAtEndOfFrame(std::move(typed), includeGuide));
}

Engine::Routine SharePopUp::ShareAtEndOfFrame(std::string typed, bool includeGuide) {
  co_await Engine::Wait::EndOfFrame();
  Utility::Sharers::ShareSheet::Share(kTitle, kTitle, ComposeText(typed, includeGuide));
}

void SharePopUp::RequestHide() {
  PopupManager::GetInstance()->ClosePopup<SharePopUp>();
}

}  // namespace Core::UI::Popups
