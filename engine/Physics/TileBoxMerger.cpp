#include "engine/Physics/TileBoxMerger.h"

#include <algorithm>
#include <map>
#include <utility>

namespace Engine {

std::vector<TileBox> TileBoxMerger::Merge(std::vector<Vector2Int> cells) {
  std::sort(cells.begin(), cells.end(),
            [](Vector2Int a, Vector2Int b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
  cells.erase(std::unique(cells.begin(), cells.end()), cells.end());

  std::vector<TileBox> boxes;
  // Boxes whose top row is the previous row, by their column span: only those
  // can grow by a run of the current row.
  std::map<std::pair<int, int>, std::size_t> open, next;
  std::size_t i = 0;
  while (i < cells.size()) {
    const int y = cells[i].y;
    next.clear();
    while (i < cells.size() && cells[i].y == y) {
      const int x0 = cells[i].x;
      int x1 = x0;
      ++i;
      while (i < cells.size() && cells[i].y == y && cells[i].x == x1 + 1) {
        ++x1;
        ++i;
      }
      const auto key = std::make_pair(x0, x1);
      auto it = open.find(key);
      if (it != open.end() && boxes[it->second].y + boxes[it->second].height == y) {
        ++boxes[it->second].height;
        next.emplace(key, it->second);
      } else {
        boxes.push_back(TileBox{x0, y, x1 - x0 + 1, 1});
        next.emplace(key, boxes.size() - 1);
      }
    }
    std::swap(open, next);
  }
  return boxes;
}

}  // namespace Engine
