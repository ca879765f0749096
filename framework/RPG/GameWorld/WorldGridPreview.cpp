/*
 * Draws the manager's list of preview shapes as world rectangles. Update flips the shared switch;
 * Submit, when that is on, finds the pointer in the world, has the manager refill m_shapes and
 * turns each shape into one draw item, or four for an outline. Item gives them all the same
 * opacity, sorting layer and order, so within the preview the order of submission is what sets
 * later shapes over earlier ones.
 */
#include "framework/RPG/GameWorld/WorldGridPreview.h"

#include <cmath>

#include "engine/Core/GameObject.h"
#include "engine/Input/Input.h"
#include "engine/Render/Camera.h"
#include "engine/Render/RenderServer.h"
#include "engine/Render/WorldDrawItem.h"
#include "framework/RPG/GameWorld/WorldGridsManager.h"

namespace RPG::GameWorld {

WorldGridPreview::WorldGridPreview() {
  SetSortingLayer(kSortingLayer);
}

void WorldGridPreview::SetOpacity(float opacity) {
  // NaN becomes 0, fully transparent; 1.7 becomes 1.
  m_opacity = std::isnan(opacity) ? 0.0f : Engine::Mathf::Clamp01(opacity);
}

WorldGridsManager* WorldGridPreview::Manager() const {
  return GetComponent<WorldGridsManager>();
}

std::optional<Engine::Vector3> WorldGridPreview::PointerWorldPosition() {
  Engine::Camera* camera = Engine::Camera::Main();
  if (camera == nullptr || camera->PixelWidth() <= 0 || camera->PixelHeight() <= 0)
    return std::nullopt;
  const Engine::Vector2 mouse = Engine::Input::MousePosition();
  Engine::Vector3 world = camera->ScreenToWorldPoint({mouse.x, mouse.y, 0});
  // The grid's preview is flat, so the pointer is put on the plane z = 0 whatever depth the camera
  // returns.
  world.z = 0;
  return world;
}

void WorldGridPreview::Update() {
  // Only the preview of the manager in charge reads the key; with several
  // previews one press would otherwise flip the switch once per preview.
  WorldGridsManager* manager = Manager();
  if (manager == nullptr || manager != WorldGridsManager::Instance()) return;
  if (Engine::Input::GetKeyDown(kToggleKey)) s_shown = !s_shown;
}

void WorldGridPreview::OnEnable() {
  Renderer::OnEnable();
}

void WorldGridPreview::OnDisable() {
  Renderer::OnDisable();
  // Nothing is drawn while disabled; keep the storage for the next time.
  m_shapes.clear();
}

Engine::WorldDrawItem WorldGridPreview::Item(Engine::Vector2 position, Engine::Vector2 size,
                                             Engine::Color color) const {
  // Scales the shape's own alpha, so a half-transparent colour at opacity 0.6 is drawn at 0.3.
  color.a *= m_opacity;
  Engine::WorldDrawItem item =
      Engine::WorldDrawItem::ForRectangle(position, size, color, SortingOrder());
  item.sortingLayer = SortingLayer();
  return item;
}

void WorldGridPreview::SubmitOutline(Engine::RenderServer& server, const GridPreviewShape& shape,
                                     float thickness) const {
  // Four bars centred on the rectangle's edges; the horizontal ones cover the
  // corners.
  const Engine::Vector2 c = shape.center.XY();
  const Engine::Vector2 half = shape.size * 0.5f;
  // A 10 by 6 rectangle with thickness 0.2 gets bars of 10.2 by 0.2 above and below and of 0.2 by
  // 6 at the sides, reaching 0.1 beyond each edge.
  const Engine::Vector2 across{shape.size.x + thickness, thickness};
  const Engine::Vector2 down{thickness, shape.size.y};
  server.Submit(Item({c.x, c.y + half.y}, across, shape.color));
  server.Submit(Item({c.x, c.y - half.y}, across, shape.color));
  server.Submit(Item({c.x - half.x, c.y}, down, shape.color));
  server.Submit(Item({c.x + half.x, c.y}, down, shape.color));
}

void WorldGridPreview::Submit(Engine::RenderServer& server) {
  if (!s_shown) return;
  WorldGridsManager* manager = Manager();
  if (manager == nullptr || !manager->IsActiveAndEnabled()) {
    // Without this, Shapes() would go on reporting a frame that is no longer drawn.
    m_shapes.clear();
    return;
  }
  manager->BuildPreview(PointerWorldPosition(), true, m_shapes);

  // The outline keeps its width on the screen whatever the camera shows.
  float thickness = 0.02f;
  const float pixelsPerUnit = server.Camera().PixelsPerUnit(static_cast<float>(server.Height()));
  // At 100 pixels per unit the 2 pixel outline is 0.02 units wide; a zero or infinite scale keeps
  // the fallback instead of giving an infinite or zero width.
  if (pixelsPerUnit > 0 && std::isfinite(pixelsPerUnit)) thickness = kOutlinePixels / pixelsPerUnit;

  for (const GridPreviewShape& shape : m_shapes) {
    if (shape.kind == GridPreviewShape::Kind::Outline) {
      SubmitOutline(server, shape, thickness);
    } else {
      server.Submit(Item(shape.center.XY(), shape.size, shape.color));
    }
  }
}

}  // namespace RPG::GameWorld
