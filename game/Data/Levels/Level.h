#pragma once
// What one level needs to be built, gathered by the level manager each time the
// level scene starts.

#include <memory>
#include <string>

#include "engine/Tilemap/Grid.h"
#include "game/Data/LevelPrefabs.h"
#include "game/Data/LevelTiles.h"
#include "game/Data/Levels/LevelData.h"

namespace Data::Levels {

struct Level {
  Level(Engine::Grid* grid, std::shared_ptr<const LevelTiles> levelTiles, LevelData levelData,
        std::string mapXml, std::shared_ptr<const LevelPrefabs> prefabs)
      : levelGrid(grid),
        levelTiles(std::move(levelTiles)),
        levelData(std::move(levelData)),
        prefabs(std::move(prefabs)),
        mapXml(std::move(mapXml)) {}

  Engine::Grid* levelGrid;  // the tile map layers are created under it
  std::shared_ptr<const LevelTiles> levelTiles;
  LevelData levelData;
  std::shared_ptr<const LevelPrefabs> prefabs;
  std::string mapXml;  // the whole text of the level's map file
  // Where the map text came from (a file or an address), named in its errors.
  std::string mapSource = "map";
};

}  // namespace Data::Levels
