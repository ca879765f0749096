// A* over the framework's world grid and the binary heap behind its open set.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include "framework/Lib/DataStructures/Heap.h"
#include "framework/Lib/Grids/Pathfinding.h"
#include "framework/RPG/GameWorld/WorldGrid.h"

namespace {

using Engine::Vector3;
using Lib::Grids::Pathfinding;
using RPG::GameWorld::WorldGrid;

constexpr int kSide = 128;

// Corner to corner: the longest path on the grid (254 steps).
void BM_AStarCornerToCorner(benchmark::State& state) {
  WorldGrid grid({kSide, kSide}, 1, nullptr);
  Pathfinding pathfinding(grid);
  const Vector3 from = grid.CelCenter(0, 0);
  const Vector3 to = grid.CelCenter(kSide - 1, kSide - 1);
  std::size_t steps = 0;
  for (auto _ : state) {
    auto path = pathfinding.FindPath(from, to);
    steps = path ? path->size() : 0;
    benchmark::DoNotOptimize(path);
  }
  state.counters["steps"] = static_cast<double>(steps);
}
BENCHMARK(BM_AStarCornerToCorner)->Unit(benchmark::kMicrosecond);

// Random start and target cells, the same sequence every run.
void BM_AStarRandomPairs(benchmark::State& state) {
  WorldGrid grid({kSide, kSide}, 1, nullptr);
  Pathfinding pathfinding(grid);
  std::mt19937 random(12345);
  std::uniform_int_distribution<int> cell(0, kSide - 1);
  std::vector<std::pair<Vector3, Vector3>> pairs;
  for (int i = 0; i < 256; ++i) {
    pairs.emplace_back(grid.CelCenter(cell(random), cell(random)),
                       grid.CelCenter(cell(random), cell(random)));
  }
  std::size_t i = 0;
  for (auto _ : state) {
    const auto& [from, to] = pairs[i++ % pairs.size()];
    auto path = pathfinding.FindPath(from, to);
    benchmark::DoNotOptimize(path);
  }
}
BENCHMARK(BM_AStarRandomPairs)->Unit(benchmark::kMicrosecond);

struct Item final : Lib::DataStructures::IHeapItem<Item> {
  int HeapIndex() const override { return index; }
  void SetHeapIndex(int i) override { index = i; }
  int CompareTo(const Item& other) const override { return (other.key > key) - (other.key < key); }
  int key = 0;
  int index = 0;
};

// 16384 items in random order: every Add, then every RemoveFirst.
void BM_Heap16kAddRemove(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  std::vector<Item> items(static_cast<std::size_t>(count));
  std::mt19937 random(777);
  for (Item& item : items) item.key = static_cast<int>(random() % 1000000);
  Lib::DataStructures::Heap<Item> heap(count);
  for (auto _ : state) {
    heap.Clear();
    for (Item& item : items) heap.Add(&item);
    while (heap.Count() > 0) benchmark::DoNotOptimize(heap.RemoveFirst());
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_Heap16kAddRemove)->Arg(16384)->Unit(benchmark::kMicrosecond);

// 16384 items, then raising a quarter of them with UpdateItem, as A* does when it
// finds a cheaper way to a cell that is already open.
void BM_Heap16kUpdateItem(benchmark::State& state) {
  const int count = 16384;
  std::vector<Item> items(static_cast<std::size_t>(count));
  std::mt19937 random(99);
  for (Item& item : items) item.key = static_cast<int>(random() % 1000000) + 1000000;
  Lib::DataStructures::Heap<Item> heap(count);
  for (auto _ : state) {
    state.PauseTiming();
    heap.Clear();
    for (Item& item : items) heap.Add(&item);
    state.ResumeTiming();
    for (int i = 0; i < count; i += 4) {
      items[static_cast<std::size_t>(i)].key -= 1000000;
      heap.UpdateItem(&items[static_cast<std::size_t>(i)]);
    }
    state.PauseTiming();
    for (int i = 0; i < count; i += 4) items[static_cast<std::size_t>(i)].key += 1000000;
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * (count / 4));
}
BENCHMARK(BM_Heap16kUpdateItem)->Unit(benchmark::kMicrosecond);

}  // namespace
