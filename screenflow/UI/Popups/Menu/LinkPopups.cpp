#include "engine/Core/GameObject.h"
#include "screenflow/UI/Popups/Manager/PopupManager.h"
#include "screenflow/UI/Popups/Menu/MarlunePopup.h"
#include "screenflow/UI/Popups/Menu/OruPopup.h"
#include "screenflow/Utility/LinkOpeners/LinkOpener.h"

namespace Core::UI::Popups {

namespace {
Utility::LinkOpeners::ILinkOpener* OwnOpener(Engine::GameObject* object) {
  if (auto* opener = object->GetComponent<Utility::LinkOpeners::LinkOpener>()) return opener;
  return object->AddComponent<Utility::LinkOpeners::LinkOpener>();
}
}  // namespace

void MarlunePopup::Start() {
  if (!_linkOpener) _linkOpener = OwnOpener(gameObject());
}
void MarlunePopup::OpenLink(const std::string& url) {
  if (!_linkOpener) _linkOpener = OwnOpener(gameObject());
  _linkOpener->OpenURL(url);
}
void MarlunePopup::RequestHide() {
  PopupManager::GetInstance()->ClosePopup<MarlunePopup>();
}

void OruPopup::Start() {
  if (!_linkOpener) _linkOpener = OwnOpener(gameObject());
}
void OruPopup::OpenLink(const std::string& url) {
  if (!_linkOpener) _linkOpener = OwnOpener(gameObject());
  _linkOpener->OpenURL(url);
}
void OruPopup::RequestHide() {
  PopupManager::GetInstance()->ClosePopup<OruPopup>();
}

}  // namespace Core::UI::Popups
