#include "engine/Tilemap/TilemapRenderer.h"

#include <cmath>

#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "engine/Render/RenderServer.h"
#include "engine/Render/Sprite.h"
#include "engine/Render/WorldDrawItem.h"
#include "engine/Tilemap/Tilemap.h"

namespace Engine {

void TilemapRenderer::Submit(RenderServer& server) {
  m_lastSubmitted = 0;
  const Tilemap* tilemap = GetComponent<Tilemap>();
  if (!tilemap || tilemap->TileCount() == 0) return;

  // The layer's cell axes in the world, worked out once: cell (x, y) has its
  // lower-left corner at origin + x * axisX + y * axisY.
  Vector3 size = tilemap->CellSize();
  const Transform* t = transform();
  Vector3 origin = t->TransformPoint({0, 0, 0});
  Vector3 axisX = t->TransformPoint({size.x, 0, 0}) - origin;
  Vector3 axisY = t->TransformPoint({0, size.y, 0}) - origin;
  float cellWidth = std::sqrt(axisX.x * axisX.x + axisX.y * axisX.y);
  float cellHeight = std::sqrt(axisY.x * axisY.x + axisY.y * axisY.y);
  float rotation = t->EulerAngles().z;
  Color tint = m_color * tilemap->GetColor();

  for (const auto& [cell, tile] : tilemap->Tiles()) {
    const Sprite* sprite = tile->GetSprite();
    if (!sprite) continue;
    Vector2 pivot = sprite->Pivot();
    Vector2 spriteSize = sprite->Size();
    Vector3 at = origin + axisX * (static_cast<float>(cell.x) + pivot.x) +
                 axisY * (static_cast<float>(cell.y) + pivot.y);
    WorldDrawItem item = WorldDrawItem::ForSprite(sprite, {at.x, at.y}, SortingOrder());
    item.sortingLayer = SortingLayer();
    item.rotation = rotation;
    item.scale = {cellWidth / spriteSize.x, cellHeight / spriteSize.y};
    item.color = tint * tile->GetColor();
    server.Submit(item);
    ++m_lastSubmitted;
  }
}

}  // namespace Engine
