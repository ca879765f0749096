#include "game/Data/LevelTiles.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <stdexcept>

#include "engine/Render/TextureCache.h"
#include "game/Data/ContentError.h"

namespace Data {

std::vector<std::filesystem::path> LevelTiles::PictureFiles(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) return files;
  for (auto it = std::filesystem::directory_iterator(folder, ec);
       !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
    const std::filesystem::directory_entry& entry = *it;
    std::string name = entry.path().filename().string();
    std::string ext = entry.path().extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (name.empty() || name[0] == '.' || (ext != ".png" && ext != ".svg")) continue;
    files.push_back(entry.path());
  }
  // Byte order of the file names, like the text folders of the resources.
  std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) {
    return a.filename().string() < b.filename().string();
  });
  return files;
}

std::shared_ptr<Engine::Sprite> LevelTiles::LoadPicture(const std::filesystem::path& file) {
  try {
    auto texture = Engine::TextureCache::Default().LoadForWidth(file.string(), kTilePixels);
    // Rasterised now, at the size it is drawn: what loads here is what the
    // level draws, and `check` sees the same.
    texture->Surface();
    if (texture->RasteriseFailed()) throw std::runtime_error("it could not be rasterised");
    Engine::Rect rect{0, 0, static_cast<float>(texture->Width()),
                      static_cast<float>(texture->Height())};
    return std::make_shared<Engine::Sprite>(texture, rect, Engine::Vector2{0.5f, 0.5f},
                                            static_cast<float>(texture->Width()),
                                            Engine::SpriteBorder{}, file.filename().string());
  } catch (const std::exception& e) {
    throw ContentError("tile picture " + file.string() + " cannot be used: " + e.what());
  }
}

std::shared_ptr<LevelTiles> LevelTiles::FromFolder(const std::filesystem::path& folder,
                                                   std::vector<std::string>* problems) {
  std::vector<std::shared_ptr<Engine::Sprite>> sprites;
  for (const auto& file : PictureFiles(folder)) {
    if (!problems) {
      sprites.push_back(LoadPicture(file));
      continue;
    }
    try {
      sprites.push_back(LoadPicture(file));
    } catch (const ContentError& e) {
      problems->push_back(e.what());
      static const auto s_blank = std::shared_ptr<Engine::Texture>(
          Engine::Texture::Solid(kTilePixels, kTilePixels, 0, 0, 0, 0, "missing tile"));
      sprites.push_back(std::make_shared<Engine::Sprite>(
          s_blank, Engine::Rect{0, 0, kTilePixels, kTilePixels}, Engine::Vector2{0.5f, 0.5f},
          static_cast<float>(kTilePixels), Engine::SpriteBorder{}, file.filename().string()));
    }
  }
  return std::make_shared<LevelTiles>(std::move(sprites));
}

}  // namespace Data
