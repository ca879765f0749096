#pragma once
// The tile pictures of the maps. Map files do not carry their tilesets: tile
// number k of a map is drawn with entry k - 1 of this list.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Core/ScriptableObject.h"
#include "engine/Render/Sprite.h"

namespace Data {

class LevelTiles : public Engine::ScriptableObject {
 public:
  LevelTiles() : ScriptableObject("Level Map") {}
  explicit LevelTiles(std::vector<std::shared_ptr<Engine::Sprite>> tileSprites)
      : ScriptableObject("Level Map"), m_tileSprites(std::move(tileSprites)) {}

  const std::vector<std::shared_ptr<Engine::Sprite>>& TileSprites() const { return m_tileSprites; }

  // Tiles are drawn one world unit wide; an SVG tile is rasterised this many
  // pixels wide, whatever size it declares (the content is drawn at 100 pixels
  // per world unit).
  static constexpr int kTilePixels = 100;

  // The pictures (.png, .svg) of `folder` in file name order, each one world unit
  // wide: entry 0 is tile number 1. Throws Data::ContentError naming the file
  // when a picture cannot be read; an absent folder gives an empty list. With
  // `problems`, a picture that cannot be read is added there instead and keeps
  // its tile number with an empty (transparent) tile, so the others still show.
  static std::shared_ptr<LevelTiles> FromFolder(const std::filesystem::path& folder,
                                                std::vector<std::string>* problems = nullptr);
  // One picture as a tile sprite one world unit wide. Throws Data::ContentError
  // naming the file when it cannot be read.
  static std::shared_ptr<Engine::Sprite> LoadPicture(const std::filesystem::path& file);
  // The picture files FromFolder would read, in its order (every entry with a
  // picture's extension, so one that is not a file keeps its number and is
  // reported when read).
  static std::vector<std::filesystem::path> PictureFiles(const std::filesystem::path& folder);

 private:
  std::vector<std::shared_ptr<Engine::Sprite>> m_tileSprites;
};

}  // namespace Data
