#include "engine/UI/LayoutGroup.h"

#include "engine/Core/GameObject.h"
#include "engine/UI/LayoutElement.h"
#include "engine/UI/RectTransform.h"

namespace Engine {

LayoutGroup::LayoutGroup(const LayoutGroup& other)
    : Component(other), m_padding(other.m_padding), m_childAlignment(other.m_childAlignment) {}

RectTransform* LayoutGroup::OwnRect() const {
  return RectTransform::Of(transform());
}

float LayoutGroup::RectSize(int axis) const {
  RectTransform* rt = OwnRect();
  if (!rt) return 0;
  Vector2 s = rt->Size();
  return axis == 0 ? s.x : s.y;
}

void LayoutGroup::CollectChildren() {
  m_children.clear();
  RectTransform* rt = OwnRect();
  if (!rt) return;
  for (Transform* child : rt->Children()) {
    auto* crt = RectTransform::Of(child);
    if (!crt || !child->gameObject()->ActiveSelf()) continue;
    auto* element = child->gameObject()->GetComponent<LayoutElement>();
    if (element && element->IsActiveAndEnabled() && element->IgnoreLayout()) continue;
    m_children.push_back(crt);
  }
}

float LayoutGroup::MinSize(int axis) {
  CollectChildren();
  CalculateLayoutInput(axis);
  return m_totalMin[axis != 0];
}

float LayoutGroup::PreferredSize(int axis) {
  CollectChildren();
  CalculateLayoutInput(axis);
  return m_totalPreferred[axis != 0];
}

float LayoutGroup::FlexibleSize(int axis) {
  CollectChildren();
  CalculateLayoutInput(axis);
  return m_totalFlexible[axis != 0];
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
  int a = static_cast<int>(m_childAlignment);
  return axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
  float padding = axis == 0 ? m_padding.Horizontal() : m_padding.Vertical();
  float surplus = RectSize(axis) - (requiredSpaceWithoutPadding + padding);
  return (axis == 0 ? m_padding.left : m_padding.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos) {
  child->SetAnchors({0, 1}, {0, 1});
  Vector2 size = child->SizeDelta();
  Vector2 pivot = child->Pivot();
  Vector2 p = child->AnchoredPosition();
  if (axis == 0) {
    p.x = pos + size.x * pivot.x;
  } else {
    p.y = -pos - size.y * (1 - pivot.y);
  }
  child->SetAnchoredPosition(p);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) {
  child->SetAnchors({0, 1}, {0, 1});
  Vector2 sd = child->SizeDelta();
  (axis == 0 ? sd.x : sd.y) = size;
  child->SetSizeDelta(sd);
  SetChildAlongAxis(child, axis, pos);
}

}  // namespace Engine
