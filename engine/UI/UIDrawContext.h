#pragma once
// What a UI element needs from its surroundings to draw itself this frame.

#include "engine/Math/Math.h"

namespace Engine {

struct UIDrawContext {
  int order = 0;      // the canvas's sorting order
  float alpha = 1;    // canvas groups above, multiplied
  bool clip = false;  // inside a rectangle mask
  Rect clipRect;      // the mask, screen pixels with y up
  float screenHeight = 0;
  float scale = 1;  // screen pixels per canvas unit

  // A y-up screen rectangle in the render server's top-left pixels.
  Rect ToServer(const Rect& r) const { return {r.x, screenHeight - r.YMax(), r.width, r.height}; }
};

}  // namespace Engine
