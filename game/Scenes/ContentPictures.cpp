/*
 * Turns picture files under the content root's "Sprites" folder into sprites. Each request first
 * loads the texture, where a failure is logged and becomes null, and then takes a whole sprite
 * from the texture cache or a nine-sliced one from a map kept here.
 */
#include "game/Scenes/ContentPictures.h"

#include <algorithm>
#include <map>
#include <utility>

#include "engine/Core/Resources.h"
#include "engine/Log/Debug.h"
#include "engine/Render/TextureCache.h"

namespace Scenes {
namespace {
std::string ContentPath(const std::string& file) {
  return (Engine::Resources::ContentRoot() / "Sprites" / file).string();
}

std::shared_ptr<Engine::Texture> ContentTexture(const std::string& file) {
  std::string path = ContentPath(file);
  try {
    return Engine::TextureCache::Default().Load(path);
  } catch (const std::exception& e) {
    Engine::Debug::LogError(std::string("Missing picture: ") + e.what());
    return nullptr;
  }
}
}  // namespace

std::shared_ptr<Engine::Sprite> ContentSprite(const std::string& file, float pixelsPerUnit,
                                              float border) {
  auto texture = ContentTexture(file);
  if (!texture) return nullptr;
  if (border <= 0)
    return Engine::TextureCache::Default().LoadSprite(ContentPath(file), pixelsPerUnit);
  // Nine-sliced pictures are kept here: the texture cache holds whole ones only.
  static std::map<std::pair<std::string, float>, std::shared_ptr<Engine::Sprite>> s_sliced;
  // Indexing adds a null entry on first use, which is filled below; later calls with the same file
  // and border share that sprite.
  auto& sprite = s_sliced[{file, border}];
  if (!sprite)
    sprite = std::make_shared<Engine::Sprite>(
        texture,
        Engine::Rect(0, 0, static_cast<float>(texture->Width()),
                     static_cast<float>(texture->Height())),
        Engine::Vector2{0.5f, 0.5f}, pixelsPerUnit,
        Engine::SpriteBorder{border, border, border, border}, file);
  return sprite;
}

std::shared_ptr<Engine::Sprite> ContentSpriteSized(const std::string& file, float worldSize) {
  auto texture = ContentTexture(file);
  if (!texture) return nullptr;
  // A 200 x 100 picture with a worldSize of 2 gives 200 / 2 = 100 pixels a unit, so it measures 2
  // x 1 units. worldSize is a divisor and must not be zero.
  float pixels = static_cast<float>(std::max(texture->Width(), texture->Height()));
  return ContentSprite(file, pixels / worldSize);
}

}  // namespace Scenes
