/*
 * Pins down how a grid of square cells maps between world points, local points and cells. The
 * origin is the top-left corner, half the grid's size away from a centre transform; local x grows
 * to the right and local y downwards, against the world's y. Small grid classes fill the slots
 * through the virtual InitGridCel, started by StartGrid in their own constructors, and the tests
 * then look cells up by index or by point. The origin is worked out from the transform's current
 * position, so moving or destroying that object changes later answers.
 */
#include "framework/Lib/Grids/SquareGrid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/Core/GameObject.h"
#include "framework/Support/SceneFixture.h"

namespace {

using Engine::Vector2Int;
using Engine::Vector3;

// Carries its own indices, so a test can tell which cell a lookup returned.
struct Cell {
  int x, y;
};

// Records the order in which the grid asks for its cells.
class RecordingGrid final : public Lib::Grids::SquareGrid<Cell> {
 public:
  RecordingGrid(Vector2Int size, float cel, Engine::Transform* t) : SquareGrid(size, cel, t) {
    // Has to be called here and not in the base constructor: there a virtual call would not reach
    // this class's InitGridCel, and calls would not be constructed yet.
    StartGrid();
  }
  std::vector<std::pair<int, int>> calls;

 protected:
  std::unique_ptr<Cell> InitGridCel(int x, int y) override {
    calls.emplace_back(x, y);
    return std::make_unique<Cell>(Cell{x, y});
  }
};

// Keeps the base InitGridCel: a grid of slots without cells.
class EmptyGrid final : public Lib::Grids::SquareGrid<Cell> {
 public:
  EmptyGrid(Vector2Int size, float cel, Engine::Transform* t) : SquareGrid(size, cel, t) {
    StartGrid();
  }
};

// Compares with a tolerance because positions come out of float arithmetic; z is checked as well.
void ExpectNear(Vector3 actual, Vector3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5f);
  EXPECT_NEAR(actual.y, expected.y, 1e-5f);
  EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

class SquareGridTest : public FrameworkTests::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    centre = Engine::GameObject::Create("Grid")->transform();
  }
  Engine::Transform* centre = nullptr;
};

TEST_F(SquareGridTest, DerivedValuesOfAFourByThreeGrid) {
  RecordingGrid grid({4, 3}, 1, centre);
  // Half of 4 x 3 to the left of and above the centre: (0 - 2, 0 + 1.5).
  ExpectNear(grid.GridOrigin(), {-2, 1.5f, 0});
  EXPECT_EQ(grid.GridSize(), (Vector2Int{4, 3}));
  EXPECT_EQ(grid.CelSize(), 1);
  EXPECT_EQ(grid.GridBounds(), (Engine::Vector2{4, 3}));
  EXPECT_EQ(grid.ToCenterOffset(), (Vector3{0.5f, -0.5f, 0}));
  EXPECT_EQ(grid.CelCount(), 12);
  // Origin plus index plus half a cell, with y going down: x = -2 + 1 + 0.5 and y = 1.5 - 2 - 0.5.
  ExpectNear(grid.CelCenter(1, 2), {-0.5f, -1.0f, 0});
}

TEST_F(SquareGridTest, FillsRowByRowLeftToRight) {
  RecordingGrid grid({3, 2}, 1, centre);
  const std::vector<std::pair<int, int>> expected = {{0, 0}, {1, 0}, {2, 0},
                                                     {0, 1}, {1, 1}, {2, 1}};
  EXPECT_EQ(grid.calls, expected);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) {
      ASSERT_NE(grid.CelAt(x, y), nullptr);
      EXPECT_EQ(grid.CelAt(x, y)->x, x);
      EXPECT_EQ(grid.CelAt(x, y)->y, y);
      EXPECT_EQ(grid.GridItems()(x, y).get(), grid.CelAt(x, y));
    }
  // Indices past either end give null instead of throwing; 3 is the first column too many.
  EXPECT_EQ(grid.CelAt(3, 0), nullptr);
  EXPECT_EQ(grid.CelAt(0, -1), nullptr);
}

