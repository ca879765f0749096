// The map loader (Tiled XML): reading a map the way a level start does, and the
// way `juros check` does, collecting every problem.

#include <vector>

#include "fuzz/FuzzSupport.h"
#include "game/Data/ContentError.h"
#include "game/Gameplay/Levels/TiledMap.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Fuzz::Quiet();
  const std::string text = Fuzz::Text(data, size);
  using Gameplay::Levels::TiledMap;
  try {
    TiledMap map = TiledMap::Parse(text, 4, "fuzz.tmx");
    // What the level is built from must be usable: every cell inside the map.
    for (const auto& layer : map.Layers())
      if (layer.tiles.size() != static_cast<std::size_t>(map.MapSize().x) * map.MapSize().y)
        __builtin_trap();
  } catch (const Data::ContentError&) {
  }
  std::vector<std::string> problems;
  try {
    TiledMap::ParseAll(text, 4, "fuzz.tmx", problems);
  } catch (const Data::ContentError&) {
  }
  return 0;
}
