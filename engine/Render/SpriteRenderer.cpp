/*
 * Describes a sprite component to the render server as one world draw item per Submit call.
 */
#include "engine/Render/SpriteRenderer.h"

#include <cmath>

#include "engine/Core/Transform.h"
#include "engine/Render/RenderServer.h"

namespace Engine {

Vector2 SpriteRenderer::BoundsSize() const {
  Vector3 scale = transform()->LossyScale();
  Vector2 size = Size();
  // Mirroring by a negative scale must not give a negative size: 2 units at scale -1.5 measure 3.
  return {std::fabs(size.x * scale.x), std::fabs(size.y * scale.y)};
}

void SpriteRenderer::Submit(RenderServer& server) {
  if (!m_sprite) return;
  Transform* t = transform();
  WorldDrawItem item = WorldDrawItem::ForSprite(m_sprite.get(), t->Position().XY(), SortingOrder());
  item.sortingLayer = SortingLayer();
  item.rotation = t->EulerAngles().z;
  Vector3 scale = t->LossyScale();
  item.scale = {scale.x, scale.y};
  item.color = m_color;
  item.flipX = m_flipX;
  item.flipY = m_flipY;
  server.Submit(item);
}

}  // namespace Engine
