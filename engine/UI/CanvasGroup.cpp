#include "engine/UI/CanvasGroup.h"

#include <algorithm>
#include <vector>

#include "engine/Core/GameObject.h"

namespace Engine {

namespace {
// Every group in existence; never destroyed, so that groups of objects that
// outlive the others at exit can still leave it.
std::vector<const CanvasGroup*>& Groups() {
  static auto* s_groups = new std::vector<const CanvasGroup*>();
  return *s_groups;
}

bool HoldsGroup(const GameObject* object) {
  for (const CanvasGroup* group : Groups())
    if (group->gameObject() == object) return true;
  return false;
}
}  // namespace

CanvasGroup::CanvasGroup() {
  Groups().push_back(this);
}

CanvasGroup::CanvasGroup(const CanvasGroup& other)
    : Component(other),
      m_alpha(other.m_alpha),
      m_interactable(other.m_interactable),
      m_blocksRaycasts(other.m_blocksRaycasts),
      m_ignoreParentGroups(other.m_ignoreParentGroups) {
  Groups().push_back(this);
}

CanvasGroup::~CanvasGroup() {
  auto& groups = Groups();
  groups.erase(std::remove(groups.begin(), groups.end(), this), groups.end());
}

CanvasGroup::State CanvasGroup::Apply(State state) const {
  if (m_ignoreParentGroups) state = {};
  state.alpha *= m_alpha;
  state.interactable = state.interactable && m_interactable;
  state.blocksRaycasts = state.blocksRaycasts && m_blocksRaycasts;
  return state;
}

CanvasGroup::State CanvasGroup::Inherited(const GameObject* object) {
  if (!object || Groups().empty()) return {};
  State above;
  if (Transform* parent = object->transform()->Parent()) above = Inherited(parent->gameObject());
  if (!HoldsGroup(object)) return above;
  for (auto& c : object->Components())
    if (auto* group = dynamic_cast<const CanvasGroup*>(c.get());
        group && group->IsActiveAndEnabled())
      above = group->Apply(above);
  return above;
}

}  // namespace Engine
