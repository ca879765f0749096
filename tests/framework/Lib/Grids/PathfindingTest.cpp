/*
 * Checks grid path searches by laying a small WorldGrid around a scene object, turning cells into
 * world points and comparing the cells a search returns. A search takes two world points, or a
 * point and an entity, and gives an optional queue of cells: no value means that there is no route
 * or that a point lies off the grid, while an empty queue means start and target share a cell. The
 * start cell is left out of the queue and the target comes last. Grid, cells and search share the
 * fixture's centre transform, so moving it moves the mapping for later searches. Parent links live
 * on the cells themselves, which is why repeated searches on one grid are compared with searches
 * on new ones.
 */
#include "framework/Lib/Grids/Pathfinding.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/Core/GameObject.h"
#include "framework/RPG/GameWorld/GridCel.h"
#include "framework/RPG/GameWorld/WorldGrid.h"
#include "framework/Support/SceneFixture.h"

namespace {

using Engine::Vector2Int;
using Engine::Vector3;
using Lib::Grids::IPath;
using Lib::Grids::Pathfinding;
using RPG::GameWorld::WorldGrid;
using Steps = std::vector<std::pair<int, int>>;

// Takes the queue by value because reading it means popping it: the caller's path keeps its cells
// and can still be inspected afterwards.
Steps ToSteps(Pathfinding::Path path) {
  Steps steps;
  while (!path.empty()) {
    steps.emplace_back(path.front()->GridX(), path.front()->GridY());
    path.pop();
  }
  return steps;
}

class PathfindingTest : public FrameworkTests::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    centre = Engine::GameObject::Create("World grid")->transform();
  }
  // The world position of the centre of cell (x, y).
  static Vector3 At(const WorldGrid& grid, int x, int y) { return grid.CelCenter(x, y); }

  // Not owned here; each test gets a new fixture object, and SetUp points this at a new transform.
  Engine::Transform* centre = nullptr;
};

// Cell (2, 1) of this grid spans x from -0.5 to 0.5 and y from 0 to 1, so a = (-0.3, 0.7) and b =
// (0.4, 0.1) both fall in it. The result must hold a value and be empty, which callers can tell
// apart from "no path".
TEST_F(PathfindingTest, SameCellGivesAnEmptyPath) {
  WorldGrid grid({5, 4}, 1, centre);
  Pathfinding pathfinding(grid);
  // Two different points of cell (2, 1).
  const Vector3 a = At(grid, 2, 1) + Vector3{-0.3f, 0.2f, 0};
  const Vector3 b = At(grid, 2, 1) + Vector3{0.4f, -0.4f, 0};
  auto path = pathfinding.FindPath(a, b);
  ASSERT_TRUE(path.has_value());
  EXPECT_TRUE(path->empty());
}

TEST_F(PathfindingTest, TiesFollowTheHeapOrder) {
  // From (0, 0) to (3, 2): every monotone path costs 5. The row-below neighbour
  // enters the open set before the right one and wins the tie at equal costs, and
  // from then on the lowest H cost leads, so the path goes down first.
  WorldGrid grid({5, 4}, 1, centre);
  Pathfinding pathfinding(grid);
  auto path = pathfinding.FindPath(At(grid, 0, 0), At(grid, 3, 2));
  ASSERT_TRUE(path.has_value());
  ASSERT_EQ(path->size(), 5u);
  EXPECT_EQ(path->back(), grid.CelAt(3, 2));
  // The exact sequence pins the tie rule; another order of neighbours or heap comparison could
  // give a path of the same length and still fail here.
  EXPECT_EQ(ToSteps(*path), (Steps{{0, 1}, {0, 2}, {1, 2}, {2, 2}, {3, 2}}));
}

TEST_F(PathfindingTest, PathLengthIsTheManhattanDistanceInEveryDirection) {
  WorldGrid grid({7, 6}, 1, centre);
  Pathfinding pathfinding(grid);
  // Covers both directions along each axis, diagonal offsets of either sign, corner to corner and
  // direct neighbours. For example (0, 5) to (6, 0) needs 6 + 5 = 11 steps.
  const std::vector<std::pair<Vector2Int, Vector2Int>> pairs = {
      {{0, 0}, {3, 2}}, {{3, 2}, {0, 0}}, {{6, 5}, {0, 0}}, {{0, 5}, {6, 0}},
      {{3, 3}, {3, 0}}, {{1, 4}, {5, 4}}, {{6, 0}, {5, 1}}, {{2, 2}, {2, 3}},
  };
  for (const auto& [from, to] : pairs) {
    SCOPED_TRACE(::testing::Message()
                 << "(" << from.x << "," << from.y << ") to (" << to.x << "," << to.y << ")");
    auto path = pathfinding.FindPath(At(grid, from.x, from.y), At(grid, to.x, to.y));
    ASSERT_TRUE(path.has_value());
    const Steps steps = ToSteps(*path);
    ASSERT_EQ(static_cast<int>(steps.size()), std::abs(from.x - to.x) + std::abs(from.y - to.y));
    // Starts at the cell the path leaves out, so the first step is checked for adjacency as well.
    std::pair<int, int> previous{from.x, from.y};
    for (const auto& step : steps) {
      // A sum of 1 means one axis changed by one cell. A diagonal move would give 2 and a repeated
      // cell 0.
      EXPECT_EQ(std::abs(step.first - previous.first) + std::abs(step.second - previous.second), 1);
      previous = step;
    }
    EXPECT_EQ(previous, (std::pair{to.x, to.y}));
  }
}