TEST_F(SquareGridTest, WorldPositionsMapToLocalPositionsAndCells) {
  struct Case {
    Vector3 world;
    Vector3 local;
    std::optional<std::pair<int, int>> cell;
  };
  const float below1 = std::nextafter(1.5f, 0.0f);  // a hair inside the top edge
  // Local is (x + 2, 1.5 - y) for this grid, and the cell is its whole part: (1.9, -1.4) becomes
  // (3.9, 2.9) and so cell (3, 2). Points outside still have a local position, which may be
  // negative or too large, but no cell.
  const std::vector<Case> cases = {
      {{-1.5f, 1.0f}, {0.5f, 0.5f, 0}, std::pair{0, 0}},
      {{1.9f, -1.4f}, {3.9f, 2.9f, 0}, std::pair{3, 2}},
      {{-2, 0}, {0, 1.5f, 0}, std::nullopt},                  // left edge
      {{2, 0}, {4, 1.5f, 0}, std::nullopt},                   // right edge
      {{0, 1.5f}, {2, 0, 0}, std::nullopt},                   // top edge
      {{0, -1.5f}, {2, 3, 0}, std::nullopt},                  // bottom edge
      {{-2.5f, 0}, {-0.5f, 1.5f, 0}, std::nullopt},           // beyond the left edge
      {{0, 5}, {2, -3.5f, 0}, std::nullopt},                  // above
      {{0, below1}, {2, 1.5f - below1, 0}, std::pair{2, 0}},  // just inside the top edge
      {{-1, 0.5f, 7},
       {1, 1, 0},
       std::pair{1, 1}},  // on a line between cells: the cell right and below
  };
  RecordingGrid grid({4, 3}, 1, centre);
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "world (" << c.world.x << ", " << c.world.y << ")");
    ExpectNear(grid.WorldPosToLocal(c.world), c.local);
    Cell* cell = grid.WorldPosToGrid(c.world);
    if (!c.cell) {
      EXPECT_EQ(cell, nullptr);
    } else {
      ASSERT_NE(cell, nullptr);
      EXPECT_EQ(cell->x, c.cell->first);
      EXPECT_EQ(cell->y, c.cell->second);
    }
  }
}

TEST_F(SquareGridTest, FollowsItsCentreWhenItMoves) {
  RecordingGrid grid({4, 3}, 1, centre);
  centre->SetPosition({10, 0, 2});
  ExpectNear(grid.GridOrigin(), {8, 1.5f, 2});
  // The point has z 0 and the result z 2: local z comes from the grid's centre, not from the
  // point.
  ExpectNear(grid.WorldPosToLocal({8.5f, 1.0f, 0}), {0.5f, 0.5f, 2});
  Cell* moved = grid.WorldPosToGrid({-1.5f + 10, 1.0f});
  ASSERT_NE(moved, nullptr);
  EXPECT_EQ(moved->x, 0);
  EXPECT_EQ(moved->y, 0);
  Cell* far = grid.WorldPosToGrid({1.9f + 10, -1.4f});
  ASSERT_NE(far, nullptr);
  EXPECT_EQ(far->x, 3);
  EXPECT_EQ(far->y, 2);
  // The old place is now outside.
  EXPECT_EQ(grid.WorldPosToGrid({-1.5f, 1.0f}), nullptr);
  ExpectNear(grid.CelCenter(1, 2), {9.5f, -1.0f, 2});
}

TEST_F(SquareGridTest, CellSizeScalesTheMapping) {
  RecordingGrid grid({2, 2}, 0.5f, centre);
  ExpectNear(grid.GridOrigin(), {-0.5f, 0.5f, 0});
  // Local (0.75, 0.4) divided by 0.5 is (1.5, 0.8), which gives cell (1, 0).
  Cell* cell = grid.WorldPosToGrid({0.25f, 0.1f});
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->x, 1);
  EXPECT_EQ(cell->y, 0);
  EXPECT_EQ(grid.WorldPosToGrid({0.5f, 0}), nullptr);
}

