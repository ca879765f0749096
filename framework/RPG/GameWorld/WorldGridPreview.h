#pragma once
// The world grid's preview as a debug overlay of the running game: while it is
// switched on, it draws the preview of the WorldGridsManager on its own object
// every frame as world rectangles (the grid's outline, every cell in its state's
// colour, the cell under the mouse pointer and the test path to the manager's
// target), above everything else the world shows.
//
// The switch is shared by every preview: F4 flips it (read by the preview beside
// the manager in charge, so one press flips it once), SetShown sets it. It starts
// off.
//
// The mouse pointer is read from the device input and turned into a world
// position through the main camera; with no main camera there is no pointer.
// Shapes and draw items reuse their storage, so after the first frames drawing
// allocates nothing.

#include <optional>
#include <vector>

#include "engine/Input/KeyCode.h"
#include "engine/Math/Math.h"
#include "engine/Render/Renderer.h"
#include "engine/Render/WorldDrawItem.h"
#include "framework/RPG/GameWorld/GridPreviewShape.h"

namespace RPG::GameWorld {

class WorldGridsManager;

class WorldGridPreview : public Engine::Renderer {
  JUROS_COMPONENT(WorldGridPreview)
 public:
  static constexpr Engine::KeyCode kToggleKey = Engine::KeyCode::F4;
  // Above the layers the game draws on.
  static constexpr int kSortingLayer = 1000;
  // Width of the grid's outline on the screen.
  static constexpr float kOutlinePixels = 2;
  static constexpr float kDefaultOpacity = 0.6f;

  WorldGridPreview();

  static bool Shown() { return s_shown; }
  static void SetShown(bool shown) { s_shown = shown; }

  // How much of the game shows through the cells: 1 is opaque. Clamped to 0..1.
  float Opacity() const { return m_opacity; }
  void SetOpacity(float opacity);

  // The manager drawn: the one on this object, or null.
  WorldGridsManager* Manager() const;
  // What the last drawn frame showed.
  const std::vector<GridPreviewShape>& Shapes() const { return m_shapes; }

  // The mouse pointer in the world, through the main camera; none without one.
  static std::optional<Engine::Vector3> PointerWorldPosition();

  void Update() override;
  void Submit(Engine::RenderServer& server) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void SubmitOutline(Engine::RenderServer& server, const GridPreviewShape& shape,
                     float thickness) const;
  Engine::WorldDrawItem Item(Engine::Vector2 position, Engine::Vector2 size,
                             Engine::Color color) const;

  static inline bool s_shown = false;

  float m_opacity = kDefaultOpacity;
  std::vector<GridPreviewShape> m_shapes;
};

}  // namespace RPG::GameWorld
