#pragma once
// Turns the solid cells of a tile layer into few axis-aligned boxes, so a maze
// of thousands of cells becomes tens of physics shapes. Cells are first joined
// into horizontal runs per row; runs with the same columns in consecutive rows
// are then stacked into one box. Not the minimum cover, but close for walls and
// corridors, and it needs no grid, so sparse or far-apart cells cost nothing.

#include <vector>

#include "engine/Math/Math.h"

namespace Engine {

struct TileBox {
  int x = 0, y = 0;  // lowest cell
  int width = 0, height = 0;
  bool operator==(const TileBox&) const = default;
};

class TileBoxMerger {
 public:
  // Boxes ordered by their lowest row, then column. Every cell is covered by
  // exactly one box and no box covers an empty cell.
  static std::vector<TileBox> Merge(std::vector<Vector2Int> cells);
};

}  // namespace Engine
