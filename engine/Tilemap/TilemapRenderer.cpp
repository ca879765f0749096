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
  Placement placement;
  placement.tilemap = tilemap;
  placement.cells = tilemap->Version();
  Vector3 size = tilemap->CellSize();
  const Transform* t = transform();
  placement.origin = t->TransformPoint({0, 0, 0});
  placement.axisX = t->TransformPoint({size.x, 0, 0}) - placement.origin;
  placement.axisY = t->TransformPoint({0, size.y, 0}) - placement.origin;
  placement.rotation = t->EulerAngles().z;
  placement.tint = m_color * tilemap->GetColor();
  placement.sortingLayer = SortingLayer();
  placement.sortingOrder = SortingOrder();
  if (m_version == 0 || !(placement == m_placement)) {
    m_placement = placement;
    m_version = NewVersion();
    m_pictures = 0;
    for (const auto& entry : tilemap->Tiles())
      if (entry.second->GetSprite()) ++m_pictures;
  }
  m_lastSubmitted = m_pictures;
  if (m_pictures == 0) return;
  WorldDrawItem item = WorldDrawItem::ForLayer(this, m_version, SortingOrder());
  item.sortingLayer = SortingLayer();
  server.Submit(item);
}

void TilemapRenderer::AppendItems(std::vector<WorldDrawItem>& out) const {
  const Placement& p = m_placement;
  if (!p.tilemap) return;
  float cellWidth = std::sqrt(p.axisX.x * p.axisX.x + p.axisX.y * p.axisX.y);
  float cellHeight = std::sqrt(p.axisY.x * p.axisY.x + p.axisY.y * p.axisY.y);
  for (const auto& [cell, tile] : p.tilemap->Tiles()) {
    const Sprite* sprite = tile->GetSprite();
    if (!sprite) continue;
    Vector2 pivot = sprite->Pivot();
    Vector2 spriteSize = sprite->Size();
    Vector3 at = p.origin + p.axisX * (static_cast<float>(cell.x) + pivot.x) +
                 p.axisY * (static_cast<float>(cell.y) + pivot.y);
    WorldDrawItem item = WorldDrawItem::ForSprite(sprite, {at.x, at.y}, p.sortingOrder);
    item.sortingLayer = p.sortingLayer;
    item.rotation = p.rotation;
    item.scale = {cellWidth / spriteSize.x, cellHeight / spriteSize.y};
    item.color = p.tint * tile->GetColor();
    out.push_back(item);
  }
}

}  // namespace Engine
