#include "screenflow/UI/Popups/Menu/SharePopUp.h"

#include "engine/Log/Debug.h"
#include "engine/Platform/PlatformServices.h"
#include "screenflow/UI/Popups/Manager/PopupManager.h"
#include "screenflow/Utility/Sharers/ShareSheet.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace Core::UI::Popups {

namespace {
// The page's own address without its query or fragment ("" outside a browser).
std::string ServedPage() {
#ifdef __EMSCRIPTEN__
  const char* href = emscripten_run_script_string("location.origin + location.pathname");
  std::string page = href ? href : "";
  return Engine::IsOpenableURL(page) ? page : std::string();
#else
  return {};
#endif
}
}  // namespace

std::string SharePopUp::GameAddress(const std::string& configured) {
  std::string page = ServedPage();
  return page.empty() ? configured : page;
}

std::string SharePopUp::GuideAddress(const std::string& configured) {
  std::string page = ServedPage();
  if (page.empty()) return configured;
  return page.substr(0, page.rfind('/') + 1) + "guia-do-professor.html";
}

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
