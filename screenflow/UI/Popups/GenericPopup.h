#pragma once
// Base of every popup window. A popup is shown and closed through the
// PopupManager; Show and Hide switch its object on and off, and RequestHide
// (overridden by every concrete popup) closes it through the manager as its
// own type.

#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"

namespace Core::UI::Popups {

class GenericPopup : public Engine::Component {
 public:
  virtual void Show() { gameObject()->SetActive(true); }
  virtual void Hide() { gameObject()->SetActive(false); }
  virtual void RequestHide() {}
};

}  // namespace Core::UI::Popups
