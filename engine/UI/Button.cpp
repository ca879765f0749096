/*
 * Routes pointer clicks through Press, which invokes the listeners only while active and
 * interactable.
 */
#include "engine/UI/Button.h"

namespace Engine {

void Button::Press() {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  m_onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData&) {
  Press();
}

}  // namespace Engine
