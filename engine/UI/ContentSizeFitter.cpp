#include "engine/UI/ContentSizeFitter.h"

#include "engine/UI/LayoutUtility.h"
#include "engine/UI/RectTransform.h"

namespace Engine {

void ContentSizeFitter::SetLayoutSelf() {
  auto* rt = RectTransform::Of(transform());
  if (!rt) return;
  // Width first: a wrapped text's height depends on it.
  for (int axis = 0; axis < 2; ++axis) {
    if (m_fit[axis] == FitMode::Unconstrained) continue;
    float size = m_fit[axis] == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis)
                                                 : LayoutUtility::GetPreferredSize(rt, axis);
    rt->SetSizeWithCurrentAnchors(axis, size);
  }
}

}  // namespace Engine
