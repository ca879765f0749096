#include "engine/UI/LayoutUtility.h"

#include <algorithm>

#include "engine/Core/GameObject.h"
#include "engine/UI/ILayoutElement.h"
#include "engine/UI/RectTransform.h"

namespace Engine {

namespace {
template <class F>
float Property(RectTransform* rect, F&& get) {
  if (!rect) return 0;
  float best = 0;
  int bestPriority = -1 << 30;
  bool found = false;
  for (auto& c : rect->gameObject()->Components()) {
    auto* element = dynamic_cast<ILayoutElement*>(c.get());
    if (!element || !c->IsActiveAndEnabled()) continue;
    float v = get(element);
    if (v < 0) continue;
    int priority = element->LayoutPriority();
    if (!found || priority > bestPriority) {
      best = v;
      bestPriority = priority;
      found = true;
    } else if (priority == bestPriority) {
      best = std::max(best, v);
    }
  }
  return best;
}
}  // namespace

float LayoutUtility::GetMinSize(RectTransform* rect, int axis) {
  return Property(rect, [axis](ILayoutElement* e) { return e->MinSize(axis); });
}

float LayoutUtility::GetPreferredSize(RectTransform* rect, int axis) {
  return std::max(GetMinSize(rect, axis),
                  Property(rect, [axis](ILayoutElement* e) { return e->PreferredSize(axis); }));
}

float LayoutUtility::GetFlexibleSize(RectTransform* rect, int axis) {
  return Property(rect, [axis](ILayoutElement* e) { return e->FlexibleSize(axis); });
}

}  // namespace Engine
