#pragma once
// Base of the UI elements that draw: a colour, whether the element catches
// pointer events (raycast target), and two multipliers that controls set
// without touching the colour: the tint of a button's state and the fade of a
// toggle's check mark.

#include "engine/Core/Component.h"
#include "engine/Math/Math.h"
#include "engine/UI/UIDrawContext.h"

namespace Engine {

class Canvas;
class RectTransform;
class RenderServer;

class Graphic : public Component {
 public:
  Color GetColor() const { return m_color; }
  void SetColor(Color color) { m_color = color; }
  bool RaycastTarget() const { return m_raycastTarget; }
  void SetRaycastTarget(bool on) { m_raycastTarget = on; }

  Color Tint() const { return m_tint; }
  void SetTint(Color tint) { m_tint = tint; }
  float FadeAlpha() const { return m_fadeAlpha; }
  void SetFadeAlpha(float alpha) { m_fadeAlpha = Mathf::Clamp01(alpha); }

  RectTransform* rectTransform() const;
  // The nearest canvas above (or on) this element.
  Canvas* GetCanvas() const;

  // The colour drawn: colour, tint, fade and the groups' alpha together.
  Color DrawColor(float groupAlpha) const;

  // The element's rectangle on the screen (y up) ignoring rotation, and its
  // turn in degrees about the pivot.
  Rect DrawRect(float* rotation = nullptr) const;

  // Adds this frame's draw items.
  virtual void Submit(RenderServer& server, const UIDrawContext& context) = 0;
  // Whether a screen point (y up) hits the element; the rectangle by default.
  virtual bool Raycast(Vector2 screen);

 private:
  Color m_color = Color::White();
  bool m_raycastTarget = true;
  Color m_tint = Color::White();
  float m_fadeAlpha = 1;
};

}  // namespace Engine
