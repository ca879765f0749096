/*
 * Finds shortest routes over a grid by A* search, keeping costs and parents in the cells
 * themselves. The position overloads of FindPath turn world positions into cells, let Search write
 * the parent links, then have CollectBackwards walk those links from target to start and put the
 * steps in forward order. The entity overload only picks a target cell and hands over to the
 * queue-returning overload. The links must be read before the next search, which overwrites them
 * in the same cells.
 */
#include "framework/Lib/Grids/Pathfinding.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <stdexcept>

namespace Lib::Grids {

// Both sets are sized once from the cell count. That is enough for the open set, because Search
// adds a cell only when it is neither open nor closed, so it holds no cell twice.
Pathfinding::Pathfinding(SquareGrid<IPath>& squareGrid)
    : m_SquareGrid(&squareGrid),
      m_openSet(squareGrid.CelCount()),
      m_closedSet(static_cast<std::size_t>(squareGrid.CelCount()), 0) {}

// Each step changes one coordinate by one, so this never overestimates the steps left: from (1, 4)
// to (3, 1) it gives 2 + 3 = 5.
int Pathfinding::GetDistance(const IPath& celA, const IPath& celB) {
  return std::abs(celA.GridX() - celB.GridX()) + std::abs(celA.GridY() - celB.GridY());
}

int Pathfinding::CollectNeighbours(const IPath& cel, std::array<IPath*, 4>& out) const {
  static constexpr int kOffsets[4][2] = {{-1, 0}, {0, -1}, {0, 1}, {1, 0}};
  const Engine::Vector2Int size = m_SquareGrid->GridSize();
  int count = 0;
  // Row 0 is the top row, so offset {0, -1} is the cell above. Entries of `out` past the returned
  // count keep their old contents.
  for (const auto& offset : kOffsets) {
    const int x = cel.GridX() + offset[0];
    const int y = cel.GridY() + offset[1];
    if (x < 0 || x >= size.x || y < 0 || y >= size.y) continue;
    if (IPath* neighbour = m_SquareGrid->CelAt(x, y))
      out[static_cast<std::size_t>(count++)] = neighbour;
  }
  return count;
}

std::vector<IPath*> Pathfinding::GetNeighbours(const IPath& cel) const {
  std::array<IPath*, 4> found{};
  const int count = CollectNeighbours(cel, found);
  return std::vector<IPath*>(found.begin(), found.begin() + count);
}

// Row-major index into m_closedSet. With a width of 5, cell (3, 2) gives 2 * 5 + 3 = 13, and
// Search gets the column back as 13 % 5 = 3 and the row as 13 / 5 = 2.
int Pathfinding::ClosedIndex(const IPath& cel) const {
  const Engine::Vector2Int size = m_SquareGrid->GridSize();
  if (cel.GridX() < 0 || cel.GridX() >= size.x || cel.GridY() < 0 || cel.GridY() >= size.y) {
    throw std::logic_error("Pathfinding: a cell reports coordinates outside its grid");
  }
  return cel.GridY() * size.x + cel.GridX();
}

std::optional<Pathfinding::Path> Pathfinding::FindPath(Engine::Vector3 startPos,
                                                       Engine::Vector3 targetPos) {
  IPath* startCel = m_SquareGrid->WorldPosToGrid(startPos);
  IPath* targetCel = m_SquareGrid->WorldPosToGrid(targetPos);
  if (startCel == nullptr || targetCel == nullptr) return std::nullopt;
  if (Search(startCel, targetCel) == nullptr) return std::nullopt;
  return RetracePath(startCel, targetCel);
}

bool Pathfinding::FindPath(Engine::Vector3 startPos, Engine::Vector3 targetPos,
                           std::vector<IPath*>& steps) {
  steps.clear();
  IPath* startCel = m_SquareGrid->WorldPosToGrid(startPos);
  IPath* targetCel = m_SquareGrid->WorldPosToGrid(targetPos);
  if (startCel == nullptr || targetCel == nullptr) return false;
  if (Search(startCel, targetCel) == nullptr) return false;
  CollectBackwards(startCel, targetCel, steps);
  // Reversing in place keeps the caller's vector and its capacity.
  std::reverse(steps.begin(), steps.end());
  return true;
}

IPath* Pathfinding::Search(IPath* startCel, IPath* targetCel) {
  m_openSet.Clear();
  std::fill(m_closedSet.begin(), m_closedSet.end(), 0);
  // The start's parent is never read. Its G cost is the base of every other cost
  // of this search; starting it at zero keeps costs from growing search after
  // search without changing any order.
  startCel->SetGCost(0);
  startCel->SetHCost(GetDistance(*startCel, *targetCel));
  m_openSet.Add(startCel);

  // A cell's coordinates are those of its slot (the grid puts each cell where
  // it says it is; ClosedIndex checks every cell the search takes up), so a
  // neighbour's are known from where it was found.
  static constexpr int kOffsets[4][2] = {{-1, 0}, {0, -1}, {0, 1}, {1, 0}};
  const Engine::Vector2Int size = m_SquareGrid->GridSize();
  const int targetX = targetCel->GridX();
  const int targetY = targetCel->GridY();
  while (m_openSet.Count() > 0) {
    IPath* current = m_openSet.RemoveFirst();
    const int closed = ClosedIndex(*current);
    m_closedSet[static_cast<std::size_t>(closed)] = 1;
    // Tested when the cell leaves the open set, not when it is first seen, so its cost is final by
    // then. If start and target are the same cell, the search ends here on the first round.
    if (current == targetCel) return targetCel;

    const int x = closed % size.x;
    const int y = closed / size.x;
    const int currentCost = current->GCost();
    for (const auto& offset : kOffsets) {
      const int nx = x + offset[0];
      const int ny = y + offset[1];
      if (nx < 0 || nx >= size.x || ny < 0 || ny >= size.y) continue;
      // Closed cells are skipped before the walkable test runs. The start is closed in the first
      // round, so that test is never asked about it.
      if (m_closedSet[static_cast<std::size_t>(ny * size.x + nx)]) continue;
      IPath* neighbour = m_SquareGrid->CelAt(nx, ny);
      if (neighbour == nullptr) continue;
      if (m_walkable && !m_walkable(*neighbour)) continue;
      const int newCost = currentCost + 1;  // edge-adjacent: a Manhattan distance of 1
      const bool open = m_openSet.Contains(neighbour);
      // The G cost of a cell that is not open may be left from an earlier search. A leftover 2
      // must not beat a new cost of 7, so such a cell is always overwritten.
      if (newCost < neighbour->GCost() || !open) {
        neighbour->SetGCost(newCost);
        neighbour->SetHCost(std::abs(nx - targetX) + std::abs(ny - targetY));
        neighbour->SetParent(current);
        if (open) {
          // The costs are already set, as the heap compares items while sifting. Sifting up is
          // enough, since an open cell's cost only falls here.
          m_openSet.UpdateItem(neighbour);
        } else {
          m_openSet.Add(neighbour);
        }
      }
    }
  }
  return nullptr;
}

std::optional<Pathfinding::Path> Pathfinding::FindPath(Engine::Vector3 startPos,
                                                       const IGridEntity& entity) {
  // Candidates: every neighbour of every covered cell, duplicates included; the
  // nearest to the start wins, the first one on a tie.
  const IPath* picked = nullptr;
  float bestDistance = std::numeric_limits<float>::infinity();
  std::array<IPath*, 4> neighbours{};
  for (const IPath* cel : entity.OccupyingCels()) {
    if (cel == nullptr) continue;
    const int count = CollectNeighbours(*cel, neighbours);
    for (int i = 0; i < count; ++i) {
      const IPath* candidate = neighbours[static_cast<std::size_t>(i)];
      const float distance = Engine::Vector3::Distance(candidate->WorldPos(), startPos);
      // The null test takes the first candidate whatever its distance, even one that is not below
      // infinity.
      if (picked == nullptr || distance < bestDistance) {
        picked = candidate;
        bestDistance = distance;
      }
    }
  }
  const Engine::Vector3 target = picked ? picked->WorldPos() : Engine::Vector3{};
  return FindPath(startPos, target);
}

void Pathfinding::CollectBackwards(IPath* startCel, IPath* endCel, std::vector<IPath*>& out) const {
  if (startCel == nullptr || endCel == nullptr)
    throw std::invalid_argument("RetracePath: null cell");
  // A chain longer than the grid has cells is a loop, not a path.
  const std::size_t limit = static_cast<std::size_t>(m_SquareGrid->CelCount());
  // Entries already in `out` do not count towards the limit.
  const std::size_t first = out.size();
  for (IPath* cel = endCel; cel != startCel; cel = cel->Parent()) {
    // The null test comes first, so the loop never asks a null cell for its parent.
    if (cel == nullptr || out.size() - first >= limit) {
      throw std::logic_error(
          "RetracePath: the parents of the end cell do not lead to the start cell");
    }
    out.push_back(cel);
  }
}

Pathfinding::Path Pathfinding::RetracePath(IPath* startCel, IPath* endCel) const {
  std::vector<IPath*> reversed;
  CollectBackwards(startCel, endCel, reversed);
  std::deque<IPath*> steps(reversed.rbegin(), reversed.rend());
  return Path(std::move(steps));
}

}  // namespace Lib::Grids
