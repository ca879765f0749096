#include "game/Gameplay/Levels/MazeGrid.h"

#include <algorithm>

#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/Core/World.h"
#include "engine/Tilemap/Grid.h"
#include "engine/Tilemap/Tilemap.h"
#include "framework/RPG/GameWorld/GridCel.h"
#include "framework/RPG/GameWorld/WorldGridPreview.h"
#include "game/Gameplay/Contract.h"
#include "game/Gameplay/Hazards/Hole.h"
#include "game/Gameplay/Hazards/Spikes.h"
#include "game/Gameplay/Hazards/Wall.h"
#include "game/Gameplay/Levels/LevelController.h"
#include "game/Managers/LevelManager.h"

namespace Gameplay::Levels {

using RPG::GameWorld::GridCel;
using RPG::GameWorld::GridCelState;

MazeGrid::MazeGrid(const MazeGrid& other)
    : Component(other), m_levelManager(other.m_levelManager) {}

void MazeGrid::Awake() {
  if (!s_instance) s_instance = this;
}

void MazeGrid::OnDestroy() {
  if (s_instance.Get() == this) s_instance.Reset();
  // The search points into the manager's grid.
  m_search.reset();
}

RPG::GameWorld::WorldGrid* MazeGrid::Grid() const {
  auto* manager = m_manager.Get();
  return manager ? manager->SquareGrid() : nullptr;
}

Engine::Vector2Int MazeGrid::CellOf(Engine::Vector3 worldPos) const {
  auto* grid = Grid();
  const Lib::Grids::IPath* cel = grid ? grid->WorldPosToGrid(worldPos) : nullptr;
  if (cel == nullptr) return {-1, -1};
  return {cel->GridX(), cel->GridY()};
}

GridCelState MazeGrid::StateAt(Engine::Vector3 worldPos) const {
  auto* grid = Grid();
  const auto* cel = grid ? static_cast<const GridCel*>(grid->WorldPosToGrid(worldPos)) : nullptr;
  return cel ? cel->celState : GridCelState::NotWalkable;
}

void MazeGrid::SetState(int x, int y, GridCelState state) {
  auto* cel = static_cast<GridCel*>(Grid()->CelAt(x, y));
  if (cel == nullptr || cel->celState == state) return;
  cel->celState = state;
  ++m_stateVersion;
}

void MazeGrid::Bind(LevelController& level) {
  auto* manager = GetComponent<RPG::GameWorld::WorldGridsManager>();
  if (manager == nullptr) manager = gameObject()->AddComponent<RPG::GameWorld::WorldGridsManager>();
  m_manager = manager;
  m_search.reset();

  Map& map = level.GetMap();
  const Engine::Vector2Int size = map.MapSize();
  Engine::Grid* tileGrid = map.TileGrid();
  const float cel = tileGrid ? tileGrid->CellSize().x : 1.0f;
  const Engine::Vector3Int topLeft = map.TopLeftCell();
  // The grid's centre: the top-left tile's upper-left corner, then half the map
  // to the right and down. The cells' centres are fixed when the grid is made,
  // so the place comes first.
  const Engine::Vector3 corner =
      (tileGrid ? tileGrid->CellToWorld(topLeft) : Engine::Vector3{}) + Engine::Vector3{0, cel, 0};
  transform()->SetPosition({corner.x + static_cast<float>(size.x) * cel / 2,
                            corner.y - static_cast<float>(size.y) * cel / 2, 0});
  manager->SetGridAndCelSize(size, cel);
  manager->ClearShownPath();

  // Floor is walkable, walls and cells outside the floor are not.
  std::vector<const Engine::Tilemap*> floors, walls;
  for (const Map::Layer& layer : map.Layers()) {
    Engine::GameObject* object = layer.object.Get();
    const auto* tilemap = object ? object->GetComponent<Engine::Tilemap>() : nullptr;
    if (tilemap == nullptr) continue;
    (layer.colliders ? walls : floors).push_back(tilemap);
  }
  m_baseStates.assign(static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y),
                      GridCelState::NotWalkable);
  for (int row = 0; row < size.y; ++row) {
    for (int column = 0; column < size.x; ++column) {
      const Engine::Vector3Int cell{topLeft.x + column, topLeft.y - row, topLeft.z};
      auto has = [&](const std::vector<const Engine::Tilemap*>& layers) {
        return std::any_of(layers.begin(), layers.end(),
                           [&](const Engine::Tilemap* t) { return t->HasTile(cell); });
      };
      const GridCelState state =
          !has(walls) && has(floors) ? GridCelState::Walkable : GridCelState::NotWalkable;
      m_baseStates[static_cast<std::size_t>(row * size.x + column)] = state;
      static_cast<GridCel*>(Grid()->CelAt(column, row))->celState = state;
    }
  }

