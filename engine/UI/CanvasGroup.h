#pragma once
// Settings shared by a UI element and everything below it: an alpha that
// multiplies theirs, whether their controls react (interactable), and whether
// they catch pointer events at all (blocksRaycasts; when false touches go
// through to whatever lies beneath). Groups below combine with the ones above
// unless they ignore their parents.

#include "engine/Core/Component.h"
#include "engine/Math/Math.h"

namespace Engine {

class GameObject;

class CanvasGroup : public Component {
  JUROS_COMPONENT(CanvasGroup)
 public:
  CanvasGroup();
  CanvasGroup(const CanvasGroup& other);
  ~CanvasGroup() override;
  CanvasGroup& operator=(const CanvasGroup&) = delete;

  float Alpha() const { return m_alpha; }
  void SetAlpha(float alpha) { m_alpha = Mathf::Clamp01(alpha); }
  bool Interactable() const { return m_interactable; }
  void SetInteractable(bool on) { m_interactable = on; }
  bool BlocksRaycasts() const { return m_blocksRaycasts; }
  void SetBlocksRaycasts(bool on) { m_blocksRaycasts = on; }
  bool IgnoreParentGroups() const { return m_ignoreParentGroups; }
  void SetIgnoreParentGroups(bool on) { m_ignoreParentGroups = on; }

  // What the groups of `object` and its parents add up to. Only objects that
  // hold a group are looked into (every group is known from its making on).
  struct State {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
  };
  static State Inherited(const GameObject* object);
  // `state` below the group (itself enabled and on an active object).
  State Apply(State state) const;

 private:
  float m_alpha = 1;
  bool m_interactable = true;
  bool m_blocksRaycasts = true;
  bool m_ignoreParentGroups = false;
};

}  // namespace Engine
