// Cost of a level's tile map layers: submitting every non-empty cell each frame
// (the per-frame path, which must not allocate once the server's lists have
// grown), and loading a 20 x 12 map with two layers (once per level start).

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"
#include "engine/Log/Debug.h"
#include "engine/Render/RenderServer.h"
#include "engine/Render/Sprite.h"
#include "engine/Tilemap/Grid.h"
#include "engine/Tilemap/TilemapRenderer.h"
#include "game/Data/LevelTiles.h"
#include "game/Gameplay/Levels/Map.h"

namespace {

std::shared_ptr<Data::LevelTiles> Pictures() {
  std::vector<std::shared_ptr<Engine::Sprite>> sprites;
  for (int k = 0; k < 4; ++k) {
    std::shared_ptr<Engine::Texture> texture =
        Engine::Texture::Solid(32, 32, static_cast<std::uint8_t>(60 * k), 120, 90, 255, "tile");
    sprites.push_back(Engine::Sprite::Whole(texture, 32));
  }
  return std::make_shared<Data::LevelTiles>(std::move(sprites));
}

// A 20 x 12 maze: a full floor layer and a wall layer with colliders.
std::string Maze() {
  std::string floor, walls;
  for (int i = 0; i < 12; ++i)
    for (int j = 0; j < 20; ++j) {
      bool last = i == 11 && j == 19;
      bool wall = i == 0 || i == 11 || j == 0 || j == 19 || (i % 3 == 0 && j % 4 != 1);
      floor += std::string(1, '1') + (last ? "" : ",");
      walls += std::string(wall ? "3" : "0") + (last ? "" : ",");
    }
  return "<map width=\"20\" height=\"12\" tilewidth=\"32\" tileheight=\"32\">"
         "<layer id=\"1\"><data encoding=\"csv\">" +
         floor +
         "</data></layer><layer id=\"2\"><properties><property name=\"gen_colliders\" "
         "value=\"true\"/></properties><data encoding=\"csv\">" +
         walls +
         "</data></layer><objectgroup name=\"player\"><object x=\"32\" y=\"64\"/>"
         "</objectgroup></map>";
}

void BM_SubmitTwoLayersOfALevel(benchmark::State& state) {
  Engine::Debug::SetEcho(Engine::Debug::Echo::None);
  Engine::World::Reset();
  auto* gridObject = Engine::GameObject::Create("Grid");
  auto* grid = gridObject->AddComponent<Engine::Grid>();
  Gameplay::Levels::Map map(Maze(), Pictures(), grid);
  map.LoadMap();
  std::vector<Engine::TilemapRenderer*> renderers;
  for (auto* child : gridObject->transform()->Children())
    renderers.push_back(child->gameObject()->GetComponent<Engine::TilemapRenderer>());
  Engine::RenderServer server;  // no output: Render only empties the lists
  std::size_t capacity = 0;
  for (auto _ : state) {
    for (auto* renderer : renderers) renderer->Submit(server);
    benchmark::DoNotOptimize(server.WorldItemCount());
    server.Render();
    if (capacity == 0) capacity = server.WorldCapacity();
  }
  // Stays 0 when the item list never grew after the first frame.
  state.counters["list_growths"] = static_cast<double>(server.WorldCapacity() != capacity);
  state.counters["items"] =
      static_cast<double>(renderers[0]->LastSubmitted() + renderers[1]->LastSubmitted());
  Engine::World::Reset();
}
BENCHMARK(BM_SubmitTwoLayersOfALevel);

void BM_LoadTwentyByTwelveMap(benchmark::State& state) {
  Engine::Debug::SetEcho(Engine::Debug::Echo::None);
  auto pictures = Pictures();
  std::string text = Maze();
  for (auto _ : state) {
    state.PauseTiming();
    Engine::World::Reset();
    auto* grid = Engine::GameObject::Create("Grid")->AddComponent<Engine::Grid>();
    state.ResumeTiming();
    Gameplay::Levels::Map map(text, pictures, grid);
    map.LoadMap();
    benchmark::DoNotOptimize(map.PlayerSpawnPoints().data());
  }
  Engine::World::Reset();
}
BENCHMARK(BM_LoadTwentyByTwelveMap)->Unit(benchmark::kMicrosecond);

}  // namespace
