#pragma once
// What an orthographic 2D camera needs to draw: where it looks, how much of the
// world it shows (orthographic size = half the visible height in world units),
// its turn about the view axis and the colour behind everything.
//
// Pixel coordinates here are the render server's: origin at the top-left corner
// of the output, x to the right, y downwards. World y points up.

#include "engine/Math/Math.h"

namespace Engine {

struct CameraView {
  Vector2 position;
  float orthographicSize = 5.0f;
  float rotation = 0.0f;  // degrees, counter-clockwise
  Color background = Color(0.19f, 0.3f, 0.47f, 1.0f);

  // Screen pixels per world unit on an output `screenHeight` pixels high.
  float PixelsPerUnit(float screenHeight) const;
  Vector2 WorldToPixel(Vector2 world, float screenWidth, float screenHeight) const;
  Vector2 PixelToWorld(Vector2 pixel, float screenWidth, float screenHeight) const;
  // The visible world rectangle's half extents (ignores rotation).
  Vector2 HalfExtents(float screenWidth, float screenHeight) const;
};

}  // namespace Engine
