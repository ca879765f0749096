#include "engine/UI/CanvasGroup.h"

#include "engine/Core/GameObject.h"

namespace Engine {

CanvasGroup::State CanvasGroup::Apply(State state) const {
  if (m_ignoreParentGroups) state = {};
  state.alpha *= m_alpha;
  state.interactable = state.interactable && m_interactable;
  state.blocksRaycasts = state.blocksRaycasts && m_blocksRaycasts;
  return state;
}

CanvasGroup::State CanvasGroup::Inherited(const GameObject* object) {
  if (!object) return {};
  State above;
  if (Transform* parent = object->transform()->Parent()) above = Inherited(parent->gameObject());
  for (auto& c : object->Components())
    if (auto* group = dynamic_cast<const CanvasGroup*>(c.get());
        group && group->IsActiveAndEnabled())
      above = group->Apply(above);
  return above;
}

}  // namespace Engine
