// One whole frame of a shipped level, drawn offscreen at 1280 x 720: physics,
// contracts, hazards, tweens, the display and the software renderer. Shows the
// frame time against the 16.7 ms budget of 60 frames a second, and the heap
// allocations per frame counted by the replaced operator new below.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>

#include "engine/Core/Application.h"
#include "engine/Core/FrameDriver.h"
#include "engine/Core/World.h"
#include "engine/Input/Input.h"
#include "engine/Log/Debug.h"
#include "engine/Render/RenderServer.h"
#include "engine/Render/RenderSystem.h"
#include "engine/UI/UISystem.h"
#include "game/Boot/GameBoot.h"

#include "bench/support/AllocationCounter.h"

namespace {

void RunLevel(benchmark::State& state, bool draw) {
  Engine::Debug::SetEcho(Engine::Debug::Echo::None);
  auto data = std::filesystem::temp_directory_path() / "juros-bench-data";
  Engine::Application::SetPersistentDataPath(data);
  static Engine::RenderServer server;
  static Engine::RenderSystem render(server);
  if (draw) {
    if (!server.IsOpen()) server.OpenHeadless(1280, 720);
    render.Install();
  } else {
    render.Uninstall();
  }
  Engine::UISystem::Install();
  Boot::BootOptions options;
  options.seed = 3;
  options.services = false;
  Boot::Initialize(options);
  Boot::LoadContent();
  Boot::StartLevel(static_cast<int>(state.range(0)) - 1);
  Engine::Input::SetSimulatedAcceleration({0.3f, 0.2f, -0.9f});
  Engine::FrameDriver driver(1.0f / 60);
  driver.Run(120);  // warm up: caches, pools and lists reach their size
  long long before = g_allocations.load();
  for (auto _ : state) driver.Run(1);
  state.counters["allocs_per_frame"] = benchmark::Counter(
      static_cast<double>(g_allocations.load() - before), benchmark::Counter::kAvgIterations);
}

void BM_LevelFrameDrawn(benchmark::State& state) {
  RunLevel(state, true);
}
void BM_LevelFrameLogicOnly(benchmark::State& state) {
  RunLevel(state, false);
}

}  // namespace

BENCHMARK(BM_LevelFrameDrawn)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelFrameLogicOnly)->Arg(1)->Arg(8)->Unit(benchmark::kMicrosecond);
