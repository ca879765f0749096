#include "screenflow/Utility/LinkOpeners/LinkOpener.h"

#include "engine/Core/Ref.h"
#include "engine/Log/Debug.h"
#include "engine/Platform/PlatformServices.h"
#include "screenflow/UI/Popups/ConfirmationPopup.h"
#include "screenflow/UI/Popups/Manager/PopupManager.h"
#include "screenflow/UI/Popups/MessagePopup.h"

namespace Core::Utility::LinkOpeners {

using UI::Popups::ConfirmationPopup;
using UI::Popups::PopupManager;

void LinkOpener::OpenURL(const std::string& url) {
  _url = url;
  ConfirmationPopup* confirmation = PopupManager::GetInstance()->ShowPopup<ConfirmationPopup>();
  if (!confirmation) return;
  confirmation->SetText(message);
  // The opener may be gone (with its scene) by the time the pupil answers.
  Engine::Ref<LinkOpener> self(this);
  confirmation->SetPositiveCase([self] {
    if (LinkOpener* opener = self.Get()) opener->OpenLink();
  });
}

void LinkOpener::OpenLink() {
  Engine::Debug::Log("Opening link " + _url);
  if (Engine::Platform::Current().OpenURL(_url)) return;
  Engine::Debug::LogWarning("The link could not be opened: " + _url);
  // The pupil is told, with the address to type elsewhere.
  if (auto* message = PopupManager::GetInstance()->ShowPopup<UI::Popups::MessagePopup>())
    message->SetMessage("Não foi possível abrir o navegador. O endereço é:\n" + _url);
}

}  // namespace Core::Utility::LinkOpeners
