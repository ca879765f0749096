#include "engine/UI/CanvasScaler.h"

#include <cmath>
#include <stdexcept>

namespace Engine {

void CanvasScaler::SetScaleFactor(float factor) {
  if (!(factor > 0)) throw std::invalid_argument("CanvasScaler: the scale factor must be positive");
  m_scaleFactor = factor;
}

void CanvasScaler::SetReferenceResolution(Vector2 resolution) {
  if (!(resolution.x > 0 && resolution.y > 0))
    throw std::invalid_argument("CanvasScaler: the reference resolution must be positive");
  m_reference = resolution;
}

float CanvasScaler::ComputeScale(Vector2 screen) const {
  if (m_mode == ScaleMode::ConstantPixelSize) return m_scaleFactor;
  if (!(screen.x > 0 && screen.y > 0)) return 1;
  float logWidth = std::log2(screen.x / m_reference.x);
  float logHeight = std::log2(screen.y / m_reference.y);
  return std::exp2(logWidth + (logHeight - logWidth) * m_match);
}

}  // namespace Engine
