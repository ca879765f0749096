#pragma once
// How a canvas scales its elements to the screen: at a constant factor, or so
// that a layout made for a reference resolution fills any screen. With
// ScaleWithScreenSize the factor blends the width ratio (match 0) and the height
// ratio (match 1) geometrically, so a half-way match on a screen twice as wide
// and as high as the reference still scales by 2.
//
// A compact layout for phones: on a touch screen whose shorter side is under
// `belowPoints` points (CSS pixels), the factor makes that side `shortSide`
// units long instead, or longer where the screen is squarer than the layout
// allows (the long side at least `minLongSide` units: a tablet), and a unit at
// least `minPointsPerUnit` points (the side is then shorter on the smallest
// phones), so that a control of a given number of units keeps a finger's size
// however the device is held (the screens lay themselves out for it).

#include "engine/Core/Component.h"
#include "engine/Core/LayoutInputs.h"
#include "engine/Math/Math.h"

namespace Engine {

class CanvasScaler : public Component {
  JUROS_COMPONENT(CanvasScaler)
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

  ScaleMode UiScaleMode() const { return m_mode; }
  void SetUiScaleMode(ScaleMode mode) {
    m_mode = mode;
    LayoutInputs::Changed();  // the canvas's size and scale follow
  }
  float ScaleFactor() const { return m_scaleFactor; }
  // ConstantPixelSize: the factor itself (must be positive).
  void SetScaleFactor(float factor);
  Vector2 ReferenceResolution() const { return m_reference; }
  // Both sides must be positive.
  void SetReferenceResolution(Vector2 resolution);
  float MatchWidthOrHeight() const { return m_match; }
  void SetMatchWidthOrHeight(float match) {
    m_match = Mathf::Clamp01(match);
    LayoutInputs::Changed();
  }

  // The factor for a screen of `screen` pixels (1 for an empty screen).
  float ComputeScale(Vector2 screen) const;
  // The same on a screen of `pixelRatio` pixels to the point, touched or not.
  float ComputeScale(Vector2 screen, float pixelRatio, bool touch) const;

  // Sizes positive; a shortSide of 0 turns the compact layout off (the default).
  void SetCompactLayout(float shortSide, float belowPoints, float minPointsPerUnit = 0,
                        float minLongSide = 0);
  float CompactShortSide() const { return m_compactShortSide; }
  // Whether such a screen gets the compact layout.
  bool IsCompact(Vector2 screen, float pixelRatio, bool touch) const;

 private:
  ScaleMode m_mode = ScaleMode::ConstantPixelSize;
  float m_scaleFactor = 1;
  Vector2 m_reference{800, 600};
  float m_match = 0;
  float m_compactShortSide = 0;
  float m_compactBelowPoints = 0;
  float m_compactMinPointsPerUnit = 0;
  float m_compactMinLongSide = 0;
};

}  // namespace Engine
