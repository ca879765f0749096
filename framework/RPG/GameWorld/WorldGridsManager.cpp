#include "framework/RPG/GameWorld/WorldGridsManager.h"

#include "engine/Core/GameObject.h"
#include "framework/RPG/GameWorld/GridCel.h"
#include "framework/RPG/GameWorld/WorldGridPreview.h"

namespace RPG::GameWorld {

WorldGridsManager::WorldGridsManager(const WorldGridsManager& other)
    : Component(other),
      _gridSize(other._gridSize),
      _celSize(other._celSize),
      target(other.target) {}

WorldGridsManager::~WorldGridsManager() {
  // The searches point into the grid; drop them first.
  m_pathfinding.reset();
  m_previewSearch.reset();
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
  if (GetComponent<WorldGridPreview>() == nullptr) gameObject()->AddComponent<WorldGridPreview>();
}

void WorldGridsManager::OnDestroy() {
  if (_instance.Get() == this) _instance.Reset();
}

void WorldGridsManager::OnValidate() {
  // The new grid first: when the settings are rejected the old one stays.
  auto grid = std::make_unique<WorldGrid>(_gridSize, _celSize, transform());
  // The searches point into the old grid.
  m_pathfinding.reset();
  m_previewSearch.reset();
  m_previewPathValid = false;
  m_squareGrid = std::move(grid);
}

void WorldGridsManager::SetGridSize(Engine::Vector2Int size) {
  SetGridAndCelSize(size, _celSize);
}

void WorldGridsManager::SetCelSize(float size) {
  SetGridAndCelSize(_gridSize, size);
}

void WorldGridsManager::SetGridAndCelSize(Engine::Vector2Int size, float celSize) {
  const Engine::Vector2Int oldSize = _gridSize;
  const float oldCel = _celSize;
  _gridSize = size;
  _celSize = celSize;
  if (!m_squareGrid) return;
  try {
    OnValidate();
  } catch (...) {
    _gridSize = oldSize;
    _celSize = oldCel;
    throw;
  }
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
    std::optional<Engine::Vector3> pointer, bool playing) {
  std::vector<GridPreviewShape> shapes;
  BuildPreview(pointer, playing, shapes);
  return shapes;
}

void WorldGridsManager::BuildPreview(std::optional<Engine::Vector3> pointer, bool playing,
                                     std::vector<GridPreviewShape>& shapes) {
  shapes.clear();
  if (!m_squareGrid) return;
  const WorldGrid& grid = *m_squareGrid;
  const float side = grid.CelSize() - kCelGap;
  const Engine::Vector2 square{side, side};
  // The outline, the cells, the pointer's cell and the path, so the storage is
  // reserved once: a test path is at most as long as the grid is wide and high, a
  // shown path as long as it is.
  const Engine::Vector2Int size = grid.GridSize();
  const std::size_t longest =
      m_hasShownPath ? m_shownPath.size() : static_cast<std::size_t>(size.x + size.y);
  shapes.reserve(static_cast<std::size_t>(grid.CelCount()) + 2 + longest);
  shapes.push_back(
      {GridPreviewShape::Kind::Outline, grid.Center(), grid.GridBounds(), kOutlineColor});
  for (const auto& cel : grid.GridItems()) {
    if (!cel) continue;
    // Cells are GridCels unless a caller replaced them.
    const auto* gridCel = dynamic_cast<const GridCel*>(cel.get());
    const Engine::Color color = gridCel ? StateColor(gridCel->celState) : Engine::Color{1, 1, 1};
    shapes.push_back({GridPreviewShape::Kind::Filled, cel->WorldPos(), square, color});
  }
  const Lib::Grids::IPath* under = pointer ? grid.WorldPosToGrid(*pointer) : nullptr;
  if (under != nullptr)
    shapes.push_back({GridPreviewShape::Kind::Filled, under->WorldPos(), square, kPointerColor});
  if (m_hasShownPath) {
    for (const Engine::Vector3& step : m_shownPath)
      shapes.push_back({GridPreviewShape::Kind::Filled, step, square, kPathColor});
    return;
  }
  if (under == nullptr) return;
  Engine::Transform* goal = target.Get();
  if (!playing || goal == nullptr) return;
  const Lib::Grids::IPath* goalCel = grid.WorldPosToGrid(goal->Position());
  if (goalCel == nullptr) return;
  UpdatePreviewPath(*under, *goalCel);
  for (const Engine::Vector3& step : m_previewPath)
    shapes.push_back({GridPreviewShape::Kind::Filled, step, square, kPathColor});
}

void WorldGridsManager::SetShownPath(const std::vector<Engine::Vector3>& steps) {
  // Assignment keeps the storage once it has grown.
  m_shownPath.assign(steps.begin(), steps.end());
  m_hasShownPath = true;
}

void WorldGridsManager::ClearShownPath() {
  m_shownPath.clear();
  m_hasShownPath = false;
}

void WorldGridsManager::UpdatePreviewPath(const Lib::Grids::IPath& from,
                                          const Lib::Grids::IPath& to) {
  const Engine::Vector2Int fromCel{from.GridX(), from.GridY()};
  const Engine::Vector2Int toCel{to.GridX(), to.GridY()};
  // No cell blocks, so the path depends on its two ends only.
  if (m_previewPathValid && fromCel == m_previewPathFrom && toCel == m_previewPathTo) return;
  if (!m_previewSearch) {
    m_previewSearch = std::make_unique<Lib::Grids::Pathfinding>(*m_squareGrid);
    const Engine::Vector2Int size = m_squareGrid->GridSize();
    m_previewPath.reserve(static_cast<std::size_t>(size.x + size.y));
  }
  m_previewPath.clear();
  if (auto path = m_previewSearch->FindPath(from.WorldPos(), to.WorldPos())) {
    for (; !path->empty(); path->pop()) m_previewPath.push_back(path->front()->WorldPos());
  }
  m_previewPathValid = true;
  m_previewPathFrom = fromCel;
  m_previewPathTo = toCel;
}

}  // namespace RPG::GameWorld
