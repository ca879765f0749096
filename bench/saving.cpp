// One save of a running level, step by step: the stores' sections built
// (serialize), the text made (indented JSON, and its Base64), the temporary
// file written, flushed to the disk (fsync), renamed over the save file and
// the folder synced; then the whole Save, the frame's part of a save behind
// the frame, and a Load as the game calls them.
// The state is a shipped level after a few seconds of play with contracts
// collected, and best times of every level.
//
// The file goes to the data folder given by JUROS_BENCH_DATA (default: a
// folder in the system's temporary folder); fsync costs what that disk asks.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/Core/Application.h"
#include "engine/Core/FrameDriver.h"
#include "engine/Input/Input.h"
#include "engine/Log/Debug.h"
#include "framework/Essentials/Persistence/JsonEncryption.h"
#include "framework/Essentials/Persistence/SaveManager.h"
#include "game/Boot/GameBoot.h"
#include "game/Persistence/CompletedLevelStore.h"

namespace {

namespace fs = std::filesystem;
using Essentials::Persistence::EncryptionMode;
using Essentials::Persistence::Json;
using Essentials::Persistence::JsonEncryption;
using Essentials::Persistence::SaveManager;
using Clock = std::chrono::steady_clock;

// A level in play, once per program.
SaveManager& LevelInPlay() {
  static bool s_ready = false;
  if (!s_ready) {
    s_ready = true;
    Engine::Debug::SetEcho(Engine::Debug::Echo::None);
    const char* folder = std::getenv("JUROS_BENCH_DATA");
    const fs::path data =
        folder && *folder ? fs::path(folder) : fs::temp_directory_path() / "juros-bench-saving";
    fs::remove_all(data);
    Engine::Application::SetPersistentDataPath(data);
    Boot::BootOptions options;
    options.seed = 3;
    options.services = false;
    Boot::Initialize(options);
    Boot::LoadContent();
    Boot::StartLevel(0);
    Engine::Input::SetSimulatedAcceleration({0.3f, 0.2f, -0.9f});
    Engine::FrameDriver driver(1.0f / 60);
    driver.Run(600);  // ten seconds: contracts collected and replaced, the debt grown
    auto* scores = SaveManager::Instance().GetDataStore<Persistence::CompletedLevelStore>();
    for (int level = 0; level < Boot::LevelCount(); ++level)
      scores->UpdateScore(level, 20.0f + 3.7f * static_cast<float>(level));
  }
  return SaveManager::Instance();
}

void Sizes(benchmark::State& state, const std::string& text) {
  state.counters["file_bytes"] = static_cast<double>(text.size());
}

void BM_SaveSerialize(benchmark::State& state) {
  SaveManager& saves = LevelInPlay();
  for (auto _ : state) {
    Json file = saves.SerializeStores();
    benchmark::DoNotOptimize(file);
  }
}

void BM_SaveEncode(benchmark::State& state) {
  const Json file = LevelInPlay().SerializeStores();
  JsonEncryption encoding;
  encoding.SetEncryptionMode(static_cast<EncryptionMode>(state.range(0)));
  std::string text;
  for (auto _ : state) {
    text = encoding.Encode(file);
    benchmark::DoNotOptimize(text);
  }
  Sizes(state, text);
}

// The steps of the crash-safe replacement, each timed on its own while the
// others run as they do in a save: 0 write the temporary file, 1 fsync it,
// 2 rename it over the save file, 3 sync the folder.
void BM_SaveFileStep(benchmark::State& state) {
  const int step = static_cast<int>(state.range(0));
  SaveManager& saves = LevelInPlay();
  JsonEncryption encoding;
  const std::string text = encoding.Encode(saves.SerializeStores());
  const fs::path target = saves.Settings().FilePath();
  fs::create_directories(target.parent_path());
  const fs::path temporary = target.parent_path() / ".save.json.bench";
  for (auto _ : state) {
    Clock::time_point marks[5];
    marks[0] = Clock::now();
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0 || ::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
      state.SkipWithError("cannot write the temporary file");
      break;
    }
    marks[1] = Clock::now();
    ::fsync(fd);
    ::close(fd);
    marks[2] = Clock::now();
    ::rename(temporary.c_str(), target.c_str());
    marks[3] = Clock::now();
    const int dir = ::open(target.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ::fsync(dir);
    ::close(dir);
    marks[4] = Clock::now();
    state.SetIterationTime(std::chrono::duration<double>(marks[step + 1] - marks[step]).count());
  }
  Sizes(state, text);
}

// Save() as the level calls it after a contract event.
void BM_SaveWhole(benchmark::State& state) {
  SaveManager& saves = LevelInPlay();
  for (auto _ : state) saves.Save();
  state.counters["file_bytes"] = static_cast<double>(fs::file_size(saves.Settings().FilePath()));
}

// SaveBehind() as the level calls it after a contract event: what the frame
// pays (the sections taken and handed to the save writer). The writing is not
// timed: each iteration waits for it outside the timed part, so every save is
// written and none is dropped for a newer one.
void BM_SaveBehindFrame(benchmark::State& state) {
  SaveManager& saves = LevelInPlay();
  for (auto _ : state) {
    const auto start = Clock::now();
    saves.SaveBehind();
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    saves.Flush();
  }
}

// Load() as the level selection calls it.
void BM_Load(benchmark::State& state) {
  SaveManager& saves = LevelInPlay();
  saves.Save();
  for (auto _ : state) benchmark::DoNotOptimize(saves.Load());
}

BENCHMARK(BM_SaveSerialize)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveEncode)
    ->Arg(static_cast<int>(EncryptionMode::NoEncryption))
    ->Arg(static_cast<int>(EncryptionMode::Binarize))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveFileStep)->DenseRange(0, 3)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveWhole)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveBehindFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Load)->Unit(benchmark::kMicrosecond);

}  // namespace
