#include "framework/RPG/GameWorld/WorldGridsManager.h"

#include "framework/RPG/GameWorld/GridCel.h"

namespace RPG::GameWorld {

WorldGridsManager::WorldGridsManager(const WorldGridsManager& other)
    : Component(other),
      _gridSize(other._gridSize),
      _celSize(other._celSize),
      target(other.target) {}

WorldGridsManager::~WorldGridsManager() {
  // The grid holds a reference to the search's grid; drop the search first.
  m_pathfinding.reset();
}

std::unique_ptr<Engine::Component> WorldGridsManager::Clone() const {
  return std::make_unique<WorldGridsManager>(*this);
}

void WorldGridsManager::RemapReferences(const Engine::CloneMap& map) {
  target.Remap(map);
}

void WorldGridsManager::Awake() {
  WorldGridsManager* current = _instance.Get();
  if (current != nullptr && current != this) {
    Destroy(this);
    return;
  }
  _instance = this;
  OnValidate();
}

void WorldGridsManager::OnDestroy() {
  if (_instance.Get() == this) _instance.Reset();
}

void WorldGridsManager::OnValidate() {
  // A held search points into the old grid.
  m_pathfinding.reset();
  m_squareGrid = std::make_unique<WorldGrid>(_gridSize, _celSize, transform());
}

void WorldGridsManager::SetGridSize(Engine::Vector2Int size) {
  _gridSize = size;
  if (m_squareGrid) OnValidate();
}

void WorldGridsManager::SetCelSize(float size) {
  _celSize = size;
  if (m_squareGrid) OnValidate();
}

Engine::Color WorldGridsManager::StateColor(GridCelState state) {
  switch (state) {
    case GridCelState::Free:
      return {0.6f, 1, 0.6f};
    case GridCelState::Occupied:
      return {1, 0.1f, 0.1f};
    case GridCelState::Walkable:
      return {0, 1, 0.1f};
    case GridCelState::WalkablePlaced:
      return {0.4f, 0.4f, 0.05f};
    case GridCelState::NotWalkable:
      return {1, 0, 0};
  }
  return {1, 1, 1};
}

std::vector<GridPreviewShape> WorldGridsManager::BuildPreview(
    std::optional<Engine::Vector3> pointer, bool playing) const {
  std::vector<GridPreviewShape> shapes;
  if (!m_squareGrid) return shapes;
  const WorldGrid& grid = *m_squareGrid;
  const float side = grid.CelSize() - kCelGap;
  const Engine::Vector2 square{side, side};
  shapes.reserve(static_cast<std::size_t>(grid.CelCount()) + 2);
  shapes.push_back(
      {GridPreviewShape::Kind::Outline, grid.Center(), grid.GridBounds(), kOutlineColor});
  for (const auto& cel : grid.GridItems()) {
    // Cells are GridCels unless a caller replaced them.
    const auto* gridCel = dynamic_cast<const GridCel*>(cel.get());
    const Engine::Color color = gridCel ? StateColor(gridCel->celState) : Engine::Color{1, 1, 1};
    if (cel) shapes.push_back({GridPreviewShape::Kind::Filled, cel->WorldPos(), square, color});
  }
  if (!pointer) return shapes;
  if (const Lib::Grids::IPath* under = grid.WorldPosToGrid(*pointer)) {
    shapes.push_back({GridPreviewShape::Kind::Filled, under->WorldPos(), square, kPointerColor});
  }
  Engine::Transform* goal = target.Get();
  if (playing && goal != nullptr) {
    Lib::Grids::Pathfinding search(*m_squareGrid);
    if (auto path = search.FindPath(*pointer, goal->Position())) {
      for (; !path->empty(); path->pop()) {
        shapes.push_back(
            {GridPreviewShape::Kind::Filled, path->front()->WorldPos(), square, kPathColor});
      }
    }
  }
  return shapes;
}

}  // namespace RPG::GameWorld
