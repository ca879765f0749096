#pragma once
// A share button's component: after the frame ends it shares the default
// message followed directly by the game's link.

#include <string>

#include "engine/Core/Component.h"
#include "screenflow/Utility/Sharers/ISharer.h"

namespace Core::Utility::Sharers {

class Sharer : public Engine::Component, public ISharer {
  JUROS_COMPONENT(Sharer)
 public:
  std::string appUrl;
  std::string defaultMessage = "Baixe agora o RED: ";
  std::string title = "Venha Jogar!";
  std::string subject = "Venha Jogar!";

  void Share() override;
  // The text shared: the message, then the link.
  std::string Text() const { return defaultMessage + appUrl; }

 private:
  Engine::Routine ShareAtEndOfFrame();
};

}  // namespace Core::Utility::Sharers
