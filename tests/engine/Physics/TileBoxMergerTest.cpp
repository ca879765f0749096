#include "engine/Physics/TileBoxMerger.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

using Engine::TileBox;
using Engine::TileBoxMerger;
using Engine::Vector2Int;

namespace {

// Every cell is covered by exactly one box and no box covers an empty cell.
void ExpectExactCover(const std::vector<Vector2Int>& cells, const std::vector<TileBox>& boxes) {
  std::set<std::pair<int, int>> solid;
  for (auto c : cells) solid.insert({c.x, c.y});
  std::set<std::pair<int, int>> covered;
  for (const TileBox& b : boxes) {
    ASSERT_GT(b.width, 0);
    ASSERT_GT(b.height, 0);
    for (int y = b.y; y < b.y + b.height; ++y)
      for (int x = b.x; x < b.x + b.width; ++x) {
        EXPECT_TRUE(solid.count({x, y})) << "box covers empty cell " << x << "," << y;
        EXPECT_TRUE(covered.insert({x, y}).second) << "cell covered twice " << x << "," << y;
      }
  }
  EXPECT_EQ(covered, solid);
}

struct MergeCase {
  const char* name;
  std::vector<Vector2Int> cells;
  std::vector<TileBox> boxes;
};

class TileBoxMergerTest : public ::testing::TestWithParam<MergeCase> {};

TEST_P(TileBoxMergerTest, MergesIntoTheExpectedBoxes) {
  const MergeCase& c = GetParam();
  const auto boxes = TileBoxMerger::Merge(c.cells);
  EXPECT_EQ(boxes, c.boxes);
  ExpectExactCover(c.cells, boxes);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, TileBoxMergerTest,
    ::testing::Values(
        MergeCase{"Empty", {}, {}}, MergeCase{"OneCell", {{4, -3}}, {{4, -3, 1, 1}}},
        MergeCase{"FilledRectangleInAnyOrderWithDuplicates",
                  {{2, 1}, {0, 0}, {1, 1}, {1, 0}, {2, 0}, {0, 1}, {1, 0}},
                  {{0, 0, 3, 2}}},
        MergeCase{"VerticalWall", {{5, -2}, {5, -1}, {5, 0}, {5, 1}}, {{5, -2, 1, 4}}},
        // An L: the foot is one run, the upright stacks above its first cell.
        MergeCase{"LShape", {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {0, 2}}, {{0, 0, 3, 1}, {0, 1, 1, 2}}},
        // Rows with a gap between them never stack into one box.
        MergeCase{"GapBetweenRows", {{0, 0}, {0, 2}}, {{0, 0, 1, 1}, {0, 2, 1, 1}}},
        MergeCase{
            "FarApartCells", {{-100000, 0}, {100000, 0}}, {{-100000, 0, 1, 1}, {100000, 0, 1, 1}}},
        // A maze border: two long rows and two side columns between them.
        MergeCase{"HollowSquare",
                  {{0, 0},
                   {1, 0},
                   {2, 0},
                   {3, 0},
                   {0, 1},
                   {3, 1},
                   {0, 2},
                   {3, 2},
                   {0, 3},
                   {1, 3},
                   {2, 3},
                   {3, 3}},
                  {{0, 0, 4, 1}, {0, 1, 1, 2}, {3, 1, 1, 2}, {0, 3, 4, 1}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TileBoxMergerTest, IrregularPatternIsCoveredExactlyWithFewerBoxesThanCells) {
  std::vector<Vector2Int> cells;
  unsigned state = 12345;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) {
      state = state * 1103515245u + 12345u;
      // Mostly walls in long runs, with holes here and there.
      if (((state >> 16) % 7) != 0 || x % 8 == 0) cells.push_back({x, y});
    }
  const auto boxes = TileBoxMerger::Merge(cells);
  ExpectExactCover(cells, boxes);
  EXPECT_LT(boxes.size(), cells.size() / 3);
}

}  // namespace