// Cells keep what a search wrote on them, so leftovers must not influence the next one. The
// searches cross each other's tracks, and the last has equal ends on a grid already used four
// times.
TEST_F(PathfindingTest, ASecondSearchEqualsOneOnAFreshGrid) {
  const std::vector<std::pair<Vector2Int, Vector2Int>> searches = {
      {{0, 0}, {6, 5}}, {{6, 5}, {0, 0}}, {{3, 0}, {3, 5}}, {{5, 1}, {1, 4}}, {{2, 3}, {2, 3}},
  };
  WorldGrid reused({7, 6}, 1, centre);
  Pathfinding reusedSearch(reused);
  for (const auto& [from, to] : searches) {
    SCOPED_TRACE(::testing::Message()
                 << "(" << from.x << "," << from.y << ") to (" << to.x << "," << to.y << ")");
    // Same size and same centre as the reused grid, so both map points alike and differ only in
    // the history of their cells.
    WorldGrid fresh({7, 6}, 1, centre);
    Pathfinding freshSearch(fresh);
    auto expected = freshSearch.FindPath(At(fresh, from.x, from.y), At(fresh, to.x, to.y));
    auto actual = reusedSearch.FindPath(At(reused, from.x, from.y), At(reused, to.x, to.y));
    ASSERT_TRUE(expected.has_value());
    ASSERT_TRUE(actual.has_value());
    // Compares cell by cell, not by length, so a leftover that merely changed how a tie is broken
    // would show too.
    EXPECT_EQ(ToSteps(*actual), ToSteps(*expected));
  }
}

TEST_F(PathfindingTest, PositionsOutsideTheGridOrOnItsLeftOrTopEdgeGiveNone) {
  WorldGrid grid({4, 3}, 1, centre);  // origin (-2, 1.5)
  Pathfinding pathfinding(grid);
  const Vector3 inside = At(grid, 1, 1);
  // The first four points lie on the left, top, right and bottom border lines, which all count as
  // outside; the last two are far off. Each is tried as start and as target.
  for (const Vector3& outside : {Vector3{-2, 0}, Vector3{0, 1.5f}, Vector3{2, 0}, Vector3{0, -1.5f},
                                 Vector3{-10, 0}, Vector3{0, 10}}) {
    SCOPED_TRACE(::testing::Message() << "(" << outside.x << ", " << outside.y << ")");
    EXPECT_FALSE(pathfinding.FindPath(inside, outside).has_value());
    EXPECT_FALSE(pathfinding.FindPath(outside, inside).has_value());
  }
}

TEST_F(PathfindingTest, FollowsTheGridWhenItsCentreMoves) {
  WorldGrid grid({5, 4}, 1, centre);
  Pathfinding pathfinding(grid);
  // Both points must be taken before the move, because CelCenter follows the centre. Here from is
  // (-2, 1.5); afterwards the grid spans x from 97.5 to 102.5, so only the shifted point (98, 1.5)
  // falls in cell (0, 0).
  const Vector3 from = At(grid, 0, 0);
  const Vector3 to = At(grid, 3, 2);
  centre->SetPosition({100, 0, 0});
  // The cells' own world positions stay where they were made; the mapping moves.
  EXPECT_FALSE(pathfinding.FindPath(from, to).has_value());
  auto moved = pathfinding.FindPath(from + Vector3{100, 0, 0}, to + Vector3{100, 0, 0});
  ASSERT_TRUE(moved.has_value());
  EXPECT_EQ(moved->size(), 5u);
}

