#pragma once
// A see-through cut in a dark overlay: a rectangle, or the ellipse inside it.

#include "engine/Math/Math.h"

namespace Engine {

struct OverlayHole {
  Rect rect;  // screen pixels, top-left origin
  bool ellipse = false;
};

}  // namespace Engine
