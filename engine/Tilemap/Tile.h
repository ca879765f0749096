#pragma once
// What one cell of a tile map shows: a picture and a tint. Tiles are shared,
// immutable values; a tile map holds one per non-empty cell.

#include <memory>

#include "engine/Math/Math.h"
#include "engine/Render/Sprite.h"

namespace Engine {

class Tile {
 public:
  explicit Tile(std::shared_ptr<const Sprite> sprite, Color color = Color::White())
      : m_sprite(std::move(sprite)), m_color(color) {}

  const Sprite* GetSprite() const { return m_sprite.get(); }
  const std::shared_ptr<const Sprite>& SharedSprite() const { return m_sprite; }
  Color GetColor() const { return m_color; }

 private:
  std::shared_ptr<const Sprite> m_sprite;
  Color m_color;
};

}  // namespace Engine
