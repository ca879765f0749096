#include "engine/Render/TextureCache.h"

#include <stdexcept>

namespace Engine {

TextureCache& TextureCache::Default() {
  static TextureCache s_cache;
  return s_cache;
}

std::string TextureCache::Resolve(const std::string& path) const {
  if (m_root.empty() || path.empty() || path.front() == '/') return path;
  if (m_root.back() == '/') return m_root + path;
  return m_root + "/" + path;
}

std::shared_ptr<Texture> TextureCache::Load(const std::string& path) {
  if (path.empty()) throw std::invalid_argument("TextureCache::Load needs a file path");
  return LoadResolved(Resolve(path));
}

std::shared_ptr<Texture> TextureCache::LoadForWidth(const std::string& path, int drawWidth) {
  if (path.empty()) throw std::invalid_argument("TextureCache::LoadForWidth needs a file path");
  if (drawWidth <= 0) return Load(path);
  return LoadResolved(Resolve(path), drawWidth);
}

std::shared_ptr<Texture> TextureCache::LoadResolved(const std::string& full, int drawWidth) {
  if (drawWidth > 0) {
    auto key = std::make_pair(full, drawWidth);
    auto it = m_sized.find(key);
    if (it != m_sized.end()) return it->second;
    std::shared_ptr<Texture> texture = Texture::Load(full, drawWidth);
    m_sized.emplace(std::move(key), texture);
    return texture;
  }
  auto it = m_textures.find(full);
  if (it != m_textures.end()) return it->second;
  std::shared_ptr<Texture> texture = Texture::Load(full);
  m_textures.emplace(full, texture);
  return texture;
}

std::shared_ptr<Sprite> TextureCache::LoadSprite(const std::string& path, float pixelsPerUnit) {
  if (path.empty()) throw std::invalid_argument("TextureCache::LoadSprite needs a file path");
  std::string full = Resolve(path);
  auto key = std::make_pair(full, pixelsPerUnit);
  auto it = m_sprites.find(key);
  if (it != m_sprites.end()) return it->second;
  std::shared_ptr<Sprite> sprite = Sprite::Whole(LoadResolved(full), pixelsPerUnit);
  m_sprites.emplace(std::move(key), sprite);
  return sprite;
}

bool TextureCache::Contains(const std::string& path) const {
  return m_textures.count(Resolve(path)) != 0;
}

void TextureCache::Unload(const std::string& path) {
  std::string full = Resolve(path);
  m_textures.erase(full);
  for (auto it = m_sized.begin(); it != m_sized.end();)
    it = it->first.first == full ? m_sized.erase(it) : std::next(it);
  for (auto it = m_sprites.begin(); it != m_sprites.end();) {
    it = it->first.first == full ? m_sprites.erase(it) : std::next(it);
  }
}

void TextureCache::Clear() {
  m_textures.clear();
  m_sized.clear();
  m_sprites.clear();
}

}  // namespace Engine
