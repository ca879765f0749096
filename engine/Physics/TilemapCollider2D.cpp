#include "engine/Physics/TilemapCollider2D.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/Physics/Physics2D.h"

namespace Engine {

void TilemapCollider2D::SetTiles(std::vector<Vector2Int> cells, Vector2 cellSize, Vector2 origin) {
  if (!std::isfinite(cellSize.x) || !std::isfinite(cellSize.y) || !(cellSize.x > 0) ||
      !(cellSize.y > 0))
    throw std::invalid_argument("tile map collider cell size must be finite and greater than 0");
  if (!std::isfinite(origin.x) || !std::isfinite(origin.y))
    throw std::invalid_argument("tile map collider origin must be finite");
  m_cells = std::move(cells);
  m_cellSize = cellSize;
  m_origin = origin;
  Rebuild();
}

std::size_t TilemapCollider2D::ShapeCount() const {
  return HasCollider() ? Physics2D::PhysicsWorld().ShapeCount(Collider()) : 0;
}

// Tile maps lie on their grid's axes: a turned layer is not supported, the angle is ignored.
ColliderId TilemapCollider2D::CreateShape(PhysicsWorld2D& world, BodyId body, Vector2 center, float,
                                          Vector2 scale, const ColliderDef2D& def) {
  TilemapShape2D shape;
  shape.cells = m_cells;
  shape.cellSize = {std::max(m_cellSize.x * scale.x, 1e-4f),
                    std::max(m_cellSize.y * scale.y, 1e-4f)};
  shape.origin = {center.x + m_origin.x * scale.x, center.y + m_origin.y * scale.y};
  return world.CreateTilemapCollider(body, shape, def);
}

}  // namespace Engine
