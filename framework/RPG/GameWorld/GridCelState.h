#pragma once
// What stands on a world-grid cell, as bit values. The preview shows it; a path
// search consults it only when given WorldGrid::WalkableByState.

#include <cstdint>

namespace RPG::GameWorld {

enum class GridCelState : std::int32_t {
  Free = 1,
  Occupied = 2,
  Walkable = 4,
  WalkablePlaced = 8,
  NotWalkable = 16,
};

}  // namespace RPG::GameWorld
