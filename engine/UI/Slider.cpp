#include "engine/UI/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/GameObject.h"
#include "engine/UI/RectTransform.h"

namespace Engine {

float Slider::ClampValue(float v) const {
  if (std::isnan(v)) v = m_minValue;
  float lo = std::min(m_minValue, m_maxValue), hi = std::max(m_minValue, m_maxValue);
  v = Mathf::Clamp(v, lo, hi);
  if (m_wholeNumbers) v = std::round(v);
  return v;
}

void Slider::Set(float v, bool notify) {
  v = ClampValue(v);
  if (v == m_value) {
    UpdateVisuals();
    return;
  }
  m_value = v;
  UpdateVisuals();
  if (notify) m_onValueChanged.Invoke(m_value);
}

void Slider::SetMinValue(float v) {
  m_minValue = v;
  Set(m_value, true);
}
void Slider::SetMaxValue(float v) {
  m_maxValue = v;
  Set(m_value, true);
}
void Slider::SetWholeNumbers(bool on) {
  m_wholeNumbers = on;
  Set(m_value, true);
}

float Slider::NormalizedValue() const {
  if (m_maxValue == m_minValue) return 0;
  return Mathf::Clamp01((m_value - m_minValue) / (m_maxValue - m_minValue));
}

void Slider::SetNormalizedValue(float n) {
  SetValue(Mathf::LerpUnclamped(m_minValue, m_maxValue, Mathf::Clamp01(n)));
}

void Slider::SetDirection(Direction d) {
  m_direction = d;
  UpdateVisuals();
}
void Slider::SetFillRect(RectTransform* rect) {
  m_fillRect = rect;
  UpdateVisuals();
}
void Slider::SetHandleRect(RectTransform* rect) {
  m_handleRect = rect;
  UpdateVisuals();
}

int Slider::Axis() const {
  return (m_direction == Direction::LeftToRight || m_direction == Direction::RightToLeft) ? 0 : 1;
}
bool Slider::Reversed() const {
  return m_direction == Direction::RightToLeft || m_direction == Direction::TopToBottom;
}

bool Slider::StepByArrow(Vector2 screen) {
  float along = Axis() == 0 ? screen.x : screen.y;
  if (along == 0) return false;
  float step = (m_maxValue - m_minValue) / 20;
  if (m_wholeNumbers) step = std::max(1.0f, std::round(step));
  bool up = (along > 0) != Reversed();
  SetValue(m_value + (up ? step : -step));
  return true;
}

void Slider::LateUpdate() {
  // A layout that places the handle or the fill anew (a screen's shape
  // changing) moves them off the value: they go back to it before drawing.
  float n = NormalizedValue();
  float at = Reversed() ? 1 - n : n;
  int axis = Axis();
  RectTransform* handle = m_handleRect.Get();
  RectTransform* fill = m_fillRect.Get();
  bool handleOff = handle && (axis == 0 ? handle->AnchorMin().x : handle->AnchorMin().y) != at;
  bool fillOff =
      fill && (Reversed() ? (axis == 0 ? fill->AnchorMin().x : fill->AnchorMin().y) != at
                          : (axis == 0 ? fill->AnchorMax().x : fill->AnchorMax().y) != at);
  if (handleOff || fillOff) UpdateVisuals();
}

void Slider::UpdateVisuals() {
  float n = NormalizedValue();
  int axis = Axis();
  if (RectTransform* fill = m_fillRect.Get()) {
    Vector2 min{0, 0}, max{1, 1};
    if (Reversed()) {
      (axis == 0 ? min.x : min.y) = 1 - n;
    } else {
      (axis == 0 ? max.x : max.y) = n;
    }
    fill->SetAnchors(min, max);
  }
  if (RectTransform* handle = m_handleRect.Get()) {
    float at = Reversed() ? 1 - n : n;
    Vector2 min{0, 0}, max{1, 1};
    (axis == 0 ? min.x : min.y) = at;
    (axis == 0 ? max.x : max.y) = at;
    handle->SetAnchors(min, max);
  }
}

void Slider::UpdateDrag(Vector2 screen) {
  // The rectangle the handle (or the fill) moves in, else the slider's own.
  RectTransform* area = nullptr;
  if (RectTransform* h = m_handleRect.Get()) area = dynamic_cast<RectTransform*>(h->Parent());
  if (!area)
    if (RectTransform* f = m_fillRect.Get()) area = dynamic_cast<RectTransform*>(f->Parent());
  if (!area) area = dynamic_cast<RectTransform*>(transform());
  if (!area) return;
  Vector2 local = area->ScreenToLocalPoint(screen);
  Rect r = area->GetRect();
  int axis = Axis();
  float size = axis == 0 ? r.width : r.height;
  if (size <= 0) return;
  float n = axis == 0 ? (local.x - r.x) / size : (local.y - r.y) / size;
  n = Mathf::Clamp01(n);
  SetNormalizedValue(Reversed() ? 1 - n : n);
}

void Slider::OnPointerDown(PointerEventData& data) {
  Selectable::OnPointerDown(data);
  if (IsInteractable()) UpdateDrag(data.position);
}

void Slider::OnDrag(PointerEventData& data) {
  if (IsActiveAndEnabled() && IsInteractable()) UpdateDrag(data.position);
}

void Slider::OnInitializePotentialDrag(PointerEventData& data) {
  data.useDragThreshold = false;
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  UpdateVisuals();
}

void Slider::RemapReferences(const CloneMap& map) {
  Selectable::RemapReferences(map);
  m_fillRect.Remap(map);
  m_handleRect.Remap(map);
}

}  // namespace Engine
