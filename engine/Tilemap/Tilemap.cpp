#include "engine/Tilemap/Tilemap.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "engine/Tilemap/Grid.h"

namespace Engine {

void Tilemap::SetTile(Vector3Int cell, std::shared_ptr<const Tile> tile) {
  if (tile) {
    m_tiles[cell] = std::move(tile);
  } else if (m_tiles.erase(cell) == 0) {
    return;
  }
  ++m_version;
}

void Tilemap::SetTile(Vector3Int cell, std::shared_ptr<const Sprite> sprite) {
  SetTile(cell, sprite ? std::make_shared<const Tile>(std::move(sprite)) : nullptr);
}

const Tile* Tilemap::GetTile(Vector3Int cell) const {
  auto it = m_tiles.find(cell);
  return it == m_tiles.end() ? nullptr : it->second.get();
}

const Sprite* Tilemap::GetSprite(Vector3Int cell) const {
  const Tile* tile = GetTile(cell);
  return tile ? tile->GetSprite() : nullptr;
}

void Tilemap::ClearAllTiles() {
  if (m_tiles.empty()) return;
  m_tiles.clear();
  ++m_version;
}

BoundsInt Tilemap::CellBounds() const {
  if (m_tiles.empty()) return {};
  Vector3Int lo = m_tiles.begin()->first;
  Vector3Int hi = lo;
  for (const auto& [cell, tile] : m_tiles) {
    lo = {std::min(lo.x, cell.x), std::min(lo.y, cell.y), std::min(lo.z, cell.z)};
    hi = {std::max(hi.x, cell.x), std::max(hi.y, cell.y), std::max(hi.z, cell.z)};
  }
  return {lo, Vector3Int{hi.x - lo.x + 1, hi.y - lo.y + 1, hi.z - lo.z + 1}};
}

std::vector<Vector2Int> Tilemap::Cells2D() const {
  std::vector<Vector2Int> cells;
  cells.reserve(m_tiles.size());
  for (const auto& [cell, tile] : m_tiles) cells.push_back({cell.x, cell.y});
  return cells;
}

Grid* Tilemap::LayoutGrid() const {
  return gameObject() ? gameObject()->GetComponentInParent<Grid>() : nullptr;
}

Vector3 Tilemap::CellSize() const {
  Grid* grid = LayoutGrid();
  return grid ? grid->CellSize() : Vector3{1, 1, 0};
}

Vector3 Tilemap::CellToWorld(Vector3Int cell) const {
  Vector3 size = CellSize();
  Vector3 local{static_cast<float>(cell.x) * size.x, static_cast<float>(cell.y) * size.y,
                static_cast<float>(cell.z) * size.z};
  return transform() ? transform()->TransformPoint(local) : local;
}

Vector3 Tilemap::GetCellCenterWorld(Vector3Int cell) const {
  Vector3 size = CellSize();
  Vector3 local{(static_cast<float>(cell.x) + 0.5f) * size.x,
                (static_cast<float>(cell.y) + 0.5f) * size.y, static_cast<float>(cell.z) * size.z};
  return transform() ? transform()->TransformPoint(local) : local;
}

Vector3Int Tilemap::WorldToCell(Vector3 world) const {
  Vector3 size = CellSize();
  Vector3 local = transform() ? transform()->InverseTransformPoint(world) : world;
  auto floorTo = [](float v, float s) { return s == 0 ? 0 : static_cast<int>(std::floor(v / s)); };
  return {floorTo(local.x, size.x), floorTo(local.y, size.y), floorTo(local.z, size.z)};
}

}  // namespace Engine
