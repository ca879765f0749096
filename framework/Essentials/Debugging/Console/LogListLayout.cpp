#include "framework/Essentials/Debugging/Console/LogListLayout.h"

#include "engine/Core/GameObject.h"
#include "engine/UI/LayoutUtility.h"
#include "engine/UI/RectTransform.h"

namespace Essentials::Debugging::Console {

float LogListLayout::PreferredSize(int axis) {
  if (axis == 0) return -1;
  // The heights depend on the widths, so the widths are set first.
  return PlaceChildren(false);
}

void LogListLayout::SetLayoutChildren() {
  PlaceChildren(true);
}

float LogListLayout::PlaceChildren(bool setHeights) {
  float y = m_padding.top;
  for (Engine::Transform* child : transform()->Children()) {
    auto* rect = dynamic_cast<Engine::RectTransform*>(child);
    if (!rect || !child->gameObject()->ActiveSelf()) continue;
    rect->SetAnchors({0, 1}, {1, 1});
    rect->SetPivot({0.5f, 1});
    rect->SetSizeDelta({-m_padding.Horizontal(), rect->SizeDelta().y});
    const float height = Engine::LayoutUtility::GetPreferredSize(rect, 1);
    if (setHeights) rect->SetSizeDelta({-m_padding.Horizontal(), height});
    rect->SetAnchoredPosition({(m_padding.left - m_padding.right) / 2, -y});
    y += height;
  }
  return y + m_padding.bottom;
}

}  // namespace Essentials::Debugging::Console
