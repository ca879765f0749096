/*
 * Exercises a heap of fixed capacity that gives out its greatest item first, as judged by
 * CompareTo. The heap records each item's slot in the item through SetHeapIndex, and the tests
 * read it back to check that both sides agree after items are added, removed or updated. It works
 * on plain pointers, so the tests own the items and keep them alive while the heap is in use. With
 * GridCel, a lower path cost compares as greater, so the same heap hands out the cheapest cell
 * first.
 */
#include "framework/Lib/DataStructures/Heap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/RPG/GameWorld/GridCel.h"

namespace {

using Lib::DataStructures::Heap;
using Lib::DataStructures::IHeapItem;

// The index starts at -1, which is no slot, until the heap sets it.
struct Item final : IHeapItem<Item> {
  explicit Item(int v, char n = '?') : value(v), name(n) {}
  int HeapIndex() const override { return index; }
  void SetHeapIndex(int i) override { index = i; }
  int CompareTo(const Item& other) const override {
    // Gives 1, 0 or -1. Subtracting the values themselves could overflow for numbers far apart.
    return (value > other.value) - (value < other.value);
  }
  int value;
  char name;
  int index = -1;
};

// Each item has its own allocation, so its address stays the same when the vector grows or is
// returned; the heap relies on those addresses.
std::vector<std::unique_ptr<Item>> MakeItems(const std::vector<int>& values) {
  std::vector<std::unique_ptr<Item>> items;
  for (int v : values) items.push_back(std::make_unique<Item>(v));
  return items;
}

TEST(HeapTest, RemovesFromGreatestToLeastWhateverTheOrderAdded) {
  // Rising, falling and mixed orders, repeated and negative values, and the smallest sizes. The
  // fourth must come out as 9, 9, 4, 4, 4, 2, 1, 0, -3.
  const std::vector<std::vector<int>> orders = {
      {1, 2, 3, 4, 5, 6, 7, 8, 9},
      {9, 8, 7, 6, 5, 4, 3, 2, 1},
      {5, 1, 9, 3, 7, 2, 8, 4, 6},
      {4, 4, 1, 9, 9, 0, -3, 4, 2},
      {42},
      {2, 1},
  };
  for (const auto& order : orders) {
    SCOPED_TRACE(::testing::PrintToString(order));
    auto items = MakeItems(order);
    Heap<Item> heap(static_cast<int>(items.size()));
    for (auto& item : items) heap.Add(item.get());
    ASSERT_EQ(heap.Count(), static_cast<int>(items.size()));

    std::vector<int> expected = order;
    // Sorting through reverse iterators puts the greatest value first.
    std::sort(expected.rbegin(), expected.rend());
    std::vector<int> removed;
    while (heap.Count() > 0) {
      Item* first = heap.RemoveFirst();
      removed.push_back(first->value);
      EXPECT_FALSE(heap.Contains(first));
      // Every item still inside sits in the slot its index names, the root at 0.
      int rootCount = 0;
      for (auto& item : items) {
        if (!heap.Contains(item.get())) continue;
        EXPECT_LT(item->HeapIndex(), heap.Count());
        if (item->HeapIndex() == 0) rootCount++;
      }
      // After the last removal there is no root left to count.
      if (heap.Count() > 0) {
        EXPECT_EQ(rootCount, 1);
      }
    }
    EXPECT_EQ(removed, expected);
  }
}

TEST(HeapTest, NewRootHasIndexZeroAfterEachRemoval) {
  auto items = MakeItems({3, 8, 1, 6, 5});
  Heap<Item> heap(5);
  for (auto& item : items) heap.Add(item.get());
  std::vector<int> roots;
  // Four removals from five items leave one, so there is still a root to check each time: 6, 5, 3
  // and then 1.
  for (int i = 0; i < 4; ++i) {
    heap.RemoveFirst();
    // The greatest remaining item is the root and knows it.
    Item* greatest = nullptr;
    for (auto& item : items)
      if (heap.Contains(item.get()) && (!greatest || item->value > greatest->value))
        greatest = item.get();
    ASSERT_NE(greatest, nullptr);
    EXPECT_EQ(greatest->HeapIndex(), 0);
  }
}

TEST(HeapTest, EqualItemsDoNotMoveAndTheLeftChildWinsATie) {
  // a at the root with b and c as equal children. Removing a moves c (the last
  // slot) to the root, where it stays: an equal child does not displace it.
  Item a(5, 'a'), b(5, 'b'), c(5, 'c');
  Heap<Item> heap(3);
  heap.Add(&a);
  heap.Add(&b);
  heap.Add(&c);
  EXPECT_EQ(a.HeapIndex(), 0);
  EXPECT_EQ(b.HeapIndex(), 1);
  EXPECT_EQ(c.HeapIndex(), 2);
  std::string order;
  while (heap.Count() > 0) order += heap.RemoveFirst()->name;
  // c leaves before b although it was added later: equal items do not keep the order in which they
  // were added.
  EXPECT_EQ(order, "acb");
}

TEST(HeapTest, SiftDownTakesTheGreaterChild) {
  Item root(10, 'r'), left(4, 'l'), right(7, 'g'), last(1, 'x');
  // The slots hold 10, 4, 7, 1. Removing 10 puts 1 at the root, above 4 and 7. Swapping it with 4
  // would leave 4 above 7 and break the heap order, so it has to change places with 7.
  Heap<Item> heap(4);
  for (Item* item : {&root, &left, &right, &last}) heap.Add(item);
  EXPECT_EQ(heap.RemoveFirst(), &root);
  // x went to the root and sank below the greater child, g.
  EXPECT_EQ(right.HeapIndex(), 0);
  EXPECT_EQ(heap.RemoveFirst(), &right);
  EXPECT_EQ(heap.RemoveFirst(), &left);
  EXPECT_EQ(heap.RemoveFirst(), &last);
}

TEST(HeapTest, UpdateItemRaisesAnItemThatGrew) {
  // Added in falling order, no item has to move, so 3 ends up in slot 6, below 7 in slot 2 and 9
  // in slot 0.
  auto items = MakeItems({9, 8, 7, 6, 5, 4, 3});
  Heap<Item> heap(7);
  for (auto& item : items) heap.Add(item.get());
  Item* deepest = items.back().get();
  ASSERT_GT(deepest->HeapIndex(), 0);
  deepest->value = 100;
  // The heap can't notice a changed value by itself. This call moves the item up past 7 and 9 to
  // the root.
  heap.UpdateItem(deepest);
  EXPECT_EQ(deepest->HeapIndex(), 0);
  EXPECT_EQ(heap.RemoveFirst(), deepest);
  EXPECT_EQ(heap.RemoveFirst()->value, 9);
}

TEST(HeapTest, ContainsOnlyItemsInsideThisHeap) {
  Item a(1), b(2), stranger(3);
  Heap<Item> heap(2);
  Heap<Item> other(2);
  other.Add(&stranger);  // index 0, which is also a used slot of `heap` below
  heap.Add(&a);
  heap.Add(&b);
  EXPECT_TRUE(heap.Contains(&a));
  EXPECT_TRUE(heap.Contains(&b));
  // The stranger's index is a valid slot here too, so the index alone proves nothing; the slot
  // must also hold this very item.
  EXPECT_FALSE(heap.Contains(&stranger));
  EXPECT_FALSE(heap.Contains(nullptr));
  heap.RemoveFirst();
  heap.RemoveFirst();
  // The last item removed keeps index 0 and its stale slot; it is not inside.
  EXPECT_FALSE(heap.Contains(&a));
  EXPECT_FALSE(heap.Contains(&b));
}

TEST(HeapTest, ContractViolationsThrowInsteadOfCorrupting) {
  Item a(1), b(2);
  Heap<Item> heap(1);
  EXPECT_THROW(heap.RemoveFirst(), std::out_of_range);
  heap.Add(&a);
  EXPECT_THROW(heap.Add(&b), std::length_error);
  EXPECT_THROW(heap.UpdateItem(&b), std::invalid_argument);
  // The heap is full at this point, yet the error is the one for a bad argument, not the one for
  // length.
  EXPECT_THROW(heap.Add(nullptr), std::invalid_argument);
  EXPECT_THROW(Heap<Item>(-1), std::invalid_argument);
  // The refused calls have changed nothing: a is still inside and comes out as usual.
  EXPECT_EQ(heap.Count(), 1);
  EXPECT_EQ(heap.RemoveFirst(), &a);
}

TEST(HeapTest, PathCellsWithEqualFCostComeOutLowestHCostFirst) {
  using RPG::GameWorld::GridCel;
  using RPG::GameWorld::GridCelState;
  // F = 6 for the first three; the F = 5 cell beats them all.
  struct Costs {
    int g, h;
  };
  const std::vector<Costs> costs = {{1, 5}, {4, 2}, {3, 3}, {4, 1}, {0, 9}};
  std::vector<std::unique_ptr<GridCel>> cels;
  Heap<Lib::Grids::IPath> heap(static_cast<int>(costs.size()));
  for (std::size_t i = 0; i < costs.size(); ++i) {
    // The grid x is set to the position in costs, so the order of removal can be read from
    // GridX().
    cels.push_back(
        std::make_unique<GridCel>(GridCelState::Free, Engine::Vector3{}, static_cast<int>(i), 0));
    // Both costs are set before Add, which places the cell by comparing it with those already
    // inside.
    cels.back()->SetGCost(costs[i].g);
    cels.back()->SetHCost(costs[i].h);
    heap.Add(cels.back().get());
  }
  std::vector<int> order;
  while (heap.Count() > 0) order.push_back(heap.RemoveFirst()->GridX());
  // F is G plus H: cell 3 has 5, cells 1, 2 and 0 tie at 6 with H of 2, 3 and 5, and cell 4 comes
  // last with 9.
  EXPECT_EQ(order, (std::vector<int>{3, 1, 2, 0, 4}));
}

TEST(GridCelTest, LowerFCostThenLowerHCostComparesGreater) {
  using RPG::GameWorld::GridCel;
  using RPG::GameWorld::GridCelState;
  auto cel = [](int g, int h) {
    GridCel c(GridCelState::Free, {}, 0, 0);
    c.SetGCost(g);
    c.SetHCost(h);
    return c;
  };
  EXPECT_GT(cel(1, 1).CompareTo(cel(2, 1)), 0);  // F 2 beats F 3
  EXPECT_LT(cel(2, 1).CompareTo(cel(1, 1)), 0);
  // Both have F 4, so H decides, 1 against 2.
  EXPECT_GT(cel(3, 1).CompareTo(cel(2, 2)), 0);  // same F, lower H
  EXPECT_LT(cel(2, 2).CompareTo(cel(3, 1)), 0);
  EXPECT_EQ(cel(2, 2).CompareTo(cel(2, 2)), 0);
  // A new cell has zero costs and no parent, whatever its state and position.
  GridCel fresh(GridCelState::Occupied, {1, 2, 3}, 4, 5);
  EXPECT_EQ(fresh.GCost(), 0);
  EXPECT_EQ(fresh.HCost(), 0);
  EXPECT_EQ(fresh.Parent(), nullptr);
  EXPECT_EQ(fresh.celState, GridCelState::Occupied);
  EXPECT_EQ(fresh.WorldPos(), (Engine::Vector3{1, 2, 3}));
}

}  // namespace
