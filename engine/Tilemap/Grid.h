#pragma once
// A grid of equal cells that tile map layers (children of its object) use to
// place their cells. Cell (x, y, z) spans from its lower-left corner
// (x * cellSize.x, y * cellSize.y, z * cellSize.z) in the grid's own space to
// the next cell; world positions go through the grid object's transform.

#include "engine/Core/Component.h"
#include "engine/Math/Math.h"

namespace Engine {

class Grid : public Component {
  JUROS_COMPONENT(Grid)
 public:
  Grid() = default;
  explicit Grid(Vector3 cellSize) { SetCellSize(cellSize); }

  Vector3 CellSize() const { return m_cellSize; }
  // x and y must be positive and finite, z not negative (0: a flat grid).
  // Throws std::invalid_argument otherwise.
  void SetCellSize(Vector3 cellSize);

  // The cell's lower-left corner in the grid's own space and in the world.
  Vector3 CellToLocal(Vector3Int cell) const;
  Vector3 CellToWorld(Vector3Int cell) const;
  // The middle of the cell in the world (z stays at the cell's corner on a flat grid).
  Vector3 GetCellCenterWorld(Vector3Int cell) const;
  // The cell that holds the point (cells include their lower and left edges).
  Vector3Int LocalToCell(Vector3 local) const;
  Vector3Int WorldToCell(Vector3 world) const;

 private:
  Vector3 m_cellSize{1, 1, 0};
};

}  // namespace Engine
