/*
 * Builds sprites whose texture, scale and rect are checked in the constructor, so bad input throws
 * before a sprite exists.
 */
#include "engine/Render/Sprite.h"

#include <stdexcept>

namespace Engine {

Sprite::Sprite(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot, float pixelsPerUnit,
               SpriteBorder border, std::string name)
    : m_texture(std::move(texture)),
      m_rect(rect),
      m_pivot(pivot),
      m_pixelsPerUnit(pixelsPerUnit),
      m_border(border),
      m_name(std::move(name)) {
  if (!m_texture) throw std::invalid_argument("Sprite '" + m_name + "' has no texture");
  // Negated so that NaN, which fails every comparison, is rejected too.
  if (!(m_pixelsPerUnit > 0)) {
    throw std::invalid_argument("Sprite '" + m_name + "' needs a positive pixels-per-unit");
  }
  // A rect may touch the far edge: on a texture 64 pixels wide an XMax of 64 passes and 65 throws.
  if (rect.x < 0 || rect.y < 0 || !(rect.width > 0) || !(rect.height > 0) ||
      rect.XMax() > static_cast<float>(m_texture->Width()) ||
      rect.YMax() > static_cast<float>(m_texture->Height())) {
    throw std::invalid_argument("Sprite '" + m_name + "' rect lies outside its texture '" +
                                m_texture->Name() + "'");
  }
  if (m_name.empty()) m_name = m_texture->Name();
}

std::shared_ptr<Sprite> Sprite::Whole(std::shared_ptr<Texture> texture, float pixelsPerUnit) {
  if (!texture) throw std::invalid_argument("Sprite::Whole needs a texture");
  // The size must be read here, since the move below empties `texture`.
  Rect rect(0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height()));
  return std::make_shared<Sprite>(std::move(texture), rect, Vector2{0.5f, 0.5f}, pixelsPerUnit);
}

}  // namespace Engine
