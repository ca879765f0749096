#pragma once
// A view onto content larger than itself: dragging (or the mouse wheel) moves
// the content inside the viewport, horizontally and/or vertically. Clamped
// movement keeps the content's edges from entering the view; content smaller
// than the view stays where its pivot puts it. The normalised position is 0..1
// per axis (0 shows the left or bottom end, 1 the right or top end).
//
// The viewport (by default the scroll view's own rectangle) usually carries a
// RectMask2D so that content outside it is hidden; the content should be a
// child of the viewport.

#include "engine/Core/CallbackList.h"
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/UI/EventHandlers.h"

namespace Engine {

class RectTransform;

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
  JUROS_COMPONENT(ScrollRect)
 public:
  enum class MovementType { Unrestricted, Clamped };

  RectTransform* Content() const { return m_content.Get(); }
  void SetContent(RectTransform* content);
  // The viewport, or the scroll view's own rectangle when none is set.
  RectTransform* Viewport() const;
  void SetViewport(RectTransform* viewport);
  bool Horizontal() const { return m_horizontal; }
  void SetHorizontal(bool on) { m_horizontal = on; }
  bool Vertical() const { return m_vertical; }
  void SetVertical(bool on) { m_vertical = on; }
  MovementType GetMovementType() const { return m_movementType; }
  void SetMovementType(MovementType type) { m_movementType = type; }
  // Pixels the content moves per wheel step.
  float ScrollSensitivity() const { return m_scrollSensitivity; }
  void SetScrollSensitivity(float pixels) { m_scrollSensitivity = pixels; }

  Vector2 NormalizedPosition();
  void SetNormalizedPosition(Vector2 position);
  float HorizontalNormalizedPosition() { return NormalizedPosition().x; }
  void SetHorizontalNormalizedPosition(float value);
  float VerticalNormalizedPosition() { return NormalizedPosition().y; }
  void SetVerticalNormalizedPosition(float value);
  CallbackList<void(Vector2)>& OnValueChanged() { return m_onValueChanged; }
  bool Dragging() const { return m_dragging; }

  void OnInitializePotentialDrag(PointerEventData& data) override;
  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;
  void OnScroll(PointerEventData& data) override;
  void LateUpdate() override;
  void OnDisable() override;
  void RemapReferences(const CloneMap& map) override;

 private:
  void Bounds(Rect& view, Rect& content) const;
  // How far the content must move (screen pixels) to respect the clamp after
  // moving it by `delta`.
  Vector2 ClampOffset(Vector2 delta) const;
  // Moves the content by a screen-pixel delta.
  void MoveContent(Vector2 screenDelta);
  void SetAxisNormalized(int axis, float value);

  Ref<RectTransform> m_content;
  Ref<RectTransform> m_viewport;
  bool m_horizontal = true;
  bool m_vertical = true;
  MovementType m_movementType = MovementType::Clamped;
  float m_scrollSensitivity = 40;
  bool m_dragging = false;
  Vector2 m_pointerStart;
  Vector2 m_contentStart;
  Vector2 m_lastNormalized{-1, -1};
  CallbackList<void(Vector2)> m_onValueChanged;
};

}  // namespace Engine
