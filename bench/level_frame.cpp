// One whole frame of a shipped level while it is being played: the bot tilts
// the ball along its paths (its steering is worked out between frames, outside
// the timed part), and a level that ends is started again outside the timed
// part, so every timed frame is a frame of a live level.
//
// BM_LevelFrameDrawn: the frame drawn offscreen at 1280 x 720 (physics,
// contracts, hazards, tweens, the display and the software renderer), against
// the 16.7 ms budget of 60 frames a second.
//
// BM_LevelFrameLogicOnly: the frame without drawing, beside the reference of
// bench/support/TmxWorld.h: a Box2D world of its own built from the level's
// .tmx file, kept on the game's path (its ball put where the game's ball is
// before every frame) and stepped as often as the frame stepped, with the same
// push. Every shipped level; each frame of both is timed on its own, so the
// counters give the mean and the median frame of each and how many frames took
// over 20 us, beside the goals (median at most 2.5, mean at most 3 times the
// reference's). Collected and expired contracts, and their saves, are in it.
//
// BM_ContractsAtOnce: the same on a generated level (bench-made content: a
// 48 x 30 floor, 1024 contract places) with N contracts standing at once, the
// ball rolled round by a turning tilt; the goal for 100 is at most 3 times the
// reference with the same bodies.
//
// Both count the heap allocations per frame with the replaced operator new.

#include <benchmark/benchmark.h>

#include "bench/support/LevelRun.h"

namespace {

void RunDrawn(PlayedLevel& level, benchmark::State& state) {
  const Engine::FrameDriver driver(1.0f / 60);
  long long allocations = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (level.Ended()) level.Restart();
    level.Steer();
    const long long before = g_allocations.load(std::memory_order_relaxed);
    state.ResumeTiming();
    driver.Run(1);
    allocations += g_allocations.load(std::memory_order_relaxed) - before;
  }
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
  state.counters["restarts"] = static_cast<double>(level.Restarts());
}

void BM_LevelFrameDrawn(benchmark::State& state) {
  BootGame(true);
  {
    PlayedLevel level(static_cast<int>(state.range(0)) - 1);
    RunDrawn(level, state);
  }
  EndGame();
}

void BM_LevelFrameLogicOnly(benchmark::State& state) {
  BootGame(false);
  RunLogic(state, static_cast<int>(state.range(0)) - 1, true, 2.5, 3);
}

}  // namespace

BENCHMARK(BM_LevelFrameDrawn)->Arg(1)->Arg(8)->Arg(12)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelFrameLogicOnly)
    ->DenseRange(1, 12)
    ->Iterations(3600)
    ->Unit(benchmark::kMicrosecond);
