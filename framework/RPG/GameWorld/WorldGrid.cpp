/*
 * Fills the grid with free cells at construction and supplies the state test that a path search
 * can be given.
 */
#include "framework/RPG/GameWorld/WorldGrid.h"

#include "framework/RPG/GameWorld/GridCel.h"

namespace RPG::GameWorld {

WorldGrid::WorldGrid(Engine::Vector2Int gridSize, float celSize, Engine::Transform* transform)
    : SquareGrid(gridSize, celSize, transform) {
  // Called here because during the base constructor a virtual call could not yet reach InitGridCel
  // below.
  StartGrid();
}

std::unique_ptr<Lib::Grids::IPath> WorldGrid::InitGridCel(int x, int y) {
  return std::make_unique<GridCel>(GridCelState::Free, CelCenter(x, y), x, y);
}

Lib::Grids::Pathfinding::Walkable WorldGrid::WalkableByState() {
  return [](const Lib::Grids::IPath& cel) {
    const auto* gridCel = dynamic_cast<const GridCel*>(&cel);
    return gridCel == nullptr || IsWalkable(gridCel->celState);
  };
}

}  // namespace RPG::GameWorld
