// One whole frame of a shipped level while it is being played: the bot tilts
// the ball along its paths (its steering is worked out between frames, outside
// the timed part), and a level that ends is started again outside the timed
// part, so every timed frame is a frame of a live level.
//
// BM_LevelFrameDrawn: the frame drawn offscreen at 1280 x 720 (physics,
// contracts, hazards, tweens, the display and the software renderer), against
// the 16.7 ms budget of 60 frames a second.
//
// BM_LevelFrameLogicOnly: the frame without drawing, beside a bare Box2D world
// holding copies of the level's bodies and fixtures (the maze, the hazards'
// and contracts' sensors, the ball) stepped the same number of times with the
// same step and the same push on the ball. Both are timed in the same
// iteration, so their ratio holds on a loaded machine; the goal is at most 3.
//
// Both count the heap allocations per frame with the replaced operator new.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <vector>

#include "engine/Core/Application.h"
#include "engine/Core/FrameDriver.h"
#include "engine/Core/Time.h"
#include "engine/Core/World.h"
#include "engine/IO/SafeFile.h"
#include "engine/Input/Input.h"
#include "engine/Log/Debug.h"
#include "engine/Physics/Physics2D.h"
#include "engine/Render/RenderServer.h"
#include "engine/Render/RenderSystem.h"
#include "engine/UI/UISystem.h"
#include "game/Boot/GameBoot.h"
#include "game/Bot/LevelBot.h"
#include "game/Gameplay/Levels/MazeGrid.h"
#include "game/Gameplay/Player/PlayerMover.h"
#include "game/Managers/LevelManager.h"
#include "game/Scenes/GameAssets.h"
#include "game/Tutorial/TutorialManager.h"

#include "bench/support/AllocationCounter.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double>(b - a).count();
}

// The same bodies and fixtures as the level's physics world, in a Box2D world
// of its own: what the physics of the frame costs with nothing around it.
class BareBox2D {
 public:
  explicit BareBox2D(const b2World& source) : m_world(source.GetGravity()) {
    for (const b2Body* b = source.GetBodyList(); b != nullptr; b = b->GetNext()) {
      b2BodyDef def;
      def.type = b->GetType();
      def.position = b->GetPosition();
      def.angle = b->GetAngle();
      def.linearVelocity = b->GetLinearVelocity();
      def.angularVelocity = b->GetAngularVelocity();
      def.linearDamping = b->GetLinearDamping();
      def.angularDamping = b->GetAngularDamping();
      def.allowSleep = b->IsSleepingAllowed();
      def.awake = b->IsAwake();
      def.fixedRotation = b->IsFixedRotation();
      def.bullet = b->IsBullet();
      def.enabled = b->IsEnabled();
      def.gravityScale = b->GetGravityScale();
      b2Body* copy = m_world.CreateBody(&def);
      for (const b2Fixture* f = b->GetFixtureList(); f != nullptr; f = f->GetNext()) {
        b2FixtureDef fd;
        fd.shape = f->GetShape();
        fd.friction = f->GetFriction();
        fd.restitution = f->GetRestitution();
        fd.restitutionThreshold = f->GetRestitutionThreshold();
        fd.density = f->GetDensity();
        fd.isSensor = f->IsSensor();
        fd.filter = f->GetFilterData();
        copy->CreateFixture(&fd);
      }
      if (def.type == b2_dynamicBody) {
        b2MassData mass;
        b->GetMassData(&mass);
        copy->SetMassData(&mass);
        m_balls.push_back(copy);
      }
    }
  }

  std::size_t BodyCount() const { return static_cast<std::size_t>(m_world.GetBodyCount()); }

  // One physics step as the level's mover and physics server make it: the push,
  // the speed cap, the step.
  void Step(b2Vec2 force, float maxSpeed, float dt, int velocityIterations,
            int positionIterations) {
    for (b2Body* ball : m_balls) {
      ball->ApplyForceToCenter(force, true);
      const b2Vec2 v = ball->GetLinearVelocity();
      if (v.LengthSquared() > maxSpeed * maxSpeed)
        ball->SetLinearVelocity((maxSpeed / v.Length()) * v);
    }
    m_world.Step(dt, velocityIterations, positionIterations);
  }

 private:
  b2World m_world;
  std::vector<b2Body*> m_balls;
};

// A level from its start, piloted by the bot until it ends.
class PlayedLevel {
 public:
  explicit PlayedLevel(int levelIndex) : m_index(levelIndex) {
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
  void Steer() { Engine::Input::SetSimulatedAcceleration(m_bot->Tilt()); }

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

void BM_LevelFrameDrawn(benchmark::State& state) {
  BootGame(true);
  PlayedLevel level(static_cast<int>(state.range(0)) - 1);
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

void BM_LevelFrameLogicOnly(benchmark::State& state) {
  BootGame(false);
  PlayedLevel level(static_cast<int>(state.range(0)) - 1);
  const Engine::FrameDriver driver(1.0f / 60);
  // Warm up: caches, pools and lists reach their size.
  for (int i = 0; i < 120 && !level.Ended(); ++i) {
    level.Steer();
    driver.Run(1);
  }
  auto& physics = Engine::Physics2D::PhysicsWorld();
  auto bare = std::make_unique<BareBox2D>(physics.NativeWorld());
  double levelSeconds = 0, bareSeconds = 0;
  long long frames = 0, allocations = 0;
  for (auto _ : state) {
    if (level.Ended()) {
      level.Restart();
      bare = std::make_unique<BareBox2D>(physics.NativeWorld());
    }
    level.Steer();
    const long long stepsBefore = Engine::Time::FixedStepCount();
    const long long allocationsBefore = g_allocations.load(std::memory_order_relaxed);
    const auto t0 = Clock::now();
    driver.Run(1);
    const auto t1 = Clock::now();
    allocations += g_allocations.load(std::memory_order_relaxed) - allocationsBefore;
    // The steps this frame made, with the push the mover gave the ball.
    const long long steps = Engine::Time::FixedStepCount() - stepsBefore;
    b2Vec2 force{0, 0};
    float maxSpeed = 10;
    if (Engine::GameObject* ball = level.Manager().PlayerObject()) {
      if (auto* mover = ball->GetComponent<Gameplay::Player::PlayerMover>()) {
        const Engine::Vector2 d = mover->CurrentDirection() * mover->MovementForce();
        force = {d.x, d.y};
        maxSpeed = mover->MAXSpeedMagnitude();
      }
    }
    const auto t2 = Clock::now();
    for (long long i = 0; i < steps; ++i)
      bare->Step(force, maxSpeed, Engine::Time::FixedDeltaTime(), physics.VelocityIterations(),
                 physics.PositionIterations());
    const auto t3 = Clock::now();
    levelSeconds += Seconds(t0, t1);
    bareSeconds += Seconds(t2, t3);
    ++frames;
    state.SetIterationTime(Seconds(t0, t1));
  }
  const double n = static_cast<double>(std::max(1LL, frames));
  state.counters["box2d_us"] = bareSeconds / n * 1e6;
  state.counters["ratio"] = bareSeconds > 0 ? levelSeconds / bareSeconds : 0;
  state.counters["goal"] = 3;
  state.counters["bodies"] = static_cast<double>(bare->BodyCount());
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / n;
  state.counters["restarts"] = static_cast<double>(level.Restarts());
}

}  // namespace

BENCHMARK(BM_LevelFrameDrawn)->Arg(1)->Arg(8)->Arg(12)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelFrameLogicOnly)
    ->Arg(1)
    ->Arg(8)
    ->Arg(12)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
