#pragma once
// A* search over a square grid of path cells, moving between edge-adjacent cells
// only. Every cell can be walked unless the caller gives a test of which cells
// may be entered (SetWalkable): the start cell always may. The step cost and the estimate to the
// target are both the Manhattan distance, so a found path is a shortest one and, among equal ones,
// the open set's order decides (lowest F cost, then lowest H cost, then the heap's structure, with
// neighbours entering left, above, below, right).
//
// The search state lives in the cells, so one grid serves one search at a time.
// The open set and closed set are kept between searches to spare allocations.

#include <array>
#include <functional>
#include <optional>
#include <queue>
#include <vector>

#include "engine/Math/Math.h"
#include "framework/Lib/DataStructures/Heap.h"
#include "framework/Lib/Grids/IGridEntity.h"
#include "framework/Lib/Grids/IPath.h"
#include "framework/Lib/Grids/SquareGrid.h"

namespace Lib::Grids {

class Pathfinding {
 public:
  using Path = std::queue<IPath*>;
  // Whether a search may step onto a cell.
  using Walkable = std::function<bool(const IPath&)>;

  // The grid must outlive this object.
  explicit Pathfinding(SquareGrid<IPath>& squareGrid);

  // The cells from the one after the start to the target's, or none when either
  // position is outside the grid. Both in one cell: an empty path.
  std::optional<Path> FindPath(Engine::Vector3 startPos, Engine::Vector3 targetPos);
  // The same search into `steps` (cleared first; the first step first), reusing
  // its room from one search to the next. False when there is no path.
  bool FindPath(Engine::Vector3 startPos, Engine::Vector3 targetPos, std::vector<IPath*>& steps);
  // Towards the cell next to the entity that lies nearest to `startPos`.
  std::optional<Path> FindPath(Engine::Vector3 startPos, const IGridEntity& entity);

  // Follows the parents from `endCel` back to `startCel`; the path holds the end
  // cell but not the start cell, first step first. Throws when the parents do not
  // lead to the start.
  Path RetracePath(IPath* startCel, IPath* endCel) const;
  // The edge-adjacent cells in the order left, above, below, right.
  std::vector<IPath*> GetNeighbours(const IPath& cel) const;
  static int GetDistance(const IPath& celA, const IPath& celB);

  SquareGrid<IPath>& Grid() const { return *m_SquareGrid; }

  // From now on searches step only onto cells for which `walkable` is true (a
  // target that is not walkable cannot be reached); an empty test lets every
  // cell be walked, as at construction. GetNeighbours is not filtered.
  void SetWalkable(Walkable walkable) { m_walkable = std::move(walkable); }

 private:
  // GetNeighbours without the allocation; returns how many were written.
  int CollectNeighbours(const IPath& cel, std::array<IPath*, 4>& out) const;
  int ClosedIndex(const IPath& cel) const;
  // The search itself: the target cell when it was reached, else null.
  IPath* Search(IPath* startCel, IPath* targetCel);
  // Parents from `endCel` back to `startCel`, end cell first.
  void CollectBackwards(IPath* startCel, IPath* endCel, std::vector<IPath*>& out) const;

  SquareGrid<IPath>* m_SquareGrid;
  Lib::DataStructures::Heap<IPath> m_openSet;
  std::vector<unsigned char> m_closedSet;
  Walkable m_walkable;
};

}  // namespace Lib::Grids
