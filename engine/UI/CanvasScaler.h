#pragma once
// How a canvas scales its elements to the screen: at a constant factor, or so
// that a layout made for a reference resolution fills any screen. With
// ScaleWithScreenSize the factor blends the width ratio (match 0) and the height
// ratio (match 1) geometrically, so a half-way match on a screen twice as wide
// and as high as the reference still scales by 2.

#include "engine/Core/Component.h"
#include "engine/Math/Math.h"

namespace Engine {

class CanvasScaler : public Component {
  JUROS_COMPONENT(CanvasScaler)
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

  ScaleMode UiScaleMode() const { return m_mode; }
  void SetUiScaleMode(ScaleMode mode) { m_mode = mode; }
  float ScaleFactor() const { return m_scaleFactor; }
  // ConstantPixelSize: the factor itself (must be positive).
  void SetScaleFactor(float factor);
  Vector2 ReferenceResolution() const { return m_reference; }
  // Both sides must be positive.
  void SetReferenceResolution(Vector2 resolution);
  float MatchWidthOrHeight() const { return m_match; }
  void SetMatchWidthOrHeight(float match) { m_match = Mathf::Clamp01(match); }

  // The factor for a screen of `screen` pixels (1 for an empty screen).
  float ComputeScale(Vector2 screen) const;

 private:
  ScaleMode m_mode = ScaleMode::ConstantPixelSize;
  float m_scaleFactor = 1;
  Vector2 m_reference{800, 600};
  float m_match = 0;
};

}  // namespace Engine
