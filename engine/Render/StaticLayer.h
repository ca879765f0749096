#pragma once
// A world layer whose picture seldom changes (a tile map layer). It hands the
// server one draw item standing for all its pictures, carrying a version that
// changes whenever any of them would be drawn differently. The server keeps the
// layers at the bottom of the picture (the ones drawn before anything else)
// drawn into one texture, and draws them again only when a version, the camera,
// the output size or a texture's pixels change; a layer drawn above other items
// is drawn picture by picture every frame.

#include <cstdint>
#include <vector>

#include "engine/Render/WorldDrawItem.h"

namespace Engine {

class StaticLayer {
 public:
  virtual ~StaticLayer() = default;

  // Appends the layer's pictures in drawing order, as they were when the layer
  // last submitted its item.
  virtual void AppendItems(std::vector<WorldDrawItem>& out) const = 0;

  // A version no layer has used before: a layer takes a new one whenever what it
  // draws changes.
  static std::uint64_t NewVersion();
};

}  // namespace Engine
