#pragma once
// Pictures of the shipped content folder "Sprites/", for the scenes built in
// code. A picture that cannot be read is logged and gives null, so a scene with
// a missing picture still builds.

#include <memory>
#include <string>

#include "engine/Render/Sprite.h"

namespace Scenes {

// The whole picture, `pixelsPerUnit` of its pixels a world unit; with a
// `border` (pixels on every side) it is nine-sliced for UI images.
std::shared_ptr<Engine::Sprite> ContentSprite(const std::string& file, float pixelsPerUnit = 100.0f,
                                              float border = 0);
// The whole picture, its larger side `worldSize` units long.
std::shared_ptr<Engine::Sprite> ContentSpriteSized(const std::string& file, float worldSize);

}  // namespace Scenes
