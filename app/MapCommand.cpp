// `juros map FILE.tmx`: loads a map with the game's own loader, on a unit grid
// at the origin with the game's tile pictures, and prints what it built as one
// JSON object. What the loader logs goes to stderr; a map it refuses prints the
// reason on stderr and exits with 1.

#include <cstdint>
#include <exception>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "app/Cli.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Resources.h"
#include "engine/Core/World.h"
#include "engine/Tilemap/Grid.h"
#include "game/Data/ContentError.h"
#include "game/Data/LevelTiles.h"
#include "game/Gameplay/Levels/Map.h"

namespace Juros::App {
namespace {

// Numbers are the 32-bit values the loader holds, written in their shortest form.
using Json = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool,
                                  std::int64_t, std::uint64_t, float>;

Json Position(Engine::Vector3 p) {
  return Json::array({p.x, p.y, p.z});
}

Json Describe(const Gameplay::Levels::Map& map) {
  Json out = Json::object();
  out["mapSize"] = Json::array({map.MapSize().x, map.MapSize().y});
  out["tileSize"] = Json::array({map.TileSize().x, map.TileSize().y});
  Json layers = Json::array();
  for (const auto& layer : map.Layers()) {
    Json j = Json::object();
    j["id"] = layer.id;
    j["name"] = layer.object ? layer.object->Name() : std::string();
    j["colliders"] = layer.colliders;
    j["tiles"] = layer.tiles;
    layers.push_back(std::move(j));
  }
  out["layers"] = std::move(layers);
  Json doors = Json::array();
  for (const auto& door : map.WallsData()) {
    Json j = Json::object();
    j["timeOpen"] = door.timeOpen;
    j["timeClosed"] = door.timeClosed;
    j["position"] = Position(door.position);
    doors.push_back(std::move(j));
  }
  out["doors"] = std::move(doors);
  Json spikes = Json::array();
  for (const auto& trap : map.SpikesData()) {
    Json j = Json::object();
    j["timeActive"] = trap.timeActive;
    j["timeInactive"] = trap.timeInactive;
    j["position"] = Position(trap.position);
    spikes.push_back(std::move(j));
  }
  out["spikes"] = std::move(spikes);
  auto points = [](const std::vector<Engine::Vector3>& list) {
    Json array = Json::array();
    for (const auto& p : list) array.push_back(Position(p));
    return array;
  };
  out["holes"] = points(map.HolesSpawnPoints());
  out["contracts"] = points(map.ContractsSpawnPoints());
  out["player"] = points(map.PlayerSpawnPoints());
  return out;
}

// One value on one line: {"id": 1, "name": "tile_0"}, [0.5, -1.5, 0.0].
std::string Inline(const Json& value) {
  std::string out;
  if (value.is_object()) {
    out += "{";
    bool first = true;
    for (auto it = value.begin(); it != value.end(); ++it) {
      out += (first ? "" : ", ") + Json(it.key()).dump() + ": " + Inline(it.value());
      first = false;
    }
    return out + "}";
  }
  if (value.is_array()) {
    out += "[";
    for (std::size_t i = 0; i < value.size(); ++i) out += (i ? ", " : "") + Inline(value[i]);
    return out + "]";
  }
  return value.dump();
}

// The top-level keys one per line, and lists of records one record per line.
std::string Layout(const Json& root) {
  std::string out = "{\n";
  std::size_t index = 0;
  for (auto it = root.begin(); it != root.end(); ++it, ++index) {
    out += "  " + Json(it.key()).dump() + ": ";
    const Json& value = it.value();
    bool records = value.is_array() && !value.empty() && !value[0].is_number();
    if (records) {
      out += "[\n";
      for (std::size_t i = 0; i < value.size(); ++i)
        out += "    " + Inline(value[i]) + (i + 1 < value.size() ? ",\n" : "\n");
      out += "  ]";
    } else {
      out += Inline(value);
    }
    out += index + 1 < root.size() ? ",\n" : "\n";
  }
  return out + "}\n";
}

int RunMap(const Arguments& args) {
  if (args.positional.size() != 1) throw UsageError("map takes one map file: juros map FILE.tmx");
  const std::string path = args.positional.front();
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::cerr << "juros map: cannot open " << path << "\n";
    return 1;
  }
  std::ostringstream text;
  text << in.rdbuf();

  int status = 0;
  try {
    auto tiles = Data::LevelTiles::FromFolder(Engine::Resources::ContentRoot() / "Tiles");
    Engine::GameObject* gridObject = Engine::GameObject::Create("Grid");
    auto* grid = gridObject->AddComponent<Engine::Grid>();
    Gameplay::Levels::Map map(text.str(), tiles, grid, path);
    map.LoadMap();
    std::cout << Layout(Describe(map));
  } catch (const Data::ContentError& e) {
    std::cerr << e.what() << "\n";
    status = 1;
  }
  Engine::World::Reset();
  return status;
}

const bool kRegistered = RegisterCommand(
    {"map",
     "map FILE.tmx",
     "load a map with the game's loader (unit grid at the origin) and print it as JSON",
     {},
     {},
     &RunMap});

}  // namespace
}  // namespace Juros::App