  // The hazards of the level, by the cell they stand on.
  m_hazards.clear();
  // Hazards start their cycle when they are made, with the level.
  const float now = Engine::Time::GameTime();
  auto add = [&](Engine::Component* hazard, HazardCell::Kind kind) {
    const Engine::Vector2Int at = CellOf(hazard->transform()->Position());
    if (at.x < 0) return;
    m_hazards.push_back({at.x, at.y, hazard, kind, false, now});
  };
  for (auto* spikes : Engine::World::FindObjectsOfType<Hazards::Spikes>())
    add(spikes, HazardCell::Kind::Spikes);
  for (auto* hole : Engine::World::FindObjectsOfType<Hazards::Hole>())
    add(hole, HazardCell::Kind::Hole);
  for (auto* door : Engine::World::FindObjectsOfType<Hazards::Wall>())
    add(door, HazardCell::Kind::Door);
  m_hazardOn.assign(m_baseStates.size(), 0);
  for (const HazardCell& h : m_hazards)
    m_hazardOn[static_cast<std::size_t>(h.y * size.x + h.x)] = 1;

  m_bound = true;
  ++m_stateVersion;
  m_overlayValid = false;
  RefreshHazards();
}

bool MazeGrid::RefreshHazards() {
  if (!m_bound || Grid() == nullptr) return false;
  const std::uint64_t before = m_stateVersion;
  const int width = Grid()->GridSize().x;
  for (HazardCell& h : m_hazards) {
    const GridCelState base = m_baseStates[static_cast<std::size_t>(h.y * width + h.x)];
    bool dangerous = false;
    if (Engine::Component* hazard = h.hazard.Get()) {
      switch (h.kind) {
        case HazardCell::Kind::Spikes:
          dangerous = static_cast<Hazards::Spikes*>(hazard)->SpikesActive();
          break;
        case HazardCell::Kind::Door:
          // Open is the door's active state.
          dangerous = !static_cast<Hazards::Wall*>(hazard)->IsActive();
          break;
        case HazardCell::Kind::Hole:
          dangerous = true;
          break;
      }
    }
    if (dangerous != h.dangerous) {
      h.dangerous = dangerous;
      h.changedAt = Engine::Time::GameTime();
    }
    const bool walkable = RPG::GameWorld::WorldGrid::IsWalkable(base);
    SetState(h.x, h.y, dangerous && walkable ? GridCelState::Occupied : base);
  }
  return m_stateVersion != before;
}

bool MazeGrid::DangerousWithin(Engine::Vector2Int cell, float seconds) const {
  auto* grid = Grid();
  const auto* cel = grid ? static_cast<const GridCel*>(grid->CelAt(cell.x, cell.y)) : nullptr;
  if (cel == nullptr || !RPG::GameWorld::WorldGrid::IsWalkable(cel->celState)) return true;
  const std::size_t at =
      static_cast<std::size_t>(cell.y) * static_cast<std::size_t>(grid->GridSize().x) +
      static_cast<std::size_t>(cell.x);
  if (at >= m_hazardOn.size() || !m_hazardOn[at]) return false;
  const float now = Engine::Time::GameTime();
  for (const HazardCell& h : m_hazards) {
    if (h.x != cell.x || h.y != cell.y || h.dangerous) continue;
    Engine::Component* hazard = h.hazard.Get();
    if (hazard == nullptr) continue;
    // How long a harmless hazard stays harmless.
    float harmless = 0;
    if (h.kind == HazardCell::Kind::Spikes) {
      harmless = static_cast<const Hazards::Spikes*>(hazard)->m_deactivatedDuration;
    } else if (h.kind == HazardCell::Kind::Door) {
      harmless = static_cast<const Hazards::Wall*>(hazard)->m_activeDuration;
    } else {
      continue;
    }
    if (h.changedAt + harmless - now < seconds) return true;
  }
  return false;
}

