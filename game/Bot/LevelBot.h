#pragma once
// A bot that plays a level through the real frame loop: it tilts the simulated
// accelerometer (the same input path as a device's), steering along the maze
// grid's A* paths around walls and dangerous hazards, and chooses which contract
// to go for by its habit. It draws nothing unless the caller installed the
// render system.

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/Core/Ref.h"
#include "engine/Math/Math.h"
#include "game/Bot/Habit.h"
#include "game/Bot/Pace.h"
#include "game/Gameplay/Levels/MazeGrid.h"

namespace Managers {
class LevelManager;
}
namespace Gameplay {
class Contract;
namespace Player {
class PlayerController;
}
}  // namespace Gameplay

namespace Bot {

// How one played level ended.
struct Outcome {
  int level = 0;  // 1 for the first
  std::uint64_t seed = 0;
  Habit habit = Habit::Grab;
  Pace pace = Pace::Expert;
  bool won = false;
  int day = 0;          // the day the display shows at the end
  float levelTime = 0;  // seconds of level time played
  float money = 0;      // money collected
  float debt = 0;       // the debt (money goal) at the end
  int simpleContracts = 0;
  int compoundContracts = 0;
  int hazardHits = 0;
  long long frames = 0;

  // One JSON object; money with two decimals.
  std::string ToJson() const;
  // A few lines for a person.
  std::string ToText() const;
};

// The pilot of a running level: each frame it reads the level and returns the
// tilt for the next one. At the pupil's pace its slips are drawn from `seed`, so
// a seeded run plays the same way again.
class LevelBot {
 public:
  LevelBot(Managers::LevelManager& level, Gameplay::Levels::MazeGrid& maze, Habit habit,
           Pace pace = Pace::Expert, std::uint64_t seed = 1);
  ~LevelBot();
  LevelBot(const LevelBot&) = delete;
  LevelBot& operator=(const LevelBot&) = delete;

  // The accelerometer reading (in g) to feed the next frame.
  Engine::Vector3 Tilt();
  int HazardHits() const { return m_hazardHits; }
  // The contract it goes for now, or null while it waits.
  Gameplay::Contract* Target() const { return m_target.Get(); }

  // Seconds a contract grows (10 steps of 5 s) and lives (13 steps).
  static constexpr float kStep = 5.0f;
  static constexpr float kGrown = 50.0f;
  static constexpr float kExpires = 65.0f;

 private:
  struct Tracked {
    Engine::Ref<Gameplay::Contract> contract;
    float born = 0;
    int pathCells = -1;  // the last path's length; -1 when it cannot be reached
  };

  void Track(float now);
  void Measure();
  Gameplay::Contract* Choose(float now);
  Gameplay::Contract* NextToGrow(float now) const;
  bool Wanted(const Tracked& t, float now) const;
  float Travel(const Tracked& t) const;
  bool PlanTo(Engine::Vector3 goal, Gameplay::Contract* target);
  void Look(float now, Gameplay::Contract* target, const Tracked* tracked, Engine::Vector2Int cell);
  bool PupilLooks(float now, Gameplay::Contract* target, Engine::Vector2Int cell);
  Engine::Vector3 Steer(Engine::Vector2 at, Engine::Vector2 velocity, bool stopAtEnd);
  void OnHit(Gameplay::Player::PlayerController*);

  Managers::LevelManager* m_level;
  Gameplay::Levels::MazeGrid* m_maze;
  Habit m_habit;
  PaceModel m_pace;
  bool m_expert;
  std::mt19937 m_slips;
  std::vector<Tracked> m_tracked;
  Engine::Ref<Gameplay::Contract> m_target;
  std::vector<Engine::Vector3> m_path;
  std::vector<Engine::Vector3> m_scratch;
  // Cells of the contracts the ball must not touch on its way.
  std::vector<Engine::Vector2Int> m_avoid;
  Gameplay::Levels::MazeGrid::Blocked m_blockedNow;
  Gameplay::Levels::MazeGrid::Blocked m_blockedSoon;
  Engine::Vector2Int m_plannedFrom{-1, -1};
  std::uint64_t m_plannedVersion = 0;
  float m_plannedAt = -1;
  const Gameplay::Contract* m_plannedFor = nullptr;
  std::size_t m_plannedContracts = 0;
  bool m_waiting = false;
  int m_hazardHits = 0;
  // The pupil's pace: when it looks next, the tilt it holds and since when, the
  // direction of the run its aim error belongs to and that error (radians).
  float m_nextLook = 0;
  Engine::Vector3 m_heldTilt{0, 0, -1};
  float m_heldSince = -1;
  Engine::Vector2 m_runDirection;
  float m_aimError = 0;
};

struct PlayOptions {
  int levelIndex = 0;  // 0 for the first level
  std::uint64_t seed = 1;
  Habit habit = Habit::Grab;
  Pace pace = Pace::Expert;
  float frameTime = 1.0f / 60.0f;
  // Frames drawn after the end (the render system installed by the caller),
  // so that a picture shows the end panel.
  int framesAfterEnd = 0;
};

// Plays one level from a fresh world: the level list and maps are loaded from
// the content root, the level runs with `seed` and the bot steers until the
// level is won or lost. Throws std::runtime_error when no level list can be
// loaded or there is no such level.
Outcome PlayLevel(const PlayOptions& options);

// The habit the level teaches, from the level list ("teaches"), or none.
std::optional<Habit> TaughtHabit(int levelIndex);
// The habit the level warns against ("warnsAgainst"), or none.
std::optional<Habit> WarnedHabit(int levelIndex);

}  // namespace Bot
