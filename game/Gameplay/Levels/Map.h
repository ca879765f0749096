#pragma once
// Turns the text of a level's map file into the level's scenery: one tile map
// layer per tile layer of the file under the scene's grid (with colliders when
// the layer asks for them), and the places where the level puts its doors,
// spike traps, holes, contracts and the player. What is read, and how cells are
// placed, is described in TiledMap.h.
//
// Building: layers go in increasing id, each a child object "tile_{id - 1}" of
// the grid with a Tilemap and a TilemapRenderer of sorting order id - 1. Tile
// number k shows entry k - 1 of the level's tile pictures. An object's place is
// the world position of its cell's lower-left corner plus 0.5 on x and y: the
// cell centre with the game's unit cells.
//
// A map that cannot be used throws Data::ContentError saying what is wrong and
// where; then nothing has been built.

#include <memory>
#include <string>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Math/Math.h"
#include "engine/Tilemap/Grid.h"
#include "game/Data/Hazards/SpikeData.h"
#include "game/Data/Hazards/WallData.h"
#include "game/Data/LevelTiles.h"

namespace Gameplay::Levels {

class Map {
 public:
  // One built tile map layer.
  struct Layer {
    int id = 0;
    Engine::Ref<Engine::GameObject> object;  // "tile_{id - 1}"
    bool colliders = false;
    int tiles = 0;  // non-empty cells
  };

  // Stores its arguments; nothing is read before LoadMap. `sourceName` names the
  // map in messages (its file name, say).
  Map(std::string xmlFileText, std::shared_ptr<const Data::LevelTiles> levelTiles,
      Engine::Grid* grid, std::string sourceName = "map");

  // Parses the text and builds the layers, then reads the object groups. Throws
  // Data::ContentError for an unusable map, std::invalid_argument without a grid
  // or tile pictures, std::logic_error when called a second time.
  void LoadMap();

  Engine::Vector2Int MapSize() const { return m_mapSize; }
  Engine::Vector2Int TileSize() const { return m_tileSize; }
  // The cell of the map's top-left tile (row 0, column 0); the map covers
  // MapSize() cells to the right and down from it.
  Engine::Vector3Int TopLeftCell() const { return m_topLeftCell; }
  Engine::Grid* TileGrid() const { return m_tileGrid; }
  const std::vector<Data::Hazards::WallData>& WallsData() const { return m_wallsData; }
  const std::vector<Data::Hazards::SpikeData>& SpikesData() const { return m_spikesData; }
  const std::vector<Engine::Vector3>& HolesSpawnPoints() const { return m_holesSpawnPoints; }
  const std::vector<Engine::Vector3>& ContractsSpawnPoints() const {
    return m_contractsSpawnPoints;
  }
  const std::vector<Engine::Vector3>& PlayerSpawnPoints() const { return m_playerSpawnPoints; }
  // The layers built, in build order.
  const std::vector<Layer>& Layers() const { return m_layers; }

 private:
  Engine::Vector3 ObjectPosition(Engine::Vector3Int cell) const;

  std::string m_mapXmlTxt;
  Engine::Grid* m_tileGrid;
  std::shared_ptr<const Data::LevelTiles> m_levelTiles;
  std::vector<Data::Hazards::WallData> m_wallsData;
  std::vector<Data::Hazards::SpikeData> m_spikesData;
  std::vector<Engine::Vector3> m_holesSpawnPoints;
  std::vector<Engine::Vector3> m_contractsSpawnPoints;
  std::vector<Engine::Vector3> m_playerSpawnPoints;
  Engine::Vector2Int m_mapSize;
  Engine::Vector2Int m_tileSize;
  Engine::Vector3Int m_topLeftCell;
  std::vector<Layer> m_layers;
  std::string m_sourceName;
  bool m_loaded = false;
};

}  // namespace Gameplay::Levels
