#include "engine/Tilemap/Grid.h"

#include <cmath>
#include <stdexcept>

#include "engine/Core/Transform.h"

namespace Engine {
namespace {
int FloorToCell(float coordinate, float size) {
  if (size == 0) return 0;
  return static_cast<int>(std::floor(coordinate / size));
}
}  // namespace

void Grid::SetCellSize(Vector3 cellSize) {
  if (!(cellSize.x > 0) || !(cellSize.y > 0) || !(cellSize.z >= 0) || !std::isfinite(cellSize.x) ||
      !std::isfinite(cellSize.y) || !std::isfinite(cellSize.z)) {
    throw std::invalid_argument("Grid cell size needs positive x and y and a z of 0 or more");
  }
  m_cellSize = cellSize;
}

Vector3 Grid::CellToLocal(Vector3Int cell) const {
  return {static_cast<float>(cell.x) * m_cellSize.x, static_cast<float>(cell.y) * m_cellSize.y,
          static_cast<float>(cell.z) * m_cellSize.z};
}

Vector3 Grid::CellToWorld(Vector3Int cell) const {
  Vector3 local = CellToLocal(cell);
  return transform() ? transform()->TransformPoint(local) : local;
}

Vector3 Grid::GetCellCenterWorld(Vector3Int cell) const {
  Vector3 local =
      CellToLocal(cell) + Vector3{m_cellSize.x * 0.5f, m_cellSize.y * 0.5f, m_cellSize.z * 0.5f};
  return transform() ? transform()->TransformPoint(local) : local;
}

Vector3Int Grid::LocalToCell(Vector3 local) const {
  return {FloorToCell(local.x, m_cellSize.x), FloorToCell(local.y, m_cellSize.y),
          FloorToCell(local.z, m_cellSize.z)};
}

Vector3Int Grid::WorldToCell(Vector3 world) const {
  return LocalToCell(transform() ? transform()->InverseTransformPoint(world) : world);
}

}  // namespace Engine
