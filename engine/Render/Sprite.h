#pragma once
// A sprite is a region of a texture with a pivot and a scale: how many of its
// pixels make one world unit. Nine-slice borders (in pixels, left, bottom, right,
// top) say which margins keep their size when a UI image using it is stretched.

#include <memory>
#include <string>

#include "engine/Math/Math.h"
#include "engine/Render/Texture.h"

namespace Engine {

struct SpriteBorder {
  float left = 0, bottom = 0, right = 0, top = 0;
  bool IsZero() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
};

class Sprite {
 public:
  // `rect` is in texture pixels with the origin at the top-left corner of the
  // picture; `pivot` is normalised with (0, 0) at the bottom-left of the rect.
  // Throws std::invalid_argument for a null texture, a rect outside the texture
  // or a non-positive pixels-per-unit.
  Sprite(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot = {0.5f, 0.5f},
         float pixelsPerUnit = 100.0f, SpriteBorder border = {}, std::string name = {});
  // The whole texture, pivot in the centre.
  static std::shared_ptr<Sprite> Whole(std::shared_ptr<Texture> texture,
                                       float pixelsPerUnit = 100.0f);

  Texture* GetTexture() const { return m_texture.get(); }
  const std::shared_ptr<Texture>& SharedTexture() const { return m_texture; }
  const Rect& TextureRect() const { return m_rect; }
  Vector2 Pivot() const { return m_pivot; }
  float PixelsPerUnit() const { return m_pixelsPerUnit; }
  const SpriteBorder& Border() const { return m_border; }
  const std::string& Name() const { return m_name; }
  // Size in world units (the rect divided by pixels-per-unit).
  Vector2 Size() const { return {m_rect.width / m_pixelsPerUnit, m_rect.height / m_pixelsPerUnit}; }

 private:
  std::shared_ptr<Texture> m_texture;
  Rect m_rect;
  Vector2 m_pivot;
  float m_pixelsPerUnit;
  SpriteBorder m_border;
  std::string m_name;
};

}  // namespace Engine
