// Per-frame cost of the tween engine, and proof that steady-state frames do not
// allocate: every benchmark reports the heap allocations per iteration counted
// by the replaced global operator new below.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/Math/Math.h"
#include "engine/Tween/TweenManager.h"

#include "bench/support/AllocationCounter.h"

namespace {

using Engine::Ease;
using Engine::LoopType;

constexpr float kFrame = 1.0f / 60.0f;

void ReportAllocations(benchmark::State& state, long long before) {
  state.counters["allocs_per_iter"] = benchmark::Counter(
      static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations()));
}

// 1000 float tweens playing for ever (yoyo), one Update per iteration.
void BM_Update1000FloatTweens(benchmark::State& state) {
  Engine::TweenManager tweens;
  std::vector<float> values(1000, 0.0f);
  for (float& v : values) {
    tweens.To([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 0.75f)
        .SetEase(Ease::OutQuad)
        .SetLoops(-1, LoopType::Yoyo);
  }
  for (int i = 0; i < 10; ++i) tweens.Update(kFrame, kFrame);  // warm up
  const long long before = g_allocations.load();
  for (auto _ : state) {
    tweens.Update(kFrame, kFrame);
    benchmark::DoNotOptimize(values.data());
  }
  ReportAllocations(state, before);
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Update1000FloatTweens);

// 1000 position tweens with an overshooting ease and callbacks on every frame.
void BM_Update1000Vector3TweensWithCallbacks(benchmark::State& state) {
  Engine::TweenManager tweens;
  std::vector<Engine::Vector3> positions(1000);
  long long updates = 0;
  for (auto& p : positions) {
    tweens
        .To([&p] { return p; }, [&p](Engine::Vector3 x) { p = x; }, Engine::Vector3(1, 2, 0), 0.5f)
        .SetEase(Ease::OutBack, 2.5f)
        .SetLoops(-1, LoopType::Restart)
        .OnUpdate([&updates] { ++updates; });
  }
  for (int i = 0; i < 10; ++i) tweens.Update(kFrame, kFrame);
  const long long before = g_allocations.load();
  for (auto _ : state) {
    tweens.Update(kFrame, kFrame);
    benchmark::DoNotOptimize(positions.data());
  }
  ReportAllocations(state, before);
  state.SetItemsProcessed(state.iterations() * 1000);
  benchmark::DoNotOptimize(updates);
}
BENCHMARK(BM_Update1000Vector3TweensWithCallbacks);

// 100 looping sequences of 10 tweens each (1000 nested tweens), unscaled time.
void BM_Update100SequencesOf10(benchmark::State& state) {
  Engine::TweenManager tweens;
  std::vector<float> values(1000, 0.0f);
  for (int s = 0; s < 100; ++s) {
    Engine::Sequence seq = tweens.NewSequence();
    for (int k = 0; k < 10; ++k) {
      float& v = values[s * 10 + k];
      seq.Append(tweens.To([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 0.1f));
    }
    seq.SetLoops(-1, LoopType::Restart).SetUpdate(true);
  }
  for (int i = 0; i < 120; ++i) tweens.Update(0.0f, kFrame);  // through a full cycle
  const long long before = g_allocations.load();
  for (auto _ : state) {
    tweens.Update(0.0f, kFrame);
    benchmark::DoNotOptimize(values.data());
  }
  ReportAllocations(state, before);
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Update100SequencesOf10);

// Churn: every iteration starts 1000 short tweens and plays them to the end.
// Once the pool has grown, the recycled slots serve every new tween.
void BM_Create1000TweensAndFinish(benchmark::State& state) {
  Engine::TweenManager tweens;
  std::vector<float> values(1000, 0.0f);
  auto wave = [&] {
    for (float& v : values) {
      tweens.To([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 0.05f).OnComplete([&v] {
        v = 0;
      });
    }
    for (int f = 0; f < 5; ++f) tweens.Update(kFrame, kFrame);
  };
  wave();  // grows the pool
  const long long before = g_allocations.load();
  for (auto _ : state) wave();
  ReportAllocations(state, before);
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Create1000TweensAndFinish);

}  // namespace
