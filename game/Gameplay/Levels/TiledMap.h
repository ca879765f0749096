#pragma once
// The part of a Tiled map file (TMX, orthogonal, CSV tile layers) the game reads,
// parsed and checked but not yet turned into scene objects.
//
// Read: the `map` element's width, height, tilewidth and tileheight; its `layer`
// children (id, the CSV numbers of their whole text, the "gen_colliders" flag
// when it is the layer's first property); its `objectgroup` children by their
// lower-cased name: "doors" (time_open, time_closed), "spikes" (time_active,
// time_inactive), "holes", "contracts", "player", and "props", which is accepted
// and ignored. A group with another name is noted in InvalidGroups and skipped;
// a group name that comes again replaces the first one.
//
// Cells: the map is centred on the grid origin. With W, H the map size and W/2,
// H/2 rounded toward zero, the tile at row i (0 = top), column j goes to cell
// (j - W/2, H - 2 - i - H/2); an object at (x, y) to cell (c - W/2, H - 1 - r -
// H/2) with c = x / tilewidth and r = y / tileheight truncated. A Tiled tile
// object stores the bottom edge of its tile as y, so it lands on the cell of the
// tiles of its row.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math/Math.h"

namespace Gameplay::Levels {

class TiledMap {
 public:
  struct Layer {
    int id = 0;
    std::vector<int> tiles;  // row after row from the top, width numbers per row; 0 is empty
    bool colliders = false;
    int line = 0;  // where the layer starts in the file
  };
  // A door (first = time_open, second = time_closed) or spike trap (time_active,
  // time_inactive).
  struct TimedObject {
    float first = 0;
    float second = 0;
    Engine::Vector3Int cell;
  };

  // Parses `text`; `tilePictures` is the number of tile pictures the tile
  // numbers may refer to. Throws Data::ContentError at the first problem, its
  // message naming `source`, the line and the element. A map beyond
  // Data::ContentLimits (file size, map size, layers, layer ids, groups,
  // objects per group) or holding a NUL byte is refused before it is read
  // further. Time grows with the length of the text only.
  static TiledMap Parse(std::string_view text, std::size_t tilePictures,
                        std::string_view source = "map");
  // Like Parse, but every problem found is added to `problems` and the reading
  // goes on where it can. Only a text that is not XML stops it.
  static TiledMap ParseAll(std::string_view text, std::size_t tilePictures, std::string_view source,
                           std::vector<std::string>& problems);

  Engine::Vector2Int MapSize() const { return m_mapSize; }
  Engine::Vector2Int TileSize() const { return m_tileSize; }
  // In increasing id: the order they are built and drawn in.
  const std::vector<Layer>& Layers() const { return m_layers; }
  const std::vector<TimedObject>& Doors() const { return m_doors; }
  const std::vector<TimedObject>& Spikes() const { return m_spikes; }
  const std::vector<Engine::Vector3Int>& Holes() const { return m_holes; }
  const std::vector<Engine::Vector3Int>& Contracts() const { return m_contracts; }
  const std::vector<Engine::Vector3Int>& Player() const { return m_player; }
  // Lower-cased names of the groups that were skipped, in file order.
  const std::vector<std::string>& InvalidGroups() const { return m_invalidGroups; }

  // The cell of the tile at `row`, `column` and of an object at (x, y).
  Engine::Vector3Int TileCell(int row, int column) const;
  Engine::Vector3Int ObjectCell(int column, int row) const;
  // True when `cell` is one of the map's tile cells.
  bool ContainsCell(Engine::Vector3Int cell) const;

 private:
  friend class TiledMapReader;

  Engine::Vector2Int m_mapSize;
  Engine::Vector2Int m_tileSize;
  std::vector<Layer> m_layers;
  std::vector<TimedObject> m_doors;
  std::vector<TimedObject> m_spikes;
  std::vector<Engine::Vector3Int> m_holes;
  std::vector<Engine::Vector3Int> m_contracts;
  std::vector<Engine::Vector3Int> m_player;
  std::vector<std::string> m_invalidGroups;
};

}  // namespace Gameplay::Levels
