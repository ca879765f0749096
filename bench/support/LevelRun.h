#pragma once
// A shipped or generated level played through the game's real frame loop, for
// the level frame's benchmarks: the bot (or a turning tilt) steers between
// frames, a level that ends is started again outside the timed part, and
// LogicRun times each frame beside the reference world of bench/support/TmxWorld.h
// built from the same map. Include it from one file of a benchmark program (it
// brings the allocation counter).

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <new>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/Core/Application.h"
#include "engine/Core/FrameDriver.h"
#include "engine/Core/Resources.h"
#include "engine/Core/Time.h"
#include "engine/Core/World.h"
#include "engine/IO/SafeFile.h"
#include "engine/Input/Input.h"
#include "engine/Log/Debug.h"
#include "engine/Physics/Physics2D.h"
#include "engine/Physics/Rigidbody2D.h"
#include "engine/Render/RenderServer.h"
#include "engine/Render/RenderSystem.h"
#include "engine/UI/UISystem.h"
#include "game/Boot/GameBoot.h"
#include "game/Bot/LevelBot.h"
#include "game/Gameplay/Contract.h"
#include "game/Gameplay/Hazards/Spikes.h"
#include "game/Gameplay/Hazards/Wall.h"
#include "game/Gameplay/Levels/LevelController.h"
#include "game/Gameplay/Levels/MazeGrid.h"
#include "game/Gameplay/Player/PlayerMover.h"
#include "game/Managers/LevelManager.h"
#include "game/Scenes/GameAssets.h"
#include "game/Tutorial/TutorialManager.h"

#include "bench/support/AllocationCounter.h"
#include "bench/support/FrameStats.h"
#include "bench/support/TmxWorld.h"

namespace {

using Clock = std::chrono::steady_clock;

// A level from its start, piloted by the bot until it ends.
class PlayedLevel {
 public:
  explicit PlayedLevel(int levelIndex, bool bot = true) : m_index(levelIndex), m_useBot(bot) {
    const auto& assets = Scenes::GameAssets::Get();
    m_onWon = Engine::Callback<void(std::vector<Gameplay::ContractRecord>)>::Lambda(
        [this](std::vector<Gameplay::ContractRecord>) { m_ended = true; });
    m_onLost = Engine::Callback<void()>::Lambda([this] { m_ended = true; });
    assets.levelFinished->AddCallback(m_onWon);
    assets.gameOver->AddCallback(m_onLost);
    Start();
  }
  ~PlayedLevel() {
    const auto& assets = Scenes::GameAssets::Get();
    assets.levelFinished->RemoveCallback(m_onWon);
    assets.gameOver->RemoveCallback(m_onLost);
    m_bot.reset();
  }

  bool Ended() const { return m_ended; }
  Managers::LevelManager& Manager() const { return *m_manager; }
  long long Restarts() const { return m_restarts; }

  // The bot's tilt for the next frame (worked out outside the timed part).
  // Without the bot, a tilt that turns round once in 8 seconds.
  void Steer() {
    if (m_useBot) {
      Engine::Input::SetSimulatedAcceleration(m_bot->Tilt());
      return;
    }
    m_turn += 1.0f / 60 / 8 * 2 * 3.14159265f;
    Engine::Input::SetSimulatedAcceleration(
        {0.45f * std::cos(m_turn), 0.45f * std::sin(m_turn), -0.9f});
  }

  void Restart() {
    ++m_restarts;
    Start();
  }

 private:
  void Start() {
    m_bot.reset();
    m_ended = false;
    Boot::StartLevel(m_index);
    Engine::Input::SetSimulatedAcceleration({0, 0, -1});
    for (int i = 0; i < 10; ++i) {
      m_driver.Run(1);
      m_manager = Engine::World::FindObjectOfType<Managers::LevelManager>();
      m_maze = Gameplay::Levels::MazeGrid::Instance();
      if (m_manager && m_manager->LevelController() && m_maze && m_maze->IsBound()) break;
    }
    if (!m_manager || !m_maze || !m_maze->IsBound()) std::abort();
    m_bot = std::make_unique<Bot::LevelBot>(*m_manager, *m_maze, Bot::Habit::Grab);
  }

