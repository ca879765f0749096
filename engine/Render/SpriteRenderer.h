#pragma once
// Draws a sprite at its object's world position, turn (about the view axis) and
// scale, tinted by a colour, optionally mirrored, ordered by sorting layer and
// order.

#include <memory>

#include "engine/Math/Math.h"
#include "engine/Render/Renderer.h"
#include "engine/Render/Sprite.h"

namespace Engine {

class SpriteRenderer : public Renderer {
  JUROS_COMPONENT(SpriteRenderer)
 public:
  SpriteRenderer() = default;
  explicit SpriteRenderer(std::shared_ptr<Sprite> sprite) : m_sprite(std::move(sprite)) {}

  const std::shared_ptr<Sprite>& GetSprite() const { return m_sprite; }
  void SetSprite(std::shared_ptr<Sprite> sprite) { m_sprite = std::move(sprite); }
  Color GetColor() const { return m_color; }
  void SetColor(Color color) { m_color = color; }
  bool FlipX() const { return m_flipX; }
  void SetFlipX(bool flip) { m_flipX = flip; }
  bool FlipY() const { return m_flipY; }
  void SetFlipY(bool flip) { m_flipY = flip; }

  // The sprite's size in world units before the object's scale; zero without a sprite.
  Vector2 Size() const { return m_sprite ? m_sprite->Size() : Vector2{}; }
  // The drawn size: the sprite's size times the object's world scale.
  Vector2 BoundsSize() const;

  void Submit(RenderServer& server) override;

 private:
  std::shared_ptr<Sprite> m_sprite;
  Color m_color = Color::White();
  bool m_flipX = false;
  bool m_flipY = false;
};

}  // namespace Engine
