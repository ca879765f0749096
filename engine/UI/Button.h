#pragma once
// A control that runs its click listeners when it is clicked (pressed and
// released on it without dragging away) while interactable.

#include "engine/Core/CallbackList.h"
#include "engine/UI/Selectable.h"

namespace Engine {

class Button : public Selectable, public IPointerClickHandler {
  JUROS_COMPONENT(Button)
 public:
  CallbackList<void()>& OnClick() { return m_onClick; }
  // Runs the click listeners as a click would (nothing while not interactable).
  void Press();

  void OnPointerClick(PointerEventData& data) override;

 private:
  CallbackList<void()> m_onClick;
};

}  // namespace Engine