TEST_F(PathfindingTest, NeighboursAreLeftAboveBelowRightInsideTheGrid) {
  WorldGrid grid({4, 3}, 1, centre);
  Pathfinding pathfinding(grid);
  auto coords = [&](int x, int y) {
    Steps out;
    for (IPath* n : pathfinding.GetNeighbours(*grid.CelAt(x, y)))
      out.emplace_back(n->GridX(), n->GridY());
    return out;
  };
  // The order is part of the contract, not just the set: below comes before right, which the tie
  // in TiesFollowTheHeapOrder depends on. At a border the missing neighbours are skipped and the
  // rest keep their order.
  EXPECT_EQ(coords(1, 1), (Steps{{0, 1}, {1, 0}, {1, 2}, {2, 1}}));
  EXPECT_EQ(coords(0, 0), (Steps{{0, 1}, {1, 0}}));
  EXPECT_EQ(coords(3, 2), (Steps{{2, 2}, {3, 1}}));
  EXPECT_EQ(coords(3, 0), (Steps{{2, 0}, {3, 1}}));
  // 3 columns plus 2 rows, the same whichever cell comes first.
  EXPECT_EQ(Pathfinding::GetDistance(*grid.CelAt(0, 0), *grid.CelAt(3, 2)), 5);
  EXPECT_EQ(Pathfinding::GetDistance(*grid.CelAt(3, 2), *grid.CelAt(0, 0)), 5);
}

TEST_F(PathfindingTest, RetraceWalksParentsBackToTheStart) {
  WorldGrid grid({4, 1}, 1, centre);
  Pathfinding pathfinding(grid);
  IPath* a = grid.CelAt(0, 0);
  IPath* b = grid.CelAt(1, 0);
  IPath* c = grid.CelAt(2, 0);
  b->SetParent(a);
  c->SetParent(b);
  // Parents lead from the end to the start, so the result has to be reversed; the start itself is
  // left out.
  EXPECT_EQ(ToSteps(pathfinding.RetracePath(a, c)), (Steps{{1, 0}, {2, 0}}));
  // c still has b as its parent, so the walk must compare with the start before it follows a link.
  EXPECT_TRUE(pathfinding.RetracePath(c, c).empty());
  // A chain that never reaches the start is an error, not an endless loop.
  IPath* d = grid.CelAt(3, 0);
  // d is not on the chain: the walk goes c, b, a and ends there, as a has no parent yet.
  EXPECT_THROW(pathfinding.RetracePath(d, c), std::logic_error);
  // Closes the ring c, b, a, c. No missing parent ends this walk, so it needs another way to stop.
  a->SetParent(c);
  EXPECT_THROW(pathfinding.RetracePath(d, c), std::logic_error);
}

// Plain storage for the entity interface: the setters only store, and size, position and cells are
// not kept in step with each other.
class TestEntity final : public Lib::Grids::IGridEntity {
 public:
  Vector2Int EntitySize() const override { return m_size; }
  void SetEntitySize(Vector2Int size) override { m_size = size; }
  Vector3 WorldPos() const override { return m_pos; }
  void SetWorldPos(Vector3 p) override { m_pos = p; }
  const std::vector<IPath*>& OccupyingCels() const override { return m_cels; }
  void SetOccupyingCels(std::vector<IPath*> cels) override { m_cels = std::move(cels); }

 private:
  // Stays 1 x 1 even for the entity on two cells below, so the goal (5, 3) there can only come
  // from the list of cells.
  Vector2Int m_size{1, 1};
  Vector3 m_pos;
  // Points at cells owned by the grid, so the grid has to outlive the entity's use of them.
  std::vector<IPath*> m_cels;
};

TEST_F(PathfindingTest, TowardsAnEntityEndsNextToItNearestTheStart) {
  WorldGrid grid({7, 7}, 1, centre);
  Pathfinding pathfinding(grid);
  TestEntity entity;
  // Six cells border this pair: (2, 3), (5, 3), and the ones above and below each half. The start
  // decides which of them becomes the goal.
  entity.SetOccupyingCels({grid.CelAt(3, 3), grid.CelAt(4, 3)});
  // From the far left the nearest free side is (2, 3).
  auto left = pathfinding.FindPath(At(grid, 0, 3), entity);
  ASSERT_TRUE(left.has_value());
  EXPECT_EQ(left->back(), grid.CelAt(2, 3));
  EXPECT_EQ(left->size(), 2u);
  // From the right, (5, 3).
  auto right = pathfinding.FindPath(At(grid, 6, 3), entity);
  ASSERT_TRUE(right.has_value());
  EXPECT_EQ(right->back(), grid.CelAt(5, 3));
  // From straight above (3, 0): (3, 2) is nearest.
  auto above = pathfinding.FindPath(At(grid, 3, 0), entity);
  ASSERT_TRUE(above.has_value());
  EXPECT_EQ(above->back(), grid.CelAt(3, 2));
}

