#pragma once
// Draws the tile map layer of its object: each non-empty cell's picture
// stretched to fill its cell, under the renderer's sorting order (higher orders
// are drawn above lower ones). The render system calls Submit once a frame while
// the renderer is enabled; it hands the server one static-layer item for the
// whole layer (see StaticLayer.h), whose version changes when a cell, the
// layer's place, size or tint changes, so the server can keep the drawn layer
// from one frame to the next. Walking the cells (row order) allocates nothing.

#include <cstddef>
#include <cstdint>

#include "engine/Math/Math.h"
#include "engine/Render/Renderer.h"
#include "engine/Render/StaticLayer.h"

namespace Engine {

class Tilemap;

class TilemapRenderer : public Renderer, public StaticLayer {
  JUROS_COMPONENT(TilemapRenderer)
 public:
  TilemapRenderer() = default;
  explicit TilemapRenderer(int sortingOrder) { SetSortingOrder(sortingOrder); }

  Color GetColor() const { return m_color; }
  void SetColor(Color color) { m_color = color; }

  void Submit(RenderServer& server) override;
  void AppendItems(std::vector<WorldDrawItem>& out) const override;
  // Pictures (cells with a sprite) the last Submit stood for.
  std::size_t LastSubmitted() const { return m_lastSubmitted; }
  // The layer's version at the last Submit.
  std::uint64_t DrawVersion() const { return m_version; }

 private:
  // Everything the cells' pictures are placed and tinted by.
  struct Placement {
    const Tilemap* tilemap = nullptr;
    std::uint64_t cells = 0;  // the tile map's version
    Vector3 origin, axisX, axisY;
    float rotation = 0;
    Color tint;
    int sortingLayer = 0;
    int sortingOrder = 0;
    bool operator==(const Placement&) const = default;
  };

  Color m_color = Color::White();
  std::size_t m_lastSubmitted = 0;
  std::size_t m_pictures = 0;  // cells with a sprite, counted when the version changes
  Placement m_placement;
  std::uint64_t m_version = 0;
};

}  // namespace Engine
