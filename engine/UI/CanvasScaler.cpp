#include "engine/UI/CanvasScaler.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Engine {

void CanvasScaler::SetScaleFactor(float factor) {
  if (!(factor > 0)) throw std::invalid_argument("CanvasScaler: the scale factor must be positive");
  m_scaleFactor = factor;
  LayoutInputs::Changed();
}

void CanvasScaler::SetReferenceResolution(Vector2 resolution) {
  if (!(resolution.x > 0 && resolution.y > 0))
    throw std::invalid_argument("CanvasScaler: the reference resolution must be positive");
  m_reference = resolution;
  LayoutInputs::Changed();
}

float CanvasScaler::ComputeScale(Vector2 screen) const {
  if (m_mode == ScaleMode::ConstantPixelSize) return m_scaleFactor;
  if (!(screen.x > 0 && screen.y > 0)) return 1;
  float logWidth = std::log2(screen.x / m_reference.x);
  float logHeight = std::log2(screen.y / m_reference.y);
  return std::exp2(logWidth + (logHeight - logWidth) * m_match);
}

void CanvasScaler::SetCompactLayout(float shortSide, float belowPoints, float minPointsPerUnit,
                                    float minLongSide) {
  if (!(shortSide >= 0) || (shortSide > 0 && !(belowPoints > 0)) || !(minPointsPerUnit >= 0) ||
      !(minLongSide >= 0))
    throw std::invalid_argument("CanvasScaler: a compact layout needs positive sizes");
  m_compactShortSide = shortSide;
  m_compactBelowPoints = belowPoints;
  m_compactMinPointsPerUnit = minPointsPerUnit;
  m_compactMinLongSide = minLongSide;
  LayoutInputs::Changed();
}

bool CanvasScaler::IsCompact(Vector2 screen, float pixelRatio, bool touch) const {
  if (!touch || m_mode != ScaleMode::ScaleWithScreenSize || m_compactShortSide <= 0) return false;
  if (!(screen.x > 0 && screen.y > 0 && pixelRatio > 0)) return false;
  return std::min(screen.x, screen.y) / pixelRatio < m_compactBelowPoints;
}

float CanvasScaler::ComputeScale(Vector2 screen, float pixelRatio, bool touch) const {
  if (IsCompact(screen, pixelRatio, touch)) {
    const float shortPixels = std::min(screen.x, screen.y);
    const float aspect = std::max(screen.x, screen.y) / shortPixels;
    const float shortUnits = std::max(m_compactShortSide, m_compactMinLongSide / aspect);
    return std::max(shortPixels / shortUnits, pixelRatio * m_compactMinPointsPerUnit);
  }
  return ComputeScale(screen);
}

}  // namespace Engine