TEST_F(PathfindingTest, TowardsAnEntityATieGoesToTheFirstCandidate) {
  WorldGrid grid({5, 5}, 1, centre);
  Pathfinding pathfinding(grid);
  TestEntity entity;
  entity.SetOccupyingCels({grid.CelAt(2, 2)});
  // From the entity's own centre all four neighbours are equally near; the first
  // listed, the left one, wins.
  auto path = pathfinding.FindPath(At(grid, 2, 2), entity);
  ASSERT_TRUE(path.has_value());
  // The start lies on the entity's own cell, yet the path still leads out to a neighbour instead
  // of being empty.
  EXPECT_EQ(path->back(), grid.CelAt(1, 2));
}

TEST_F(PathfindingTest, TowardsAnEntityWithoutCellsAimsAtTheWorldOrigin) {
  WorldGrid grid({5, 5}, 1, centre);  // the origin is the centre of cell (2, 2)
  Pathfinding pathfinding(grid);
  TestEntity entity;
  auto path = pathfinding.FindPath(At(grid, 0, 0), entity);
  ASSERT_TRUE(path.has_value());
  // Here the path ends on the aimed cell itself, not beside it.
  EXPECT_EQ(path->back(), grid.CelAt(2, 2));
  centre->SetPosition({50, 50, 0});  // now the origin is off the grid
  // The start (50, 50) is now the middle of the grid, so the missing result is due to the target
  // alone.
  EXPECT_FALSE(pathfinding.FindPath(Vector3{50, 50, 0}, entity).has_value());
}

// Without a walkable test a cell's state is ignored. The grid is one row high, so the route has no
// way round the marked cell.
TEST_F(PathfindingTest, CellStateDoesNotBlock) {
  WorldGrid grid({3, 1}, 1, centre);
  Pathfinding pathfinding(grid);
  static_cast<RPG::GameWorld::GridCel*>(grid.CelAt(1, 0))->celState =
      RPG::GameWorld::GridCelState::NotWalkable;
  auto path = pathfinding.FindPath(At(grid, 0, 0), At(grid, 2, 0));
  ASSERT_TRUE(path.has_value());
  EXPECT_EQ(ToSteps(*path), (Steps{{1, 0}, {2, 0}}));
}

}  // namespace

namespace {

// A 5 x 3 grid with a wall down column 2 except its bottom cell:
//   . . # . .
//   . . # . .
//   . . . . .
TEST_F(PathfindingTest, AWalkableTestRoutesAroundBlockedCellsAndRefusesBlockedTargets) {
  WorldGrid grid({5, 3}, 1, centre);
  Pathfinding pathfinding(grid);
  for (int y : {0, 1})
    static_cast<RPG::GameWorld::GridCel*>(grid.CelAt(2, y))->celState =
        RPG::GameWorld::GridCelState::NotWalkable;
  // From here on searches ask this test about cells; the search itself knows nothing of cell
  // states.
  pathfinding.SetWalkable(WorldGrid::WalkableByState());

  auto around = pathfinding.FindPath(At(grid, 0, 0), At(grid, 4, 0));
  ASSERT_TRUE(around.has_value());
  const Steps steps = ToSteps(*around);
  // Down to the open row, across, and up again: 4 + 2 + 2 steps.
  EXPECT_EQ(steps.size(), 8u);
  for (auto [x, y] : steps) EXPECT_FALSE(x == 2 && y < 2) << x << ", " << y;
  EXPECT_EQ(steps.back(), (std::pair<int, int>{4, 0}));

  // A blocked target cannot be reached; a blocked start can be left.
  EXPECT_FALSE(pathfinding.FindPath(At(grid, 0, 0), At(grid, 2, 0)).has_value());
  auto out = pathfinding.FindPath(At(grid, 2, 1), At(grid, 1, 1));
  ASSERT_TRUE(out.has_value());
  EXPECT_EQ(ToSteps(*out), (Steps{{1, 1}}));

  // Closing the gap leaves no way round; an empty test walks every cell again.
  static_cast<RPG::GameWorld::GridCel*>(grid.CelAt(2, 2))->celState =
      RPG::GameWorld::GridCelState::Occupied;
  // The state changed after SetWalkable and still counts, so the test looks at cells during the
  // search, and Occupied blocks just as NotWalkable does.
  EXPECT_FALSE(pathfinding.FindPath(At(grid, 0, 0), At(grid, 4, 0)).has_value());
  pathfinding.SetWalkable({});
  auto straight = pathfinding.FindPath(At(grid, 0, 0), At(grid, 4, 0));
  ASSERT_TRUE(straight.has_value());
  // Four steps are possible only straight along the top row, through the blocked cell (2, 0).
  EXPECT_EQ(straight->size(), 4u);
}

}  // namespace
