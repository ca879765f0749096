#include "engine/Render/TextureCache.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string>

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
    std::shared_ptr<Texture> texture = Admit(full, drawWidth);
    m_sized.emplace(std::move(key), texture);
    return texture;
  }
  auto it = m_textures.find(full);
  if (it != m_textures.end()) return it->second;
  std::shared_ptr<Texture> texture = Admit(full, 0);
  m_textures.emplace(full, texture);
  return texture;
}

namespace {
std::string FolderOf(const std::string& path) {
  return std::filesystem::path(path).parent_path().lexically_normal().string();
}
std::size_t DecodedBytes(const Texture& texture) {
  return static_cast<std::size_t>(texture.Width()) * static_cast<std::size_t>(texture.Height()) * 4;
}
}  // namespace

std::shared_ptr<Texture> TextureCache::Admit(const std::string& full, int drawWidth) {
  std::shared_ptr<Texture> texture = Texture::Load(full, drawWidth);
  std::size_t& held = m_folderBytes[FolderOf(full)];
  const std::size_t bytes = DecodedBytes(*texture);
  if (held + bytes > kMaxFolderBytes)
    throw std::runtime_error("picture '" + full +
                             "' is not loaded: the pictures of its folder "
                             "would take more than " +
                             std::to_string(kMaxFolderBytes >> 20) + " MB decoded");
  held += bytes;
  return texture;
}

std::size_t TextureCache::FolderBytes(const std::string& folder) const {
  auto it = m_folderBytes.find(FolderOf(folder + "/x"));
  return it == m_folderBytes.end() ? 0 : it->second;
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
  std::size_t& held = m_folderBytes[FolderOf(full)];
  auto release = [&](const Texture& texture) { held -= std::min(held, DecodedBytes(texture)); };
  if (auto it = m_textures.find(full); it != m_textures.end()) {
    release(*it->second);
    m_textures.erase(it);
  }
  for (auto it = m_sized.begin(); it != m_sized.end();) {
    if (it->first.first != full) {
      ++it;
      continue;
    }
    release(*it->second);
    it = m_sized.erase(it);
  }
  for (auto it = m_sprites.begin(); it != m_sprites.end();) {
    it = it->first.first == full ? m_sprites.erase(it) : std::next(it);
  }
}

void TextureCache::Clear() {
  m_textures.clear();
  m_sized.clear();
  m_sprites.clear();
  m_folderBytes.clear();
}

}  // namespace Engine
