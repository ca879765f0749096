// A whole level played by the bot, as `juros bot --level N` plays it: a fresh
// world, the content loaded, the level built and played through the real frame
// loop without drawing until it is won or lost, its saves going to the
// session's scratch folder. Each iteration is one whole level; the goal for a
// level played to its 180-second end is under 0.1 s.

#include <benchmark/benchmark.h>

#include "engine/Log/Debug.h"
#include "game/Bot/BotRuns.h"
#include "game/Bot/LevelBot.h"

namespace {

void PlayWholeLevel(benchmark::State& state, int level, Bot::Habit habit) {
  Engine::Debug::SetEcho(Engine::Debug::Echo::None);
  Bot::Session session;
  Bot::PlayOptions options;
  options.levelIndex = level - 1;
  options.seed = 1;
  options.habit = habit;
  Bot::Outcome outcome;
  for (auto _ : state) outcome = session.Play(options);
  state.counters["level_s"] = outcome.levelTime;
  state.counters["frames"] = static_cast<double>(outcome.frames);
  state.counters["won"] = outcome.won ? 1 : 0;
  state.counters["goal_s"] = 0.1;
}

// Level 7 with the habit of sweeping the oldest contract first lasts the whole
// 180 seconds (it is lost at the end); level 12 with the habit it teaches is
// won after about a minute; level 1 after about 20 seconds.
void BM_BotWholeLevel180s(benchmark::State& state) {
  PlayWholeLevel(state, 7, Bot::Habit::Oldest);
}
void BM_BotLevel12Taught(benchmark::State& state) {
  PlayWholeLevel(state, 12, Bot::Habit::Patient);
}
void BM_BotLevel1Taught(benchmark::State& state) {
  PlayWholeLevel(state, 1, Bot::Habit::Grab);
}

}  // namespace

BENCHMARK(BM_BotWholeLevel180s)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_BotLevel12Taught)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_BotLevel1Taught)->Unit(benchmark::kMillisecond)->MinTime(2);
