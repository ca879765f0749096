#pragma once
// A screen or a modal window for keyboard use: while it is enabled, the focus
// moves only among the controls below it (the scope enabled last is on top),
// and Escape or the phone's back key runs its back action. A scope that comes
// on top takes the focus from a control it does not reach. See
// KeyboardNavigation.

#include <vector>

#include "engine/Core/CallbackList.h"
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"

namespace Engine {

class FocusScope : public Component {
  JUROS_COMPONENT(FocusScope)
 public:
  FocusScope() = default;
  FocusScope(const FocusScope& other)
      : Component(other),
        m_arrows(other.m_arrows),
        m_alsoReach(other.m_alsoReach),
        m_first(other.m_first) {}
  void RemapReferences(const CloneMap& map) override {
    for (auto& root : m_alsoReach) root.Remap(map);
    for (auto& first : m_first) first.Remap(map);
  }

  // Run by Escape and the back key while this is the top scope.
  CallbackList<void()>& OnBack() { return m_onBack; }
  // Whether the arrow keys move the focus here (off where they tilt the ball).
  bool Arrows() const { return m_arrows; }
  void SetArrows(bool on) { m_arrows = on; }
  // Controls below `root` are reachable too while this scope is on top: a
  // guide over a screen that asks for one of the screen's own controls.
  void AlsoReach(GameObject* root) { m_alsoReach.emplace_back(root); }
  // Whether `object` is below this scope's object or one it also reaches.
  bool Reaches(GameObject* object) const;

  // The control focused when this scope is on top and none of its own is:
  // Enter then presses it at once (a text field starts taking the typing).
  // The ring shows once the keyboard moves the focus.
  void SetFirstFocus(GameObject* object) { m_first = {Ref<GameObject>(object)}; }
  // The last of these that can be pressed then (the newest open level of a map).
  void SetFirstFocusAmong(const std::vector<GameObject*>& objects) {
    m_first.assign(objects.begin(), objects.end());
  }
  // The control to focus now: the last shown, pressable one set, or null.
  GameObject* FirstFocus() const;

  // The enabled scope on top, or null.
  static FocusScope* Top();

  void OnEnable() override;
  void OnDisable() override;

 private:
  CallbackList<void()> m_onBack;
  bool m_arrows = true;
  std::vector<Ref<GameObject>> m_alsoReach;
  std::vector<Ref<GameObject>> m_first;
};

}  // namespace Engine
