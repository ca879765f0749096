#pragma once
// Draws the tile map layer of its object: one sprite item per non-empty cell,
// each picture stretched to fill its cell, under the renderer's sorting order
// (higher orders are drawn above lower ones). The render system calls Submit
// once a frame while the renderer is enabled; it walks the cells in row order
// and allocates nothing.

#include <cstddef>

#include "engine/Math/Math.h"
#include "engine/Render/Renderer.h"

namespace Engine {

class Tilemap;

class TilemapRenderer : public Renderer {
  JUROS_COMPONENT(TilemapRenderer)
 public:
  TilemapRenderer() = default;
  explicit TilemapRenderer(int sortingOrder) { SetSortingOrder(sortingOrder); }

  Color GetColor() const { return m_color; }
  void SetColor(Color color) { m_color = color; }

  void Submit(RenderServer& server) override;
  // Items the last Submit handed to the server.
  std::size_t LastSubmitted() const { return m_lastSubmitted; }

 private:
  Color m_color = Color::White();
  std::size_t m_lastSubmitted = 0;
};

}  // namespace Engine
