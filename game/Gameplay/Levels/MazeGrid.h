#pragma once
// The maze as a walkability grid: the world grid of the scene's WorldGridsManager,
// sized and placed to cover the level's map cell for cell, with every cell marked
// by what stands on it, and A* paths over it that keep to the cells that can be
// walked. The in-level overlay (F4) and the bot both read it.
//
// Cell states: floor is Walkable; walls and cells without floor are NotWalkable;
// a hazard's cell is Occupied while it is dangerous (spikes out, a door closed,
// a hole always) and Walkable otherwise. States are refreshed after every
// frame's updates; the state version goes up whenever one changes, so readers
// can tell when a path they hold may have become wrong.
//
// The grid binds itself to the level the first frame the level exists. While
// the overlay is shown it draws the path from the ball to the nearest contract.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Math/Math.h"
#include "framework/Lib/Grids/Pathfinding.h"
#include "framework/RPG/GameWorld/GridCelState.h"
#include "framework/RPG/GameWorld/WorldGrid.h"
#include "framework/RPG/GameWorld/WorldGridsManager.h"

namespace Managers {
class LevelManager;
}
namespace Gameplay {
class Contract;
namespace Hazards {
class Spikes;
class Hole;
class Wall;
}  // namespace Hazards
}  // namespace Gameplay

namespace Gameplay::Levels {

class LevelController;

class MazeGrid : public Engine::Component {
  JUROS_COMPONENT(MazeGrid)
 public:
  // Scene settings: the level whose maze this is.
  Managers::LevelManager* m_levelManager = nullptr;

  MazeGrid() = default;
  MazeGrid(const MazeGrid& other);

  // The maze grid of the running level, or null before it is bound.
  static MazeGrid* Instance() { return s_instance.Get(); }

  // True once the grid covers the level's map.
  bool IsBound() const { return m_bound; }
  // Goes up by one whenever a cell changes state.
  std::uint64_t StateVersion() const { return m_stateVersion; }
  RPG::GameWorld::WorldGrid* Grid() const;
  // The state of the cell under a world position; NotWalkable outside the grid.
  RPG::GameWorld::GridCelState StateAt(Engine::Vector3 worldPos) const;
  // The cell (column, row) under a world position, or (-1, -1) outside.
  Engine::Vector2Int CellOf(Engine::Vector3 worldPos) const;

  // A caller's own test of cells (column, row) a path must also keep off.
  using Blocked = std::function<bool(Engine::Vector2Int)>;

  // The centres of the cells of a shortest walkable path from `from` to `to`
  // into `steps` (the first step first, the start's cell left out, the target's
  // in). False, with `steps` empty, when there is none: an end outside the grid,
  // a target cell that cannot be walked, or no way round. With `blocked`, the
  // cells it names cannot be walked either.
  bool FindPath(Engine::Vector3 from, Engine::Vector3 to, std::vector<Engine::Vector3>& steps,
                const Blocked* blocked = nullptr);
  // True when the cell cannot be walked now, or a hazard on it turns dangerous
  // within `seconds` of game time (from the hazards' own timings).
  bool DangerousWithin(Engine::Vector2Int cell, float seconds) const;
  // The same towards whichever of the level's contracts has the shortest path;
  // returns it, or null when none can be reached.
  Contract* PathToNearestContract(Engine::Vector3 from, std::vector<Engine::Vector3>& steps);

  // Binds to `level` now: sizes the grid from the map and marks every cell.
  void Bind(LevelController& level);
  // Reads the hazards' states again; true when a cell changed.
  bool RefreshHazards();

  void Awake() override;
  // After every Update of the frame, so the states are those the frame ends with.
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  struct HazardCell {
    int x = 0, y = 0;
    Engine::Ref<Engine::Component> hazard;
    enum class Kind { Spikes, Hole, Door } kind = Kind::Hole;
    bool dangerous = false;
    // Game time of the last change between harmless and dangerous.
    float changedAt = 0;
  };

  void SetState(int x, int y, RPG::GameWorld::GridCelState state);
  void UpdateOverlay();

  static inline Engine::Ref<MazeGrid> s_instance;

  Engine::Ref<RPG::GameWorld::WorldGridsManager> m_manager;
  std::unique_ptr<Lib::Grids::Pathfinding> m_search;
  std::vector<Lib::Grids::IPath*> m_cells;  // the last search's path, kept for its room
  const Blocked* m_blocked = nullptr;
  std::vector<HazardCell> m_hazards;
  // The state each cell has without its hazard, by [row * width + column].
  std::vector<RPG::GameWorld::GridCelState> m_baseStates;
  // Whether a hazard stands on the cell, by [row * width + column].
  std::vector<unsigned char> m_hazardOn;
  std::uint64_t m_stateVersion = 0;
  bool m_bound = false;

  // The overlay's path and what it was found for.
  std::vector<Engine::Vector3> m_overlayPath;
  std::vector<Engine::Vector3> m_scratch;
  bool m_overlayValid = false;
  std::uint64_t m_overlayVersion = 0;
  Engine::Vector2Int m_overlayFrom{-1, -1};
  std::vector<const Contract*> m_overlayContracts;
};

}  // namespace Gameplay::Levels
