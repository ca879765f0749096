#pragma once
// A square grid of path cells for A* searches: every slot holds a free GridCel
// placed at its cell's centre.

#include <memory>

#include "framework/Lib/Grids/IPath.h"
#include "framework/Lib/Grids/SquareGrid.h"

namespace RPG::GameWorld {

class WorldGrid final : public Lib::Grids::SquareGrid<Lib::Grids::IPath> {
 public:
  WorldGrid(Engine::Vector2Int gridSize, float celSize, Engine::Transform* transform);

 protected:
  std::unique_ptr<Lib::Grids::IPath> InitGridCel(int x, int y) override;
};

}  // namespace RPG::GameWorld