  int m_index;
  bool m_useBot = true;
  float m_turn = 0;
  Engine::FrameDriver m_driver{1.0f / 60};
  Managers::LevelManager* m_manager = nullptr;
  Gameplay::Levels::MazeGrid* m_maze = nullptr;
  std::unique_ptr<Bot::LevelBot> m_bot;
  Engine::Callback<void(std::vector<Gameplay::ContractRecord>)> m_onWon;
  Engine::Callback<void()> m_onLost;
  bool m_ended = false;
  long long m_restarts = 0;
};

void BootGame(bool draw) {
  Engine::Debug::SetEcho(Engine::Debug::Echo::None);
  // The saves after each contract go to a scratch folder in memory where the
  // machine has one: their work is timed, the waits for this machine's busy
  // disk are not (a pupil's device waits for its own flash).
  const std::filesystem::path shm = "/dev/shm";
  std::error_code error;
  const auto data =
      (std::filesystem::is_directory(shm, error) ? shm : std::filesystem::temp_directory_path()) /
      "juros-bench-data";
  Engine::Application::SetPersistentDataPath(data);
  Engine::SafeFile::SetSyncToDisk(false);
  static Engine::RenderServer server;
  static Engine::RenderSystem render(server);
  if (draw) {
    if (!server.IsOpen()) server.OpenHeadless(1280, 720);
    render.Install();
  } else {
    render.Uninstall();
  }
  Engine::UISystem::Install();
  TutorialManager::tutorialsEnabled = false;
  Boot::BootOptions options;
  options.seed = 3;
  options.services = false;
  Boot::Initialize(options);
  Boot::LoadContent();
}

// The game's level frame beside the reference world of the same map, frame by
// frame; `ended` says whether a timed frame ended the level (it is then
// started again, and the reference made again, outside the timed part).
class LogicRun {
 public:
  LogicRun(PlayedLevel& level, std::string tmx) : m_level(level), m_tmx(std::move(tmx)) { Build(); }

  // One frame of each; false when the reference does not cover the game's map.
  void Frame() {
    if (m_level.Ended()) {
      m_level.Restart();
      Build();
    }
    m_level.Steer();
    Follow();
    auto& physics = Engine::Physics2D::PhysicsWorld();
    const long long stepsBefore = Engine::Time::FixedStepCount();
    const long long allocationsBefore = g_allocations.load(std::memory_order_relaxed);
    const auto t0 = Clock::now();
    m_driver.Run(1);
    const auto t1 = Clock::now();
    m_allocations += g_allocations.load(std::memory_order_relaxed) - allocationsBefore;
    const long long steps = Engine::Time::FixedStepCount() - stepsBefore;
    const auto t2 = Clock::now();
    m_reference->Steps(steps, m_force, m_maxSpeed, Engine::Time::FixedDeltaTime(),
                       physics.VelocityIterations(), physics.PositionIterations());
    const auto t3 = Clock::now();
    m_game.Add(std::chrono::duration<double, std::micro>(t1 - t0).count());
    m_bare.Add(std::chrono::duration<double, std::micro>(t3 - t2).count());
  }

  void Report(benchmark::State& state) const {
    state.counters["game_median_us"] = m_game.Median();
    state.counters["game_mean_us"] = m_game.Mean();
    state.counters["ref_median_us"] = m_bare.Median();
    state.counters["ref_mean_us"] = m_bare.Mean();
    state.counters["ratio_median"] = m_bare.Median() > 0 ? m_game.Median() / m_bare.Median() : 0;
    state.counters["ratio_mean"] = m_bare.Mean() > 0 ? m_game.Mean() / m_bare.Mean() : 0;
    state.counters["game_over_20us"] = static_cast<double>(m_game.Over(20));
    state.counters["ref_over_20us"] = static_cast<double>(m_bare.Over(20));
    state.counters["frames"] = static_cast<double>(m_game.Count());
    state.counters["ref_bodies"] = static_cast<double>(m_reference->BodyCount());
    state.counters["allocs_per_frame"] =
        static_cast<double>(m_allocations) /
        static_cast<double>(std::max<std::size_t>(1, m_game.Count()));
    state.counters["restarts"] = static_cast<double>(m_level.Restarts());
    if (auto* controller = m_level.Manager().LevelController())
      state.counters["contracts"] = static_cast<double>(controller->ContractObjects().size());
  }

  // Whether the reference's walls lie where the game's static bodies do.
  bool SameBounds() const { return m_sameBounds; }
  const std::string& BoundsText() const { return m_boundsText; }

 private:
  void Build() {
    m_reference = std::make_unique<bench::TmxWorld>(m_tmx);
    // The game's static shapes' bounds, to check the reference's map against.
    b2AABB game{{1e9f, 1e9f}, {-1e9f, -1e9f}};
    const b2World& world = Engine::Physics2D::PhysicsWorld().NativeWorld();
    for (const b2Body* b = world.GetBodyList(); b; b = b->GetNext()) {
      if (b->GetType() != b2_staticBody) continue;
      for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
        if (f->IsSensor()) continue;
        b2AABB box;
        f->GetShape()->ComputeAABB(&box, b->GetTransform(), 0);
        game.Combine(box);
      }
    }
    const b2AABB mine = m_reference->WallBounds();
    const float d = std::max({std::fabs(mine.lowerBound.x - game.lowerBound.x),
                              std::fabs(mine.lowerBound.y - game.lowerBound.y),
                              std::fabs(mine.upperBound.x - game.upperBound.x),
                              std::fabs(mine.upperBound.y - game.upperBound.y)});
    m_sameBounds = d < 0.05f;
    m_boundsText =
        std::to_string(mine.lowerBound.x) + "," + std::to_string(mine.lowerBound.y) + " " +
        std::to_string(mine.upperBound.x) + "," + std::to_string(mine.upperBound.y) + " against " +
        std::to_string(game.lowerBound.x) + "," + std::to_string(game.lowerBound.y) + " " +
        std::to_string(game.upperBound.x) + "," + std::to_string(game.upperBound.y);
    // The game's doors and traps, each with the reference's nearest one.
    m_doors.clear();
    m_traps.clear();
    for (auto* door : Engine::World::FindObjectsOfType<Gameplay::Hazards::Wall>())
      m_doors.push_back({door, Nearest(m_reference->Doors(), door->transform()->Position())});
    for (auto* trap : Engine::World::FindObjectsOfType<Gameplay::Hazards::Spikes>())
      m_traps.push_back({trap, Nearest(m_reference->Traps(), trap->transform()->Position())});
  }

