#pragma once
// One shape of the world grid's debug preview, in world units: the outline of a
// rectangle or a filled square, with its centre, size and colour. A renderer draws
// the list in order, later shapes over earlier ones.

#include "engine/Math/Math.h"

namespace RPG::GameWorld {

struct GridPreviewShape {
  enum class Kind { Outline, Filled };

  Kind kind = Kind::Filled;
  Engine::Vector3 center;
  Engine::Vector2 size;
  Engine::Color color;

  bool operator==(const GridPreviewShape&) const = default;
};

}  // namespace RPG::GameWorld
