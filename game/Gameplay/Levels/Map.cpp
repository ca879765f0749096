/*
 * Keeps the map text unread until LoadMap, which does all the work in one call: it checks its
 * inputs, parses the text, builds the layers into a local list and only then hands them to the
 * map. The places for objects are worked out last, from the same parsed file. Before that call the
 * layer and place lists are empty. MazeGrid later reads the finished layers, size and top-left
 * cell to lay its own grid over them.
 */
#include "game/Gameplay/Levels/Map.h"

#include <stdexcept>

#include "engine/Core/Transform.h"
#include "engine/Core/World.h"
#include "engine/Log/Debug.h"
#include "engine/Physics/TilemapCollider2D.h"
#include "engine/Tilemap/Tile.h"
#include "engine/Tilemap/Tilemap.h"
#include "engine/Tilemap/TilemapRenderer.h"
#include "game/Gameplay/Levels/TiledMap.h"

namespace Gameplay::Levels {

Map::Map(std::string xmlFileText, std::shared_ptr<const Data::LevelTiles> levelTiles,
         Engine::Grid* grid, std::string sourceName)
    : m_mapXmlTxt(std::move(xmlFileText)),
      m_tileGrid(grid),
      m_levelTiles(std::move(levelTiles)),
      m_sourceName(std::move(sourceName)) {}

// With unit cells and the grid at the origin, cell (3, -2) gives (3.5, -1.5).
Engine::Vector3 Map::ObjectPosition(Engine::Vector3Int cell) const {
  return m_tileGrid->CellToWorld(cell) + Engine::Vector3{0.5f, 0.5f, 0};
}

void Map::LoadMap() {
  if (m_loaded) throw std::logic_error("Map::LoadMap: the map is already loaded");
  if (!m_tileGrid) throw std::invalid_argument("Map::LoadMap needs the scene grid");
  if (!m_levelTiles) throw std::invalid_argument("Map::LoadMap needs the tile pictures");
  const auto& sprites = m_levelTiles->TileSprites();

  // Everything is read and checked before the first object is made, so a map
  // that fails leaves nothing behind.
  TiledMap file = TiledMap::Parse(m_mapXmlTxt, sprites.size(), m_sourceName);
  m_mapSize = file.MapSize();
  m_tileSize = file.TileSize();
  m_topLeftCell = file.TileCell(0, 0);
  const int width = m_mapSize.x;

  std::vector<Layer> built;
  try {
    for (const TiledMap::Layer& layer : file.Layers()) {
      Engine::Debug::Log("Gen colliders for layer: " + std::to_string(layer.id) + "? " +
                         (layer.colliders ? "True" : "False"));
      Engine::GameObject* object = Engine::GameObject::Create(
          "tile_" + std::to_string(layer.id - 1), m_tileGrid->transform());
      // Listed before its components are added, so that a throw further down still finds this
      // object here and destroys it.
      built.push_back({layer.id, object, layer.colliders, 0});
      auto* tilemap = object->AddComponent<Engine::Tilemap>();
      object->AddComponent<Engine::TilemapRenderer>(layer.id - 1);
      for (std::size_t k = 0; k < layer.tiles.size(); ++k) {
        // Numbers start at 1, and 0 is an empty cell. The lookup below has no range check of its
        // own: it relies on Parse, which was given the number of pictures.
        int number = layer.tiles[k];
        if (number == 0) continue;
        // Tiles are stored row by row: with a width of 10, k = 23 is row 2, column 3.
        int row = static_cast<int>(k) / width;
        int column = static_cast<int>(k) % width;
        // Each non-empty cell gets a tile of its own.
        tilemap->SetTile(file.TileCell(row, column),
                         std::make_shared<const Engine::Tile>(sprites[number - 1]));
      }
      built.back().tiles = tilemap->TileCount();
      // The collider takes its cells in one go, so it is added after the loop has filled the
      // tilemap.
      if (layer.colliders) {
        Engine::Vector3 cell = m_tileGrid->CellSize();
        object->AddComponent<Engine::TilemapCollider2D>()->SetTiles(tilemap->Cells2D(),
                                                                    {cell.x, cell.y});
      }
    }
  } catch (...) {
    for (Layer& layer : built)
      if (Engine::GameObject* object = layer.object.Get()) Engine::World::DestroyImmediate(object);
    throw;
  }
  m_layers = std::move(built);

  // A bad object group is only logged; loading goes on.
  for (const std::string& name : file.InvalidGroups())
    Engine::Debug::LogError("Invalid object group: " + name);
  for (const auto& door : file.Doors())
    m_wallsData.emplace_back(door.first, door.second, ObjectPosition(door.cell));
  for (const auto& trap : file.Spikes())
    m_spikesData.emplace_back(trap.first, trap.second, ObjectPosition(trap.cell));
  for (auto cell : file.Holes()) m_holesSpawnPoints.push_back(ObjectPosition(cell));
  for (auto cell : file.Contracts()) m_contractsSpawnPoints.push_back(ObjectPosition(cell));
  for (auto cell : file.Player()) m_playerSpawnPoints.push_back(ObjectPosition(cell));
  // Set last, so a call that threw does not count as loaded.
  m_loaded = true;
}

}  // namespace Gameplay::Levels