bool MazeGrid::FindPath(Engine::Vector3 from, Engine::Vector3 to,
                        std::vector<Engine::Vector3>& steps, const Blocked* blocked) {
  steps.clear();
  auto* grid = Grid();
  if (!m_bound || grid == nullptr) return false;
  if (!m_search) {
    m_search = std::make_unique<Lib::Grids::Pathfinding>(*grid);
    m_search->SetWalkable([this](const Lib::Grids::IPath& cel) {
      if (!RPG::GameWorld::WorldGrid::IsWalkable(static_cast<const GridCel&>(cel).celState))
        return false;
      return m_blocked == nullptr || !(*m_blocked)({cel.GridX(), cel.GridY()});
    });
  }
  m_blocked = blocked;
  const bool found = m_search->FindPath(from, to, m_cells);
  m_blocked = nullptr;
  if (!found) return false;
  for (const Lib::Grids::IPath* cel : m_cells) steps.push_back(cel->WorldPos());
  return true;
}

Contract* MazeGrid::PathToNearestContract(Engine::Vector3 from,
                                          std::vector<Engine::Vector3>& steps) {
  steps.clear();
  LevelController* level = m_levelManager ? m_levelManager->LevelController() : nullptr;
  if (level == nullptr) return nullptr;
  Contract* nearest = nullptr;
  for (Contract* contract : level->ContractObjects()) {
    if (contract == nullptr) continue;
    if (!FindPath(from, contract->transform()->Position(), m_scratch)) continue;
    if (nearest == nullptr || m_scratch.size() < steps.size()) {
      nearest = contract;
      steps.swap(m_scratch);
    }
  }
  if (nearest == nullptr) steps.clear();
  return nearest;
}

void MazeGrid::LateUpdate() {
  if (!m_bound) {
    if (m_levelManager == nullptr || m_levelManager->LevelController() == nullptr) return;
    Bind(*m_levelManager->LevelController());
    if (!s_instance) s_instance = this;
  }
  RefreshHazards();
  if (RPG::GameWorld::WorldGridPreview::Shown()) UpdateOverlay();
}

void MazeGrid::UpdateOverlay() {
  auto* manager = m_manager.Get();
  Engine::GameObject* ball = m_levelManager ? m_levelManager->PlayerObject() : nullptr;
  LevelController* level = m_levelManager ? m_levelManager->LevelController() : nullptr;
  if (manager == nullptr || level == nullptr) return;
  if (ball == nullptr) {
    manager->SetShownPath({});
    m_overlayValid = false;
    return;
  }
  const Engine::Vector3 at = ball->transform()->Position();
  const Engine::Vector2Int from = CellOf(at);
  const auto& contracts = level->ContractObjects();
  const bool same = m_overlayValid && from == m_overlayFrom && m_overlayVersion == m_stateVersion &&
                    std::equal(contracts.begin(), contracts.end(), m_overlayContracts.begin(),
                               m_overlayContracts.end());
  if (same) return;
  PathToNearestContract(at, m_overlayPath);
  manager->SetShownPath(m_overlayPath);
  m_overlayValid = true;
  m_overlayFrom = from;
  m_overlayVersion = m_stateVersion;
  m_overlayContracts.assign(contracts.begin(), contracts.end());
}

}  // namespace Gameplay::Levels
