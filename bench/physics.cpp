// Cost of the 2D physics server on a maze the size of a level: merging a tile
// layer into boxes, and one physics step with a ball rolling through it.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/Physics/PhysicsWorld2D.h"
#include "engine/Physics/TileBoxMerger.h"

using namespace Engine;

namespace {

// A w x h maze: a border, and walls on every fourth row and column with gaps.
std::vector<Vector2Int> MazeCells(int w, int h) {
  std::vector<Vector2Int> cells;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const bool border = x == 0 || y == 0 || x == w - 1 || y == h - 1;
      const bool wall = (y % 4 == 0 && x % 7 != 3) || (x % 4 == 0 && y % 5 != 2);
      if (border || wall) cells.push_back({x, y});
    }
  return cells;
}

void BM_MergeTileLayer(benchmark::State& state) {
  const int size = static_cast<int>(state.range(0));
  const auto cells = MazeCells(size, size);
  for (auto _ : state) benchmark::DoNotOptimize(TileBoxMerger::Merge(cells));
  state.counters["cells"] = static_cast<double>(cells.size());
  state.counters["boxes"] = static_cast<double>(TileBoxMerger::Merge(cells).size());
}
BENCHMARK(BM_MergeTileLayer)->Arg(32)->Arg(128);

void BM_StepMazeWithBall(benchmark::State& state) {
  PhysicsWorld2D world({0, 0});
  const BodyId walls = world.CreateBody({.type = RigidbodyType2D::Static});
  world.CreateTilemapCollider(walls, {.cells = MazeCells(40, 40)});
  BodyDef2D ballDef;
  ballDef.position = {2.5f, 2.5f};
  ballDef.linearDrag = 0.5f;
  const BodyId ball = world.CreateBody(ballDef);
  world.CreateCircleCollider(ball, {.radius = 0.3f});
  int step = 0;
  for (auto _ : state) {
    // Tilt that turns now and then, so the ball keeps hitting walls.
    const float angle = static_cast<float>(step++ / 50) * 1.3f;
    world.AddForce(ball, {2.0f * std::cos(angle), 2.0f * std::sin(angle)});
    world.Step(0.02f);
  }
}
BENCHMARK(BM_StepMazeWithBall);

}  // namespace
