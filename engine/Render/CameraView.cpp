/*
 * Converts between world units, y up, and output pixels, y down, for one camera. Both directions
 * share the scale from PixelsPerUnit and mirror each other: going to pixels subtracts the
 * position, undoes the turn and scales, while going back unscales, turns and adds the position.
 */
#include "engine/Render/CameraView.h"

#include <cmath>

namespace Engine {

float CameraView::PixelsPerUnit(float screenHeight) const {
  // A size of zero or less would put the whole world in one point; draw nothing
  // sensible rather than divide by zero.
  if (!(orthographicSize > 0)) return 0.0f;
  // Size 5 on an output 600 pixels high gives 600 / 10 = 60 pixels per unit.
  return screenHeight / (2.0f * orthographicSize);
}

Vector2 CameraView::WorldToPixel(Vector2 world, float screenWidth, float screenHeight) const {
  Vector2 d = world - position;
  if (rotation != 0) {
    float a = -rotation * Mathf::Deg2Rad;
    float c = std::cos(a), s = std::sin(a);
    d = {d.x * c - d.y * s, d.x * s + d.y * c};
  }
  float ppu = PixelsPerUnit(screenHeight);
  return {screenWidth * 0.5f + d.x * ppu, screenHeight * 0.5f - d.y * ppu};
}

Vector2 CameraView::PixelToWorld(Vector2 pixel, float screenWidth, float screenHeight) const {
  float ppu = PixelsPerUnit(screenHeight);
  // Without a scale there is no inverse, so the camera's own position is the answer.
  if (ppu == 0) return position;
  Vector2 d = {(pixel.x - screenWidth * 0.5f) / ppu, (screenHeight * 0.5f - pixel.y) / ppu};
  if (rotation != 0) {
    float a = rotation * Mathf::Deg2Rad;
    float c = std::cos(a), s = std::sin(a);
    d = {d.x * c - d.y * s, d.x * s + d.y * c};
  }
  return position + d;
}

Vector2 CameraView::HalfExtents(float screenWidth, float screenHeight) const {
  if (!(screenHeight > 0)) return {};
  return {orthographicSize * screenWidth / screenHeight, orthographicSize};
}

}  // namespace Engine
