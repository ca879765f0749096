#pragma once
// A grid of square cells laid out in the world plane around a transform, which is
// the grid's centre. The grid maps world positions to cells and holds one cell
// object per slot; subclasses decide what a cell is by overriding InitGridCel and
// fill the grid by calling StartGrid from their constructor.
//
// Coordinates: world x grows to the right and y upwards. Column 0 is the leftmost
// column, row 0 the top row; rows grow downwards in the world. "Local" positions
// measure from the grid's top-left corner, x to the right and y downwards.
//
// The centre is read from the transform at every conversion, so the grid follows
// it when it moves. With no transform (or once it is destroyed) the grid is centred
// on the world origin.

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/Core/Ref.h"
#include "engine/Core/Transform.h"
#include "engine/Math/Math.h"
#include "framework/Lib/DataStructures/Array2D.h"

namespace Lib::Grids {

template <class T>
class SquareGrid {
 public:
  using Cells = Lib::DataStructures::Array2D<std::unique_ptr<T>>;

  virtual ~SquareGrid() = default;
  SquareGrid(const SquareGrid&) = delete;
  SquareGrid& operator=(const SquareGrid&) = delete;

  // The top-left corner in world space.
  Engine::Vector3 GridOrigin() const {
    const Engine::Vector3 c = Center();
    return {c.x - static_cast<float>(m_gridSize.x) * m_celSize / 2,
            c.y + static_cast<float>(m_gridSize.y) * m_celSize / 2, c.z};
  }
  Engine::Vector2Int GridSize() const { return m_gridSize; }
  float CelSize() const { return m_celSize; }
  const Cells& GridItems() const { return m_gridItems; }
  Cells& GridItems() { return m_gridItems; }
  void SetGridItems(Cells items) { m_gridItems = std::move(items); }
  Engine::Vector2 GridBounds() const {
    return {static_cast<float>(m_gridSize.x) * m_celSize,
            static_cast<float>(m_gridSize.y) * m_celSize};
  }
  // From a cell's top-left corner to its centre.
  Engine::Vector3 ToCenterOffset() const { return {m_celSize / 2, -m_celSize / 2, 0}; }
  int CelCount() const { return m_gridSize.x * m_gridSize.y; }

  // The transform whose position is the grid's centre (null when none or destroyed).
  Engine::Transform* GetTransform() const { return m_transform.Get(); }
  Engine::Vector3 Center() const {
    Engine::Transform* t = m_transform.Get();
    return t ? t->Position() : Engine::Vector3{};
  }

  // The cell at column x and row y, or null outside the grid or before StartGrid.
  T* CelAt(int x, int y) const {
    return m_gridItems.InRange(x, y) ? m_gridItems(x, y).get() : nullptr;
  }

  // The world-space centre of the cell at column x and row y.
  Engine::Vector3 CelCenter(int x, int y) const {
    return GridOrigin() + ToCenterOffset() +
           Engine::Vector3{m_celSize * static_cast<float>(x), -m_celSize * static_cast<float>(y),
                           0};
  }

  Engine::Vector3 WorldPosToLocal(Engine::Vector3 worldPos) const {
    const Engine::Vector3 o = GridOrigin();
    return {worldPos.x - o.x, -(worldPos.y - o.y), o.z};
  }

  // The cell that contains a local position, or null. Points exactly on the left
  // or top edge are outside, and so are points on the right and bottom edges.
  T* LocalPosToGrid(Engine::Vector3 localPos) const {
    const Engine::Vector2 bounds = GridBounds();
    // Written so that NaN coordinates fail every test and land outside.
    if (!(localPos.x > 0) || !(localPos.y > 0) || !(localPos.x < bounds.x) ||
        !(localPos.y < bounds.y)) {
      return nullptr;
    }
    // Float rounding of a point just inside the far edge can give the count
    // itself; such a point still belongs to the last column or row.
    const int column = std::min(static_cast<int>(localPos.x / m_celSize), m_gridSize.x - 1);
    const int row = std::min(static_cast<int>(localPos.y / m_celSize), m_gridSize.y - 1);
    return CelAt(column, row);
  }

  T* WorldPosToGrid(Engine::Vector3 worldPos) const {
    return LocalPosToGrid(WorldPosToLocal(worldPos));
  }

 protected:
  SquareGrid(Engine::Vector2Int gridSize, float celSize, Engine::Transform* transform)
      : m_gridSize(gridSize), m_celSize(celSize), m_transform(transform) {
    if (gridSize.x < 0 || gridSize.y < 0) {
      throw std::invalid_argument("SquareGrid size must not be negative, got (" +
                                  std::to_string(gridSize.x) + ", " + std::to_string(gridSize.y) +
                                  ")");
    }
    if (!(celSize > 0) || !std::isfinite(celSize)) {
      throw std::invalid_argument("SquareGrid cell size must be a positive number, got " +
                                  std::to_string(celSize));
    }
  }

  // Creates the cells, row by row and left to right within a row.
  void StartGrid() {
    Cells items(m_gridSize.x, m_gridSize.y);
    for (int y = 0; y < m_gridSize.y; ++y) {
      for (int x = 0; x < m_gridSize.x; ++x) items(x, y) = InitGridCel(x, y);
    }
    m_gridItems = std::move(items);
  }

  // The cell object for column x and row y; the base grid has none.
  virtual std::unique_ptr<T> InitGridCel(int x, int y) {
    (void)x;
    (void)y;
    return nullptr;
  }

 private:
  Engine::Vector2Int m_gridSize;
  float m_celSize;
  Cells m_gridItems;
  Engine::Ref<Engine::Transform> m_transform;
};

}  // namespace Lib::Grids
