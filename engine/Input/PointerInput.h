#pragma once
// One raw pointer event of a frame (mouse button, touch or wheel), in screen
// pixels from the bottom-left corner with y up. The UI event system turns these
// into pointer-down, up, click and drag calls on the widgets.

#include <cstdint>

#include "engine/Math/Math.h"

namespace Engine {

// The mouse's left button is pointer -1; touches are 0, 1, 2, ... in the order
// the fingers went down.
constexpr int kMousePointerId = -1;

struct PointerInput {
  enum class Kind : std::uint8_t { Down, Move, Up, Scroll };
  Kind kind = Kind::Move;
  int pointerId = kMousePointerId;
  Vector2 position;
  Vector2 scroll;  // Kind::Scroll: wheel steps, y positive away from the user
};

}  // namespace Engine
