#pragma once
// Asks the pupil before a link takes them out of the game: the confirmation
// popup shows `message`; only yes hands the link to the device.

#include <string>

#include "engine/Core/Component.h"
#include "screenflow/Utility/LinkOpeners/ILinkOpener.h"

namespace Core::Utility::LinkOpeners {

class LinkOpener : public Engine::Component, public ILinkOpener {
  JUROS_COMPONENT(LinkOpener)
 public:
  std::string message = "Isso irá te redirecionar para um link externo. Deseja continuar?";

  void OpenURL(const std::string& url) override;
  // The link waiting for the pupil's answer.
  const std::string& PendingUrl() const { return _url; }

 private:
  void OpenLink();
  std::string _url;
};

}  // namespace Core::Utility::LinkOpeners
