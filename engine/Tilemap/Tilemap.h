#pragma once
// One tile map layer: a tile (a picture) per non-empty cell of the grid above
// it. The layer's object is a child of the object holding the Grid; cells are
// placed with the grid's cell size through the layer's own transform.
//
// Cells are kept in row order (z, then y, then x), so walking them for drawing
// or for building colliders is deterministic and allocates nothing.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Math/Math.h"
#include "engine/Tilemap/BoundsInt.h"
#include "engine/Tilemap/Tile.h"

namespace Engine {

class Grid;

struct CellOrder {
  bool operator()(const Vector3Int& a, const Vector3Int& b) const {
    if (a.z != b.z) return a.z < b.z;
    if (a.y != b.y) return a.y < b.y;
    return a.x < b.x;
  }
};

class Tilemap : public Component {
  JUROS_COMPONENT(Tilemap)
 public:
  using CellMap = std::map<Vector3Int, std::shared_ptr<const Tile>, CellOrder>;

  // Puts `tile` at `cell`; null empties the cell.
  void SetTile(Vector3Int cell, std::shared_ptr<const Tile> tile);
  // A new tile showing `sprite` (null empties the cell).
  void SetTile(Vector3Int cell, std::shared_ptr<const Sprite> sprite);
  const Tile* GetTile(Vector3Int cell) const;
  const Sprite* GetSprite(Vector3Int cell) const;
  bool HasTile(Vector3Int cell) const { return m_tiles.count(cell) != 0; }
  void ClearAllTiles();

  // Number of non-empty cells.
  int TileCount() const { return static_cast<int>(m_tiles.size()); }
  // The smallest box holding every non-empty cell; empty (size 0) when none is.
  BoundsInt CellBounds() const;
  const CellMap& Tiles() const { return m_tiles; }
  // The non-empty cells as (x, y), in row order (for a 2D tile-map collider).
  std::vector<Vector2Int> Cells2D() const;
  // Goes up by one with every change of the cells, so dependants can tell when
  // to rebuild.
  std::uint64_t Version() const { return m_version; }

  Color GetColor() const { return m_color; }
  void SetColor(Color color) { m_color = color; }

  // The grid above this layer (on this object or a parent), or null.
  Grid* LayoutGrid() const;
  // Cell size from the layout grid, (1, 1, 0) without one.
  Vector3 CellSize() const;
  // The cell's lower-left corner and middle in the world, through this layer's transform.
  Vector3 CellToWorld(Vector3Int cell) const;
  Vector3 GetCellCenterWorld(Vector3Int cell) const;
  Vector3Int WorldToCell(Vector3 world) const;

 private:
  CellMap m_tiles;
  Color m_color = Color::White();
  std::uint64_t m_version = 0;
};

}  // namespace Engine
