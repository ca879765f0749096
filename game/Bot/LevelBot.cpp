#include "game/Bot/LevelBot.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/Core/FrameDriver.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Resources.h"
#include "engine/Core/Time.h"
#include "engine/Core/World.h"
#include "engine/Input/Input.h"
#include "engine/Physics/Rigidbody2D.h"
#include "game/Boot/GameBoot.h"
#include "game/Gameplay/Contract.h"
#include "game/Gameplay/Hazards/Hole.h"
#include "game/Gameplay/Hazards/Spikes.h"
#include "game/Managers/LevelManager.h"
#include "game/Scenes/GameAssets.h"
#include "game/Tutorial/TutorialManager.h"

namespace Bot {

using Engine::Vector2;
using Engine::Vector2Int;
using Engine::Vector3;
using Gameplay::Contract;

namespace {

// Steering. The ball rolls at about 6.7 cells a second per g of steady tilt
// (0.3 g gives 2 cells a second) and is capped at 6.
constexpr float kCellsPerSecondPerG = 6.7f;
constexpr float kTurnSpeed = 1.1f;  // cells a second when reaching a turn
constexpr float kBrake = 4.0f;      // cells a second per second of braking before a turn
constexpr float kVelocityGain = 0.4f;
constexpr float kCrossTrackGain = 4.0f;
constexpr float kMaxTilt = 1.0f;
// What the bot reckons a cell of path costs at a cruise of 3.5 cells a second,
// for the contracts' timing; a slower cruise costs more in proportion.
constexpr float kSecondsPerCell = 0.35f;
constexpr float kExpertCruise = 3.5f;
constexpr float kPi = 3.14159265f;

Vector2 Cell2(Vector3 v) {
  return v.XY();
}

}  // namespace

LevelBot::LevelBot(Managers::LevelManager& level, Gameplay::Levels::MazeGrid& maze, Habit habit,
                   Pace pace, std::uint64_t seed)
    : m_level(&level),
      m_maze(&maze),
      m_habit(habit),
      m_pace(PaceModel::Of(pace)),
      m_expert(pace == Pace::Expert),
      m_slips(static_cast<std::mt19937::result_type>(seed * 2654435761u + 97u)) {
  m_nextLook = m_pace.reaction;
  m_blockedNow = [this](Vector2Int cell) {
    return std::find(m_avoid.begin(), m_avoid.end(), cell) != m_avoid.end();
  };
  m_blockedSoon = [this](Vector2Int cell) {
    return m_blockedNow(cell) || m_maze->DangerousWithin(cell, m_pace.hazardAhead);
  };
  Gameplay::Hazards::Spikes::PlayerSpiked.Add(Engine::Bind(this, &LevelBot::OnHit));
  Gameplay::Hazards::Hole::PlayerWalkedOnHole.Add(Engine::Bind(this, &LevelBot::OnHit));
}

LevelBot::~LevelBot() {
  Gameplay::Hazards::Spikes::PlayerSpiked.Remove(Engine::Bind(this, &LevelBot::OnHit));
  Gameplay::Hazards::Hole::PlayerWalkedOnHole.Remove(Engine::Bind(this, &LevelBot::OnHit));
}

void LevelBot::OnHit(Gameplay::Player::PlayerController*) {
  ++m_hazardHits;
}

void LevelBot::Track(float now) {
  auto* controller = m_level->LevelController();
  m_tracked.erase(std::remove_if(m_tracked.begin(), m_tracked.end(),
                                 [](const Tracked& t) {
                                   Contract* c = t.contract.Get();
                                   return c == nullptr || c->gameObject()->IsDestroyRequested();
                                 }),
                  m_tracked.end());
  if (controller == nullptr) return;
  for (Contract* c : controller->ContractObjects()) {
    bool known = std::any_of(m_tracked.begin(), m_tracked.end(),
                             [c](const Tracked& t) { return t.contract.Get() == c; });
    if (!known) m_tracked.push_back({c, now, -1});
  }
  // Contracts taken off the level's list are gone for the bot too.
  m_tracked.erase(std::remove_if(m_tracked.begin(), m_tracked.end(),
                                 [controller](const Tracked& t) {
                                   const auto& list = controller->ContractObjects();
                                   return std::find(list.begin(), list.end(), t.contract.Get()) ==
                                          list.end();
                                 }),
                  m_tracked.end());
}

float LevelBot::Travel(const Tracked& t) const {
  const float perCell = kSecondsPerCell * kExpertCruise / m_pace.cruise;
  return t.pathCells < 0 ? 1e9f
                         : 0.5f + m_pace.reaction + static_cast<float>(t.pathCells) * perCell;
}

// Path lengths from the ball to every contract, keeping off the others.
void LevelBot::Measure() {
  Engine::GameObject* ball = m_level->PlayerObject();
  if (ball == nullptr) return;
  const Vector3 at = ball->transform()->Position();
  for (Tracked& t : m_tracked) {
    m_avoid.clear();
    for (const Tracked& other : m_tracked)
      if (&other != &t) m_avoid.push_back(m_maze->CellOf(other.contract->transform()->Position()));
    const Vector3 goal = t.contract->transform()->Position();
    bool found = m_maze->FindPath(at, goal, m_scratch, &m_blockedNow);
    if (!found) found = m_maze->FindPath(at, goal, m_scratch);
    t.pathCells = found ? static_cast<int>(m_scratch.size()) : -1;
  }
}

bool LevelBot::Wanted(const Tracked& t, float now) const {
  const float arrive = now - t.born + Travel(t);
  if (arrive >= kExpires - 1.0f) return false;  // gone before the ball is there
  const bool grown = arrive >= kGrown;
  const bool compound = t.contract->FeeType() == Data::FeeType::Compound;
  switch (m_habit) {
    case Habit::Grab:
    case Habit::Oldest:
      return true;
    case Habit::Patient:
      return !compound || grown;
    case Habit::Hoarder:
      return grown;
  }
  return true;
}

Contract* LevelBot::Choose(float now) {
  const Tracked* best = nullptr;
  for (const Tracked& t : m_tracked) {
    if (t.pathCells < 0 || !Wanted(t, now)) continue;
    if (best == nullptr) {
      best = &t;
      continue;
    }
    bool better = false;
    switch (m_habit) {
      case Habit::Grab:
        better = t.pathCells < best->pathCells;
        break;
      case Habit::Oldest:
        better = t.born < best->born || (t.born == best->born && t.pathCells < best->pathCells);
        break;
      case Habit::Patient: {
        // A grown compound contract first (the oldest), then the nearest simple one.
        const bool tc = t.contract->FeeType() == Data::FeeType::Compound;
        const bool bc = best->contract->FeeType() == Data::FeeType::Compound;
        if (tc != bc) {
          better = tc;
        } else if (tc) {
          better = t.born < best->born;
        } else {
          better = t.pathCells < best->pathCells;
        }
        break;
      }
      case Habit::Hoarder:
        better = t.born < best->born;
        break;
    }
    if (better) best = &t;
  }
  return best ? best->contract.Get() : nullptr;
}

// While it waits: the contract the habit will want first.
Contract* LevelBot::NextToGrow(float now) const {
  const Tracked* best = nullptr;
  for (const Tracked& t : m_tracked) {
    if (t.pathCells < 0) continue;
    if (now - t.born >= kExpires - 2.0f) continue;
    if (m_habit == Habit::Patient && t.contract->FeeType() != Data::FeeType::Compound) continue;
    if (best == nullptr || t.born < best->born) best = &t;
  }
  (void)now;
  return best ? best->contract.Get() : nullptr;
}

bool LevelBot::PlanTo(Vector3 goal, Contract* target) {
  Engine::GameObject* ball = m_level->PlayerObject();
  const Vector3 at = ball->transform()->Position();
  m_avoid.clear();
  for (const Tracked& t : m_tracked)
    if (t.contract.Get() != target)
      m_avoid.push_back(m_maze->CellOf(t.contract->transform()->Position()));
  // Kindest first: off hazards that turn dangerous soon, then off those that are
  // dangerous now, then through the other contracts if nothing else goes.
  if (m_maze->FindPath(at, goal, m_path, &m_blockedSoon)) return true;
  if (m_maze->FindPath(at, goal, m_path, &m_blockedNow)) return true;
  return m_maze->FindPath(at, goal, m_path);
}

// Reads the map and picks the contract and the way to it.
void LevelBot::Look(float now, Contract* target, const Tracked* tracked, Vector2Int cell) {
  Measure();
  // A target is kept until it is gone or no longer wanted.
  if (target == nullptr || !Wanted(*tracked, now)) target = Choose(now);
  m_target = target;
  m_waiting = target == nullptr;
  Contract* aim = target ? target : NextToGrow(now);
  m_path.clear();
  if (aim != nullptr) {
    PlanTo(aim->transform()->Position(), target);
    if (m_waiting) {
      // Wait one cell short of it, on a cell without a hazard.
      if (!m_path.empty()) m_path.pop_back();
      while (!m_path.empty() && m_maze->DangerousWithin(m_maze->CellOf(m_path.back()), 1e6f))
        m_path.pop_back();
    }
  }
  m_plannedFrom = cell;
  m_plannedVersion = m_maze->StateVersion();
  m_plannedAt = now;
  m_plannedFor = target;
  m_plannedContracts = m_tracked.size();
}

// The pupil looks at the map only now and then, and takes a moment to decide
// after its contract is gone; in between it follows the way it chose. False
// while it is still deciding.
bool LevelBot::PupilLooks(float now, Contract* target, Vector2Int cell) {
  if (m_plannedFor != nullptr && target == nullptr) {
    // Taken or vanished: the next choice comes after the reaction.
    m_plannedFor = nullptr;
    m_target = nullptr;
    m_path.clear();
    m_waiting = false;
    m_nextLook = now + m_pace.reaction;
  }
  if (now < m_nextLook) {
    if (m_path.empty() && !m_waiting && m_plannedFor == nullptr) return false;
    // Follow the way: the cells reached are behind the ball.
    if (cell != m_plannedFrom) {
      for (std::size_t i = 0; i < m_path.size(); ++i) {
        if (m_maze->CellOf(m_path[i]) != cell) continue;
        m_path.erase(m_path.begin(), m_path.begin() + static_cast<std::ptrdiff_t>(i) + 1);
        m_plannedFrom = cell;
        break;
      }
    }
    return true;
  }
  const Tracked* tracked = nullptr;
  for (const Tracked& t : m_tracked)
    if (t.contract.Get() == target) tracked = &t;
  Look(now, tracked ? target : nullptr, tracked, cell);
  m_nextLook = now + m_pace.lookEvery;
  return true;
}

Vector3 LevelBot::Tilt() {
  Engine::GameObject* ball = m_level->PlayerObject();
  auto* controller = m_level->LevelController();
  if (ball == nullptr || controller == nullptr || !m_maze->IsBound()) return {0, 0, -1};
  const float now = Engine::Time::GameTime();
  Track(now);

  const Vector3 at3 = ball->transform()->Position();
  const Vector2Int cell = m_maze->CellOf(at3);
  Contract* target = m_target.Get();
  const Tracked* tracked = nullptr;
  for (const Tracked& t : m_tracked)
    if (t.contract.Get() == target) tracked = &t;
  if (tracked == nullptr) target = nullptr;

  if (m_expert) {
    const bool replan = cell != m_plannedFrom || m_maze->StateVersion() != m_plannedVersion ||
                        now - m_plannedAt >= m_pace.lookEvery || target != m_plannedFor ||
                        m_tracked.size() != m_plannedContracts || target == nullptr;
    if (replan) Look(now, target, tracked, cell);
  } else {
    if (!PupilLooks(now, target, cell)) return {0, 0, -1};
    // A tilt is held a moment before it is corrected.
    if (m_heldSince >= 0 && now - m_heldSince < m_pace.correctEvery) return m_heldTilt;
  }

  Vector2 velocity;
  if (auto* body = ball->GetComponent<Engine::Rigidbody2D>()) velocity = body->Velocity();
  const Vector3 tilt = Steer(Cell2(at3), velocity, m_waiting);
  if (!m_expert) {
    m_heldTilt = tilt;
    m_heldSince = now;
  }
  return tilt;
}

Vector3 LevelBot::Steer(Vector2 at, Vector2 velocity, bool stopAtEnd) {
  Vector2 desired;
  if (m_path.empty()) {
    // Nothing to go to: hold still in the middle of the cell.
    const Vector3 home = m_maze->Grid()
                             ? m_maze->Grid()->CelCenter(m_plannedFrom.x, m_plannedFrom.y)
                             : Vector3{at.x, at.y, 0};
    desired = (home.XY() - at) * 2.0f;
  } else {
    // Follow the line from this cell's centre through the first step; speed by
    // how far the straight run goes.
    const Vector2 centre = m_maze->Grid()->CelCenter(m_plannedFrom.x, m_plannedFrom.y).XY();
    Vector2 direction = m_path.front().XY() - centre;
    const float length = direction.Magnitude();
    direction = length > 0 ? direction * (1.0f / length) : Vector2{};
    std::size_t run = 0;
    while (run + 1 < m_path.size()) {
      Vector2 next = m_path[run + 1].XY() - m_path[run].XY();
      if (std::fabs(next.x * direction.y - next.y * direction.x) > 0.01f) break;
      ++run;
    }
    const bool runEndsAtGoal = run + 1 == m_path.size();
    const Vector2 runEnd = m_path[run].XY();
    const float along = (runEnd - at).x * direction.x + (runEnd - at).y * direction.y;
    float speed = m_pace.cruise;
    if (!runEndsAtGoal || stopAtEnd)
      speed = std::min(m_pace.cruise,
                       std::sqrt(kTurnSpeed * kTurnSpeed + 2 * kBrake * std::max(0.0f, along)));
    if (stopAtEnd && runEndsAtGoal) speed = std::min(speed, 2.0f * std::max(0.0f, along));
    const Vector2 off = at - centre;
    const float offAlong = off.x * direction.x + off.y * direction.y;
    const Vector2 cross = off - direction * offAlong;
    desired = direction * speed - cross * kCrossTrackGain;
    if (m_pace.aimError > 0 &&
        direction.x * m_runDirection.x + direction.y * m_runDirection.y < 0.99f) {
      // A new straight run: a new error in where the tilt points.
      m_runDirection = direction;
      m_aimError = std::normal_distribution<float>(0.0f, m_pace.aimError * kPi / 180.0f)(m_slips);
    }
  }
  Vector2 tilt = desired * (1.0f / kCellsPerSecondPerG) + (desired - velocity) * kVelocityGain;
  if (m_aimError != 0) {
    const float c = std::cos(m_aimError), s = std::sin(m_aimError);
    tilt = {tilt.x * c - tilt.y * s, tilt.x * s + tilt.y * c};
  }
  if (tilt.Magnitude() > kMaxTilt) tilt = tilt.Normalized() * kMaxTilt;
  const float z = -std::sqrt(std::max(0.0f, 1.0f - tilt.x * tilt.x - tilt.y * tilt.y));
  return {tilt.x, tilt.y, z};
}

// ---- outcome ----------------------------------------------------------------

std::string Outcome::ToJson() const {
  nlohmann::ordered_json j;
  j["level"] = level;
  j["seed"] = seed;
  j["habit"] = std::string(HabitName(habit));
  j["pace"] = std::string(PaceName(pace));
  j["outcome"] = won ? "won" : "lost";
  j["day"] = day;
  j["levelTime"] = std::round(levelTime * 100.0) / 100.0;
  j["money"] = std::round(money * 100.0) / 100.0;
  j["debt"] = std::round(debt * 100.0) / 100.0;
  j["contracts"] = {{"simple", simpleContracts}, {"compound", compoundContracts}};
  j["hazardHits"] = hazardHits;
  j["frames"] = frames;
  return j.dump();
}

std::string Outcome::ToText() const {
  return fmt::format(
      "level {} ({} habit, {} pace, seed {}): {} on day {} after {:.2f} s of level time\n"
      "  money collected {:.2f}, debt {:.2f}\n"
      "  contracts collected: {} simple, {} compound\n"
      "  hazard hits: {}\n",
      level, HabitName(habit), PaceName(pace), seed, won ? "won" : "lost", day, levelTime, money,
      debt, simpleContracts, compoundContracts, hazardHits);
}

// ---- a whole level ------------------------------------------------------------

Outcome PlayLevel(const PlayOptions& options) {
  Engine::World::Reset();
  Engine::Input::ResetState();
  Boot::BootOptions boot;
  boot.seed = options.seed;
  boot.services = false;
  Boot::Initialize(boot);
  if (!Boot::LoadContent()) throw std::runtime_error("no level list could be loaded");
  if (options.levelIndex < 0 || options.levelIndex >= Boot::LevelCount()) {
    throw std::runtime_error(fmt::format("there is no level {} (the game has {})",
                                         options.levelIndex + 1, Boot::LevelCount()));
  }
  const auto& assets = Scenes::GameAssets::Get();
  int won = 0, lost = 0;
  auto onWon = Engine::Callback<void(std::vector<Gameplay::ContractRecord>)>::Lambda(
      [&won](std::vector<Gameplay::ContractRecord>) { ++won; });
  auto onLost = Engine::Callback<void()>::Lambda([&lost] { ++lost; });
  assets.levelFinished->AddCallback(onWon);
  assets.gameOver->AddCallback(onLost);
  struct Unsubscribe {
    std::function<void()> f;
    ~Unsubscribe() { f(); }
  } unsubscribe{[&] {
    assets.levelFinished->RemoveCallback(onWon);
    assets.gameOver->RemoveCallback(onLost);
    Engine::Input::ClearSimulatedAcceleration();
  }};

  // The bot plays as a pupil who has seen the tutorial.
  const bool tutorials = TutorialManager::tutorialsEnabled;
  TutorialManager::tutorialsEnabled = false;
  struct RestoreTutorials {
    bool enabled;
    ~RestoreTutorials() { TutorialManager::tutorialsEnabled = enabled; }
  } restoreTutorials{tutorials};

  Boot::StartLevel(options.levelIndex);
  Engine::FrameDriver frames(options.frameTime);
  Managers::LevelManager* manager = nullptr;
  Gameplay::Levels::MazeGrid* maze = nullptr;
  Engine::Input::SetSimulatedAcceleration({0, 0, -1});
  const long long start = Engine::Time::FrameCount();
  for (int i = 0; i < 10; ++i) {
    frames.Run(1);
    manager = Engine::World::FindObjectOfType<Managers::LevelManager>();
    maze = Gameplay::Levels::MazeGrid::Instance();
    if (manager && manager->LevelController() && maze && maze->IsBound()) break;
  }
  if (!manager || !manager->LevelController() || !maze || !maze->IsBound())
    throw std::runtime_error(fmt::format("level {} cannot be built", options.levelIndex + 1));

  Outcome outcome;
  outcome.level = options.levelIndex + 1;
  outcome.seed = options.seed;
  outcome.habit = options.habit;
  outcome.pace = options.pace;
  {
    LevelBot bot(*manager, *maze, options.habit, options.pace, options.seed);
    const float limit = manager->LevelController()->LimitTime();
    const long long maxFrames = static_cast<long long>((limit + 10.0f) / options.frameTime);
    for (long long frame = 0; frame < maxFrames && !won && !lost; ++frame) {
      Engine::Input::SetSimulatedAcceleration(bot.Tilt());
      frames.Run(1);
    }
    outcome.hazardHits = bot.HazardHits();
  }
  outcome.frames = Engine::Time::FrameCount() - start;
  outcome.won = won > 0;
  outcome.levelTime = manager->LevelTimePassed();
  outcome.day = assets.levelTimeCountdown->Value();
  outcome.money = assets.moneyCollected->Value();
  outcome.debt = assets.moneyGoal->Value();
  for (const auto& record : manager->LevelController()->ContractsCollected()) {
    if (record.type == Data::FeeType::Compound) {
      ++outcome.compoundContracts;
    } else {
      ++outcome.simpleContracts;
    }
  }
  Engine::Input::SetSimulatedAcceleration({0, 0, -1});
  if (options.framesAfterEnd > 0) frames.Run(options.framesAfterEnd);
  return outcome;
}

namespace {

// The habit named by `key` of the level, from the level list, or none.
std::optional<Habit> LevelHabit(int levelIndex, const char* key) {
  namespace fs = std::filesystem;
  const fs::path folder = Engine::Resources::ContentRoot() / "Levels";
  std::error_code error;
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    if (entry.is_regular_file() && !name.empty() && name[0] != '.') files.push_back(entry.path());
  }
  if (files.empty()) return std::nullopt;
  std::sort(files.begin(), files.end(), [](const fs::path& a, const fs::path& b) {
    return a.filename().string() < b.filename().string();
  });
  std::ifstream in(files.front());
  const auto json = nlohmann::json::parse(in, nullptr, false);
  if (json.is_discarded() || !json.is_object() || !json.contains("levels")) return std::nullopt;
  const auto& levels = json["levels"];
  if (!levels.is_array() || levelIndex < 0 || levelIndex >= static_cast<int>(levels.size()))
    return std::nullopt;
  const auto& level = levels[static_cast<std::size_t>(levelIndex)];
  if (!level.is_object() || !level.contains(key) || !level[key].is_string()) return std::nullopt;
  return ParseHabit(level[key].get<std::string>());
}

}  // namespace

std::optional<Habit> TaughtHabit(int levelIndex) {
  return LevelHabit(levelIndex, "teaches");
}

std::optional<Habit> WarnedHabit(int levelIndex) {
  return LevelHabit(levelIndex, "warnsAgainst");
}

}  // namespace Bot
