#pragma once
// A square grid of path cells for A* searches: every slot holds a free GridCel
// placed at its cell's centre.

#include <memory>

#include "framework/Lib/Grids/IPath.h"
#include "framework/Lib/Grids/Pathfinding.h"
#include "framework/Lib/Grids/SquareGrid.h"
#include "framework/RPG/GameWorld/GridCelState.h"

namespace RPG::GameWorld {

class WorldGrid final : public Lib::Grids::SquareGrid<Lib::Grids::IPath> {
 public:
  WorldGrid(Engine::Vector2Int gridSize, float celSize, Engine::Transform* transform);

  // Whether a cell in `state` can be walked: all but NotWalkable and Occupied.
  static bool IsWalkable(GridCelState state) {
    return state != GridCelState::NotWalkable && state != GridCelState::Occupied;
  }
  // A test for Pathfinding::SetWalkable that keeps a search off the cells whose
  // state cannot be walked. Cells that are not GridCels can be walked.
  static Lib::Grids::Pathfinding::Walkable WalkableByState();

 protected:
  std::unique_ptr<Lib::Grids::IPath> InitGridCel(int x, int y) override;
};

}  // namespace RPG::GameWorld