TEST_F(SquareGridTest, APointJustInsideTheFarEdgesBelongsToTheLastCell) {
  // Dividing a local position just below X * cel by cel can round up to X.
  for (float cel : {0.1f, 0.3f, 0.7f, 1.1f, 3.3f}) {
    for (int count : {3, 7, 10, 33}) {
      SCOPED_TRACE(::testing::Message() << "cel " << cel << ", count " << count);
      RecordingGrid grid({count, count}, cel, centre);
      const Engine::Vector2 bounds = grid.GridBounds();
      // The largest floats below the far edges. They go straight into LocalPosToGrid, since a
      // detour through world positions could round this tiny distance away. The index has to stay
      // at count - 1 even where the division reaches count.
      const Vector3 local{std::nextafter(bounds.x, 0.0f), std::nextafter(bounds.y, 0.0f), 0};
      Cell* cell = grid.LocalPosToGrid(local);
      ASSERT_NE(cell, nullptr);
      EXPECT_EQ(cell->x, count - 1);
      EXPECT_EQ(cell->y, count - 1);
    }
  }
}

// Comparisons with NaN are false, so a check that only rejects values too small or too large would
// let it through, and converting NaN to an integer index is undefined.
TEST_F(SquareGridTest, NotANumberIsOutside) {
  RecordingGrid grid({4, 3}, 1, centre);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ(grid.WorldPosToGrid({nan, 0}), nullptr);
  EXPECT_EQ(grid.WorldPosToGrid({0, nan}), nullptr);
}

TEST_F(SquareGridTest, BaseGridHasNoCells) {
  EmptyGrid grid({4, 3}, 1, centre);
  EXPECT_EQ(grid.GridItems().Count(), 12);
  EXPECT_EQ(grid.CelAt(1, 1), nullptr);
  // The same point finds cell (0, 0) in a filled grid of this size, so null can mean an empty slot
  // as well as a point outside.
  EXPECT_EQ(grid.WorldPosToGrid({-1.5f, 1.0f}), nullptr);
}

TEST_F(SquareGridTest, WithoutACentreObjectTheGridSitsOnTheOrigin) {
  RecordingGrid grid({4, 3}, 1, nullptr);
  ExpectNear(grid.GridOrigin(), {-2, 1.5f, 0});
  Engine::GameObject* object = Engine::GameObject::Create("Gone");
  object->transform()->SetPosition({5, 5, 0});
  RecordingGrid follows({4, 3}, 1, object->transform());
  ExpectNear(follows.GridOrigin(), {3, 6.5f, 0});
  Engine::World::DestroyImmediate(object);
  // The grid notices that its object is gone and does not keep a dangling pointer. The origin then
  // falls back to the world origin, not to the last known place (5, 5).
  EXPECT_EQ(follows.GetTransform(), nullptr);
  ExpectNear(follows.GridOrigin(), {-2, 1.5f, 0});
}

TEST_F(SquareGridTest, RejectsImpossibleSizes) {
  // A negative count, and a cell size that is zero, negative or infinite, are refused at
  // construction, before any mapping can divide by the size.
  EXPECT_THROW(RecordingGrid({-1, 3}, 1, centre), std::invalid_argument);
  EXPECT_THROW(RecordingGrid({4, 3}, 0, centre), std::invalid_argument);
  EXPECT_THROW(RecordingGrid({4, 3}, -1, centre), std::invalid_argument);
  EXPECT_THROW(RecordingGrid({4, 3}, std::numeric_limits<float>::infinity(), centre),
               std::invalid_argument);
  // Zero cells is a valid size, unlike a negative one: lookups simply find nothing.
  RecordingGrid empty({0, 0}, 1, centre);
  EXPECT_EQ(empty.CelCount(), 0);
  EXPECT_EQ(empty.WorldPosToGrid({0, 0}), nullptr);
}

}  // namespace
