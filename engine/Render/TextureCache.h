#pragma once
// Pictures by file path: each file is read once and shared. Whole-picture sprites
// are cached too (by path and pixels-per-unit), so every renderer showing
// "Sprites/ball.png" holds the same Sprite. Relative paths are taken from the
// root folder when one is set.

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/Render/Sprite.h"
#include "engine/Render/Texture.h"

namespace Engine {

class TextureCache {
 public:
  // The cache the game's components share.
  static TextureCache& Default();

  void SetRoot(std::string root) { m_root = std::move(root); }
  const std::string& Root() const { return m_root; }

  // Loads on first request; throws std::runtime_error when the file cannot be read
  // (a failed path is not remembered, so a later call tries again).
  std::shared_ptr<Texture> Load(const std::string& path);
  // The picture for drawing `drawWidth` pixels wide: an SVG is rasterised at
  // that width (see Texture::Load), other pictures are as Load gives them.
  std::shared_ptr<Texture> LoadForWidth(const std::string& path, int drawWidth);
  // The whole picture as one sprite, pivot in the centre.
  std::shared_ptr<Sprite> LoadSprite(const std::string& path, float pixelsPerUnit = 100.0f);

  bool Contains(const std::string& path) const;
  int Count() const { return static_cast<int>(m_textures.size()); }
  // Forgets one file or all; textures still held elsewhere stay alive there.
  void Unload(const std::string& path);
  void Clear();

  std::string Resolve(const std::string& path) const;

  // The pixels of one folder's pictures, decoded, are held to this many bytes:
  // each picture has its own limit, and a folder of a hundred pictures at the
  // limit would take gigabytes.
  static constexpr std::size_t kMaxFolderBytes = 256u << 20;
  // Bytes the pictures loaded from `folder` take (or will take) decoded.
  std::size_t FolderBytes(const std::string& folder) const;

 private:
  std::shared_ptr<Texture> LoadResolved(const std::string& fullPath, int drawWidth = 0);
  std::shared_ptr<Texture> Admit(const std::string& fullPath, int drawWidth);

  std::string m_root;
  std::map<std::string, std::shared_ptr<Texture>> m_textures;
  // Pictures rasterised for a drawing width, by path and width.
  std::map<std::pair<std::string, int>, std::shared_ptr<Texture>> m_sized;
  std::map<std::pair<std::string, float>, std::shared_ptr<Sprite>> m_sprites;
  std::map<std::string, std::size_t> m_folderBytes;
};

}  // namespace Engine