  static std::size_t Nearest(const std::vector<bench::TmxWorld::Object>& objects,
                             Engine::Vector3 at) {
    std::size_t best = 0;
    float bestDistance = 1e30f;
    for (std::size_t i = 0; i < objects.size(); ++i) {
      const float dx = objects[i].centre.x - at.x, dy = objects[i].centre.y - at.y;
      if (dx * dx + dy * dy < bestDistance) {
        bestDistance = dx * dx + dy * dy;
        best = i;
      }
    }
    return best;
  }

  // Before the frame: the reference where the game is.
  void Follow() {
    m_force = {0, 0};
    m_maxSpeed = 10;
    if (Engine::GameObject* ball = m_level.Manager().PlayerObject()) {
      if (auto* body = ball->GetComponent<Engine::Rigidbody2D>()) {
        const Engine::Vector2 p = body->Position(), v = body->Velocity();
        m_reference->PlaceBall({p.x, p.y}, {v.x, v.y});
      }
      if (auto* mover = ball->GetComponent<Gameplay::Player::PlayerMover>()) {
        const Engine::Vector2 d = mover->CurrentDirection() * mover->MovementForce();
        m_force = {d.x, d.y};
        m_maxSpeed = mover->MAXSpeedMagnitude();
      }
    }
    m_contracts.clear();
    if (auto* controller = m_level.Manager().LevelController())
      for (Gameplay::Contract* c : controller->ContractObjects())
        if (c) m_contracts.push_back({c->transform()->Position().x, c->transform()->Position().y});
    m_reference->PlaceContracts(m_contracts);
    for (auto& [door, i] : m_doors)
      if (door) bench::TmxWorld::Switch(m_reference->Door(i), !door->IsActive());
    for (auto& [trap, i] : m_traps)
      if (trap) bench::TmxWorld::Switch(m_reference->Trap(i), trap->SpikesActive());
  }

  PlayedLevel& m_level;
  std::string m_tmx;
  const Engine::FrameDriver m_driver{1.0f / 60};
  std::unique_ptr<bench::TmxWorld> m_reference;
  std::vector<std::pair<Gameplay::Hazards::Wall*, std::size_t>> m_doors;
  std::vector<std::pair<Gameplay::Hazards::Spikes*, std::size_t>> m_traps;
  std::vector<b2Vec2> m_contracts;
  b2Vec2 m_force{0, 0};
  float m_maxSpeed = 10;
  bench::FrameTimes m_game, m_bare;
  long long m_allocations = 0;
  bool m_sameBounds = false;
  std::string m_boundsText;
};

std::string MapFile(int levelIndex) {
  std::vector<std::filesystem::path> maps;
  for (const auto& entry :
       std::filesystem::directory_iterator(Engine::Resources::ContentRoot() / "Maps"))
    if (entry.path().extension() == ".tmx") maps.push_back(entry.path());
  std::sort(maps.begin(), maps.end());
  return maps.at(static_cast<std::size_t>(levelIndex)).string();
}

void RunLogicOn(PlayedLevel& level, benchmark::State& state, int levelIndex, double goalMedian,
                double goalMean) {
  const Engine::FrameDriver driver(1.0f / 60);
  // Warm up: caches, pools and lists reach their size.
  for (int i = 0; i < 120 && !level.Ended(); ++i) {
    level.Steer();
    driver.Run(1);
  }
  LogicRun run(level, MapFile(levelIndex));
  if (!run.SameBounds()) {
    state.SkipWithError(
        ("the reference's walls are not where the game's are: " + run.BoundsText()).c_str());
    return;
  }
  for (auto _ : state) run.Frame();
  run.Report(state);
  if (goalMedian > 0) state.counters["goal_median"] = goalMedian;
  if (goalMean > 0) state.counters["goal_mean"] = goalMean;
}

// After a benchmark: every scene and object goes while the program's own
// lists still stand (left to the program's exit, they went in no fixed order).
void EndGame() {
  Engine::World::Reset();
}

void RunLogic(benchmark::State& state, int levelIndex, bool bot, double goalMedian,
              double goalMean) {
  {
    PlayedLevel level(levelIndex, bot);
    RunLogicOn(level, state, levelIndex, goalMedian, goalMean);
  }
  EndGame();
}

}  // namespace
