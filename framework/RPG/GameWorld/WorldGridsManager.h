#pragma once
// The one world grid of a scene: a component that builds a WorldGrid of path cells
// centred on its own object and offers a preview of it (cells by state, the cell
// under the pointer and a test path to a target) as a list of shapes.
//
// Only one manager exists at a time: a second one removes itself when it wakes.
// The grid is rebuilt whenever a setting changes (OnValidate).
//
// When it wakes, the manager puts a WorldGridPreview beside itself (unless one is
// there), so the preview can be switched on in the running game.

#include <memory>
#include <optional>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Transform.h"
#include "engine/Math/Math.h"
#include "framework/Lib/Grids/Pathfinding.h"
#include "framework/RPG/GameWorld/GridCelState.h"
#include "framework/RPG/GameWorld/GridPreviewShape.h"
#include "framework/RPG/GameWorld/WorldGrid.h"

namespace RPG::GameWorld {

class WorldGridsManager : public Engine::Component {
 public:
  static constexpr Engine::Color kOutlineColor{0.5f, 0.5f, 0.5f};
  static constexpr Engine::Color kPointerColor{0, 0, 0};
  static constexpr Engine::Color kPathColor{1, 0.92156863f, 0.015686275f};
  // Cells are drawn this much smaller than the cell, so the grid lines show.
  static constexpr float kCelGap = 0.05f;

  WorldGridsManager() = default;
  // A copy has the settings; it builds its own grid when it wakes.
  WorldGridsManager(const WorldGridsManager& other);
  ~WorldGridsManager() override;

  std::unique_ptr<Engine::Component> Clone() const override;
  void RemapReferences(const Engine::CloneMap& map) override;

  // The manager in charge, or null.
  static WorldGridsManager* Instance() { return _instance.Get(); }

  void Awake() override;
  void OnDestroy() override;
  // Rebuilds the grid from the settings.
  void OnValidate();

  Engine::Vector2Int GridSize() const { return _gridSize; }
  void SetGridSize(Engine::Vector2Int size);
  float CelSize() const { return _celSize; }
  void SetCelSize(float size);
  // Both settings at once: the grid is rebuilt once (none of them changes when
  // they are rejected).
  void SetGridAndCelSize(Engine::Vector2Int size, float celSize);
  Engine::Transform* Target() const { return target.Get(); }
  void SetTarget(Engine::Transform* t) { target = t; }

  // The grid, null until the manager woke.
  WorldGrid* SquareGrid() const { return m_squareGrid.get(); }
  // A search held for users of the manager; the preview makes its own.
  Lib::Grids::Pathfinding* Pathfinding() const { return m_pathfinding.get(); }
  void SetPathfinding(std::unique_ptr<Lib::Grids::Pathfinding> pathfinding) {
    m_pathfinding = std::move(pathfinding);
  }

  static Engine::Color StateColor(GridCelState state);

  // A path for the preview to show in yellow instead of its test path: the world
  // positions of the cells, first step first. It stays until cleared.
  void SetShownPath(const std::vector<Engine::Vector3>& steps);
  void ClearShownPath();
  bool HasShownPath() const { return m_hasShownPath; }

  // The preview: the grey outline of the grid, every cell in its state's colour,
  // the cell under `pointer` in black and, when `playing`, the cells of the path
  // from `pointer` to the target in yellow (or the shown path, when one is set,
  // with or without a pointer). Empty before the grid exists.
  std::vector<GridPreviewShape> BuildPreview(std::optional<Engine::Vector3> pointer, bool playing);
  // The same into `shapes`, which is emptied first and keeps its storage, so a
  // caller that draws every frame allocates nothing once it has grown. The test
  // path is searched again only when the pointer's or the target's cell changed.
  void BuildPreview(std::optional<Engine::Vector3> pointer, bool playing,
                    std::vector<GridPreviewShape>& shapes);

 private:
  // Fills m_previewPath with the centres of the path cells from `from` to `to`.
  void UpdatePreviewPath(const Lib::Grids::IPath& from, const Lib::Grids::IPath& to);

  static inline Engine::Ref<WorldGridsManager> _instance;

  std::unique_ptr<Lib::Grids::Pathfinding> m_pathfinding;
  std::unique_ptr<WorldGrid> m_squareGrid;
  Engine::Vector2Int _gridSize{128, 128};
  float _celSize = 1;
  Engine::Ref<Engine::Transform> target;

  // The preview's own search over the grid and the last path it found, by the
  // cells it joins; both go when the grid is rebuilt.
  std::unique_ptr<Lib::Grids::Pathfinding> m_previewSearch;
  std::vector<Engine::Vector3> m_previewPath;
  bool m_previewPathValid = false;
  Engine::Vector2Int m_previewPathFrom;
  Engine::Vector2Int m_previewPathTo;
  std::vector<Engine::Vector3> m_shownPath;
  bool m_hasShownPath = false;
};

}  // namespace RPG::GameWorld
