#pragma once
// A value between a minimum and a maximum (whole numbers only, if asked),
// picked by pressing or dragging along the slider. The fill rectangle stretches
// from the start to the value and the handle sits at the value; listeners hear
// every change.

#include "engine/Core/CallbackList.h"
#include "engine/Core/Ref.h"
#include "engine/UI/Selectable.h"

namespace Engine {

class RectTransform;

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
  JUROS_COMPONENT(Slider)
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  float MinValue() const { return m_minValue; }
  void SetMinValue(float v);
  float MaxValue() const { return m_maxValue; }
  void SetMaxValue(float v);
  bool WholeNumbers() const { return m_wholeNumbers; }
  void SetWholeNumbers(bool on);
  float Value() const { return m_value; }
  // Clamped to the range and rounded when whole numbers are on; listeners are
  // called when the value changes.
  void SetValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  // 0 at the minimum, 1 at the maximum (0 for an empty range).
  float NormalizedValue() const;
  void SetNormalizedValue(float n);
  CallbackList<void(float)>& OnValueChanged() { return m_onValueChanged; }
  // An arrow key on the focused slider: `screen` is the arrow's direction on
  // the screen (x right, y up). Along the slider's axis it moves the value a
  // twentieth of the range (a whole number at least, when whole numbers are
  // on) towards that end and returns true; across the axis it does nothing and
  // returns false, so that the arrow can move the focus instead.
  bool StepByArrow(Vector2 screen);

  Direction GetDirection() const { return m_direction; }
  void SetDirection(Direction d);
  RectTransform* FillRect() const { return m_fillRect.Get(); }
  void SetFillRect(RectTransform* rect);
  RectTransform* HandleRect() const { return m_handleRect.Get(); }
  void SetHandleRect(RectTransform* rect);

  void OnPointerDown(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnInitializePotentialDrag(PointerEventData& data) override;
  void OnEnable() override;
  void LateUpdate() override;
  void RemapReferences(const CloneMap& map) override;

 private:
  void Set(float v, bool notify);
  float ClampValue(float v) const;
  void UpdateVisuals();
  void UpdateDrag(Vector2 screen);
  int Axis() const;
  bool Reversed() const;

  float m_minValue = 0;
  float m_maxValue = 1;
  bool m_wholeNumbers = false;
  float m_value = 0;
  Direction m_direction = Direction::LeftToRight;
  Ref<RectTransform> m_fillRect;
  Ref<RectTransform> m_handleRect;
  CallbackList<void(float)> m_onValueChanged;
};

}  // namespace Engine
