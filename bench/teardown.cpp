// Tearing a level's physics down: a tile layer that cannot be merged into few
// boxes (a checkerboard, one shape per wall cell) destroyed through its body,
// as a level's end does, and through its collider alone.

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/Physics/PhysicsWorld2D.h"

using namespace Engine;

namespace {

TilemapShape2D Checkerboard(int side) {
  TilemapShape2D shape;
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x)
      if ((x + y) % 2 == 0) shape.cells.push_back({x, y});
  return shape;
}

void BM_DestroyLayerBody(benchmark::State& state) {
  const TilemapShape2D shape = Checkerboard(static_cast<int>(state.range(0)));
  PhysicsWorld2D world({0, 0});
  for (auto _ : state) {
    state.PauseTiming();
    const BodyId body = world.CreateBody({.type = RigidbodyType2D::Static});
    world.CreateTilemapCollider(body, shape);
    world.Step(1.0f / 50);  // as in a level: the world has stepped since
    state.ResumeTiming();
    world.DestroyBody(body);
  }
  state.counters["shapes"] = static_cast<double>(shape.cells.size());
}
BENCHMARK(BM_DestroyLayerBody)->Arg(64)->Arg(256)->Arg(1024)->Unit(benchmark::kMillisecond);

void BM_DestroyLayerCollider(benchmark::State& state) {
  const TilemapShape2D shape = Checkerboard(static_cast<int>(state.range(0)));
  PhysicsWorld2D world({0, 0});
  const BodyId body = world.CreateBody({.type = RigidbodyType2D::Static});
  for (auto _ : state) {
    state.PauseTiming();
    const ColliderId collider = world.CreateTilemapCollider(body, shape);
    world.Step(1.0f / 50);
    state.ResumeTiming();
    world.DestroyCollider(collider);
  }
  state.counters["shapes"] = static_cast<double>(shape.cells.size());
}
BENCHMARK(BM_DestroyLayerCollider)->Arg(64)->Arg(256)->Arg(1024)->Unit(benchmark::kMillisecond);

}  // namespace
