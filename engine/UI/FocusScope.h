#pragma once
// A screen or a modal window for keyboard use: while it is enabled, the focus
// moves only among the controls below it (the scope enabled last is on top),
// and Escape or the phone's back key runs its back action. See
// KeyboardNavigation.

#include "engine/Core/CallbackList.h"
#include "engine/Core/Component.h"

namespace Engine {

class FocusScope : public Component {
  JUROS_COMPONENT(FocusScope)
 public:
  FocusScope() = default;
  FocusScope(const FocusScope& other) : Component(other), m_arrows(other.m_arrows) {}

  // Run by Escape and the back key while this is the top scope.
  CallbackList<void()>& OnBack() { return m_onBack; }
  // Whether the arrow keys move the focus here (off where they tilt the ball).
  bool Arrows() const { return m_arrows; }
  void SetArrows(bool on) { m_arrows = on; }

  // The enabled scope on top, or null.
  static FocusScope* Top();

  void OnEnable() override;
  void OnDisable() override;

 private:
  CallbackList<void()> m_onBack;
  bool m_arrows = true;
};

}  // namespace Engine
