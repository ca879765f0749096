#pragma once
// A collider over a tile-map layer: every non-empty cell is solid (or part of
// the trigger), each cell a full square of the grid. Neighbouring cells are
// merged into few boxes. The layer gives its cells with SetTiles (again after
// its tiles change).

#include <vector>

#include "engine/Physics/Collider2D.h"

namespace Engine {

class TilemapCollider2D : public Collider2D {
  JUROS_COMPONENT(TilemapCollider2D)

 public:
  // `cells` are the non-empty cells; cell (x, y) covers `origin` + (x, y) *
  // `cellSize` up to the next cell, in the object's own coordinates.
  void SetTiles(std::vector<Vector2Int> cells, Vector2 cellSize = {1, 1}, Vector2 origin = {});
  const std::vector<Vector2Int>& Cells() const { return m_cells; }
  Vector2 CellSize() const { return m_cellSize; }
  Vector2 Origin() const { return m_origin; }
  // Physics shapes the cells were merged into (0 before the collider exists).
  std::size_t ShapeCount() const;

 protected:
  ColliderId CreateShape(PhysicsWorld2D& world, BodyId body, Vector2 center, float angle,
                         Vector2 scale, const ColliderDef2D& def) override;

 private:
  std::vector<Vector2Int> m_cells;
  Vector2 m_cellSize{1, 1};
  Vector2 m_origin;
};

}  // namespace Engine
