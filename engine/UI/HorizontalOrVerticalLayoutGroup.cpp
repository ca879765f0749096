#include "engine/UI/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/UI/LayoutUtility.h"
#include "engine/UI/RectTransform.h"

namespace Engine {

namespace {
// The minimum wins when it is above the maximum.
float ClampMinFirst(float v, float lo, float hi) {
  if (v < lo) return lo;
  if (v > hi) return hi;
  return v;
}
}  // namespace

void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform* child, int axis, float& min,
                                                    float& preferred, float& flexible) const {
  if (!m_controlSize[axis]) {
    Vector2 s = child->SizeDelta();
    min = preferred = axis == 0 ? s.x : s.y;
    flexible = 0;
  } else {
    min = LayoutUtility::GetMinSize(child, axis);
    preferred = LayoutUtility::GetPreferredSize(child, axis);
    flexible = LayoutUtility::GetFlexibleSize(child, axis);
  }
  if (m_forceExpand[axis]) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalculateLayoutInput(int axis) {
  float padding = axis == 0 ? m_padding.Horizontal() : m_padding.Vertical();
  float totalMin = padding, totalPreferred = padding, totalFlexible = 0;
  bool across = m_vertical != (axis == 1);
  for (RectTransform* child : m_children) {
    float min, preferred, flexible;
    GetChildSizes(child, axis, min, preferred, flexible);
    if (across) {
      totalMin = std::max(min + padding, totalMin);
      totalPreferred = std::max(preferred + padding, totalPreferred);
      totalFlexible = std::max(flexible, totalFlexible);
    } else {
      totalMin += min + m_spacing;
      totalPreferred += preferred + m_spacing;
      totalFlexible += flexible;
    }
  }
  if (!across && !m_children.empty()) {
    totalMin -= m_spacing;
    totalPreferred -= m_spacing;
  }
  m_totalMin[axis] = totalMin;
  m_totalPreferred[axis] = std::max(totalMin, totalPreferred);
  m_totalFlexible[axis] = totalFlexible;
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis) {
  float size = RectSize(axis);
  float alignment = AlignmentOnAxis(axis);
  bool across = m_vertical != (axis == 1);
  float padding = axis == 0 ? m_padding.Horizontal() : m_padding.Vertical();
  if (across) {
    float inner = size - padding;
    for (RectTransform* child : m_children) {
      float min, preferred, flexible;
      GetChildSizes(child, axis, min, preferred, flexible);
      float required = ClampMinFirst(inner, min, flexible > 0 ? size : preferred);
      float start = GetStartOffset(axis, required);
      if (m_controlSize[axis]) {
        SetChildAlongAxis(child, axis, start, required);
      } else {
        Vector2 s = child->SizeDelta();
        float offsetInCell = (required - (axis == 0 ? s.x : s.y)) * alignment;
        SetChildAlongAxis(child, axis, start + offsetInCell);
      }
    }
    return;
  }
  float pos = axis == 0 ? m_padding.left : m_padding.top;
  float flexibleShare = 0;
  float surplus = size - m_totalPreferred[axis];
  if (surplus > 0) {
    if (m_totalFlexible[axis] == 0) {
      pos = GetStartOffset(axis, m_totalPreferred[axis] - padding);
    } else {
      flexibleShare = surplus / m_totalFlexible[axis];
    }
  }
  float minToPreferred = 0;
  if (m_totalMin[axis] != m_totalPreferred[axis])
    minToPreferred =
        Mathf::Clamp01((size - m_totalMin[axis]) / (m_totalPreferred[axis] - m_totalMin[axis]));
  for (RectTransform* child : m_children) {
    float min, preferred, flexible;
    GetChildSizes(child, axis, min, preferred, flexible);
    float childSize =
        Mathf::LerpUnclamped(min, preferred, minToPreferred) + flexible * flexibleShare;
    if (m_controlSize[axis]) {
      SetChildAlongAxis(child, axis, pos, childSize);
    } else {
      Vector2 s = child->SizeDelta();
      float offsetInCell = (childSize - (axis == 0 ? s.x : s.y)) * alignment;
      SetChildAlongAxis(child, axis, pos + offsetInCell);
    }
    pos += childSize + m_spacing;
  }
}

void HorizontalOrVerticalLayoutGroup::SetLayoutChildren() {
  CollectChildren();
  // Widths first: a wrapped text's height depends on its width.
  CalculateLayoutInput(0);
  SetChildrenAlongAxis(0);
  CalculateLayoutInput(1);
  SetChildrenAlongAxis(1);
}

}  // namespace Engine
