#pragma once
// The collider shapes, in the body's own coordinates (before the body's
// rotation). A tile-map shape makes every listed cell solid: cell (x, y) covers
// origin + (x * cellSize.x, y * cellSize.y) up to the next cell, y pointing up.

#include <vector>

#include "engine/Math/Math.h"

namespace Engine {

struct BoxShape2D {
  Vector2 size{1, 1};
  Vector2 offset{};
  float angle = 0;  // degrees
};

struct CircleShape2D {
  float radius = 0.5f;
  Vector2 offset{};
};

struct TilemapShape2D {
  std::vector<Vector2Int> cells{};  // non-empty cells; order and duplicates do not matter
  Vector2 cellSize{1, 1};
  Vector2 origin{};
};

}  // namespace Engine
