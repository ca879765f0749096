/*
 * Describes a text component to the render server as one world draw item per Submit call.
 */
#include "engine/Render/TextRenderer.h"

#include "engine/Core/Transform.h"
#include "engine/Render/RenderServer.h"

namespace Engine {

void TextRenderer::Submit(RenderServer& server) {
  // Empty or fully transparent text would show nothing, so no item is made.
  if (m_block.Text().empty() || m_block.GetColor().a <= 0) return;
  Transform* t = transform();
  WorldDrawItem item;
  item.kind = WorldDrawItem::Kind::Text;
  // The item only points at the block; this component keeps owning it.
  item.text = &m_block;
  item.position = t->Position().XY();
  item.rotation = t->EulerAngles().z;
  Vector3 scale = t->LossyScale();
  item.scale = {scale.x, scale.y};
  item.pivot = m_pivot;
  item.unitsPerPixel = m_unitsPerPixel;
  item.textWidth = m_boxWidth;
  item.sortingLayer = SortingLayer();
  item.sortingOrder = SortingOrder();
  server.Submit(item);
}

}  // namespace Engine
