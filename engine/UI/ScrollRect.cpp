#include "engine/UI/ScrollRect.h"

#include <cmath>

#include "engine/Core/GameObject.h"
#include "engine/UI/RectTransform.h"

namespace Engine {

void ScrollRect::SetContent(RectTransform* content) {
  m_content = content;
}

void ScrollRect::SetViewport(RectTransform* viewport) {
  m_viewport = viewport;
}

RectTransform* ScrollRect::Viewport() const {
  if (RectTransform* v = m_viewport.Get()) return v;
  return RectTransform::Of(transform());
}

void ScrollRect::Bounds(Rect& view, Rect& content) const {
  view = Viewport() ? Viewport()->ScreenRect() : Rect();
  content = m_content ? m_content->ScreenRect() : Rect();
}

Vector2 ScrollRect::ClampOffset(Vector2 delta) const {
  Vector2 offset;
  if (m_movementType == MovementType::Unrestricted || !m_content) return offset;
  Rect view, content;
  Bounds(view, content);
  Vector2 pivot = m_content->Pivot();
  for (int axis = 0; axis < 2; ++axis) {
    if (axis == 0 ? !m_horizontal : !m_vertical) continue;
    float vMin = axis == 0 ? view.x : view.y;
    float vMax = axis == 0 ? view.XMax() : view.YMax();
    float cMin = axis == 0 ? content.x : content.y;
    float cMax = axis == 0 ? content.XMax() : content.YMax();
    float d = axis == 0 ? delta.x : delta.y;
    // Content smaller than the view: pretend it is as large, around its pivot.
    float extra = (vMax - vMin) - (cMax - cMin);
    if (extra > 0) {
      float p = axis == 0 ? pivot.x : pivot.y;
      cMin -= extra * p;
      cMax += extra * (1 - p);
    }
    float o = 0;
    if (cMin + d > vMin) {
      o = vMin - (cMin + d);
    } else if (cMax + d < vMax) {
      o = vMax - (cMax + d);
    }
    (axis == 0 ? offset.x : offset.y) = o;
  }
  return offset;
}

void ScrollRect::MoveContent(Vector2 screenDelta) {
  RectTransform* content = m_content.Get();
  if (!content) return;
  Vector3 s = content->Parent() ? content->Parent()->LossyScale() : Vector3::One();
  Vector2 local{s.x != 0 ? screenDelta.x / s.x : 0, s.y != 0 ? screenDelta.y / s.y : 0};
  content->SetAnchoredPosition(content->AnchoredPosition() + local);
}

Vector2 ScrollRect::NormalizedPosition() {
  Rect view, content;
  Bounds(view, content);
  Vector2 out;
  for (int axis = 0; axis < 2; ++axis) {
    float vMin = axis == 0 ? view.x : view.y;
    float cMin = axis == 0 ? content.x : content.y;
    float hidden = axis == 0 ? content.width - view.width : content.height - view.height;
    float v = hidden <= 0 ? (vMin > cMin ? 1.0f : 0.0f) : (vMin - cMin) / hidden;
    (axis == 0 ? out.x : out.y) = v;
  }
  return out;
}

void ScrollRect::SetAxisNormalized(int axis, float value) {
  if (!m_content) return;
  Rect view, content;
  Bounds(view, content);
  float hidden = axis == 0 ? content.width - view.width : content.height - view.height;
  float vMin = axis == 0 ? view.x : view.y;
  float cMin = axis == 0 ? content.x : content.y;
  float target = vMin - value * hidden;
  float d = target - cMin;
  if (std::fabs(d) < 0.001f) return;
  MoveContent(axis == 0 ? Vector2{d, 0} : Vector2{0, d});
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
  SetAxisNormalized(0, position.x);
  SetAxisNormalized(1, position.y);
  LateUpdate();
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) {
  SetAxisNormalized(0, value);
  LateUpdate();
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
  SetAxisNormalized(1, value);
  LateUpdate();
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
  if (!IsActiveAndEnabled() || !m_content) return;
  m_dragging = true;
  // From the press, so the content follows the finger exactly.
  m_pointerStart = data.pressPosition;
  m_contentStart = m_content->AnchoredPosition();
}

void ScrollRect::OnDrag(PointerEventData& data) {
  if (!m_dragging || !IsActiveAndEnabled() || !m_content) return;
  RectTransform* content = m_content.Get();
  Vector3 s = content->Parent() ? content->Parent()->LossyScale() : Vector3::One();
  Vector2 moved = data.position - m_pointerStart;
  Vector2 target = m_contentStart;
  if (m_horizontal && s.x != 0) target.x += moved.x / s.x;
  if (m_vertical && s.y != 0) target.y += moved.y / s.y;
  content->SetAnchoredPosition(target);
  MoveContent(ClampOffset({}));
  LateUpdate();
}

void ScrollRect::OnEndDrag(PointerEventData&) {
  m_dragging = false;
}

void ScrollRect::OnScroll(PointerEventData& data) {
  if (!IsActiveAndEnabled() || !m_content) return;
  Vector2 delta = data.scrollDelta;
  // Wheel up shows what is above: the content moves down.
  delta.y = -delta.y;
  if (m_vertical && !m_horizontal) {
    if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
    delta.x = 0;
  }
  if (m_horizontal && !m_vertical) {
    if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
    delta.y = 0;
  }
  if (!m_horizontal) delta.x = 0;
  if (!m_vertical) delta.y = 0;
  Vector2 move = delta * m_scrollSensitivity;
  MoveContent(move);
  MoveContent(ClampOffset({}));
  LateUpdate();
}

void ScrollRect::LateUpdate() {
  if (!m_content) return;
  // Content that grew or shrank is brought back within the clamp.
  if (!m_dragging && m_movementType == MovementType::Clamped) {
    Vector2 offset = ClampOffset({});
    if (std::fabs(offset.x) > 0.001f || std::fabs(offset.y) > 0.001f) MoveContent(offset);
  }
  Vector2 n = NormalizedPosition();
  if (n.x != m_lastNormalized.x || n.y != m_lastNormalized.y) {
    m_lastNormalized = n;
    m_onValueChanged.Invoke(n);
  }
}

void ScrollRect::OnDisable() {
  m_dragging = false;
}

void ScrollRect::RemapReferences(const CloneMap& map) {
  m_content.Remap(map);
  m_viewport.Remap(map);
  m_dragging = false;
}

}  // namespace Engine
