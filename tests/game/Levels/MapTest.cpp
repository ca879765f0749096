// The map loader: layers, object groups, coordinates, pairing and refusals.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Physics/TilemapCollider2D.h"
#include "engine/Render/Sprite.h"
#include "engine/Render/Texture.h"
#include "engine/Tilemap/Grid.h"
#include "engine/Tilemap/Tilemap.h"
#include "engine/Tilemap/TilemapRenderer.h"
#include "game/Data/ContentError.h"
#include "game/Data/LevelTiles.h"
#include "game/Gameplay/Levels/Map.h"
#include "support/LogCapture.h"
#include "support/WorldFixture.h"

using Engine::Vector3;
using Engine::Vector3Int;
using Gameplay::Levels::Map;

namespace {

std::shared_ptr<Data::LevelTiles> Pictures(int count) {
  std::vector<std::shared_ptr<Engine::Sprite>> sprites;
  for (int k = 0; k < count; ++k) {
    std::shared_ptr<Engine::Texture> texture = Engine::Texture::Solid(
        4, 4, static_cast<std::uint8_t>(40 * k), 100, 100, 255, "tile" + std::to_string(k + 1));
    sprites.push_back(Engine::Sprite::Whole(texture, 4));
  }
  return std::make_shared<Data::LevelTiles>(std::move(sprites));
}

// CSV of a width x height layer that is empty but for `cells` (row, column, number).
struct TileAt {
  int row, column, number;
};
std::string Csv(int width, int height, const std::vector<TileAt>& cells, int fill = 0) {
  std::vector<int> numbers(static_cast<std::size_t>(width * height), fill);
  for (const auto& c : cells)
    numbers[static_cast<std::size_t>(c.row * width + c.column)] = c.number;
  std::string out = "\n";
  for (int i = 0; i < height; ++i) {
    for (int j = 0; j < width; ++j) {
      out += std::to_string(numbers[static_cast<std::size_t>(i * width + j)]);
      if (i + 1 < height || j + 1 < width) out += ",";
    }
    out += "\n";
  }
  return out;
}

std::string Layer(int id, const std::string& csv, const std::string& properties = "") {
  return "<layer id=\"" + std::to_string(id) + "\" name=\"L" + std::to_string(id) + "\">" +
         properties + "<data encoding=\"csv\">" + csv + "</data></layer>\n";
}

std::string Object(float x, float y, const std::string& properties = "") {
  return "<object x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\">" + properties +
         "</object>";
}

std::string Group(const std::string& name, const std::string& objects) {
  return "<objectgroup name=\"" + name + "\">" + objects + "</objectgroup>\n";
}

std::string Properties(const std::vector<std::pair<std::string, std::string>>& entries) {
  std::string out = "<properties>";
  for (const auto& [name, value] : entries)
    out += "<property name=\"" + name + "\" value=\"" + value + "\"/>";
  return out + "</properties>";
}

std::string MapText(int width, int height, const std::string& body, int tile = 32) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<map orientation=\"orthogonal\" width=\"" +
         std::to_string(width) + "\" height=\"" + std::to_string(height) + "\" tilewidth=\"" +
         std::to_string(tile) + "\" tileheight=\"" + std::to_string(tile) + "\">\n" + body +
         "</map>\n";
}

class MapTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    m_gridObject = Engine::GameObject::Create("Grid");
    m_grid = m_gridObject->AddComponent<Engine::Grid>();
  }
  std::unique_ptr<Map> Load(const std::string& text, int pictures = 3) {
    auto map = std::make_unique<Map>(text, Pictures(pictures), m_grid, "test.tmx");
    map->LoadMap();
    return map;
  }
  Engine::Tilemap* LayerNamed(const std::string& name) const {
    Engine::Transform* child = m_gridObject->transform()->Find(name);
    return child ? child->gameObject()->GetComponent<Engine::Tilemap>() : nullptr;
  }

  Engine::GameObject* m_gridObject = nullptr;
  Engine::Grid* m_grid = nullptr;
};

const std::string kOnePlayer = Group("player", Object(0, 32));

TEST_F(MapTest, PlacesTheCornerTilesOfATwentyByTwelveMap) {
  auto map = Load(MapText(20, 12, Layer(1, Csv(20, 12, {{0, 0, 1}, {11, 19, 2}})) + kOnePlayer));
  EXPECT_EQ(map->MapSize(), (Engine::Vector2Int{20, 12}));
  EXPECT_EQ(map->TileSize(), (Engine::Vector2Int{32, 32}));
  Engine::Tilemap* tiles = LayerNamed("tile_0");
  ASSERT_NE(tiles, nullptr);
  EXPECT_EQ(tiles->TileCount(), 2);
  ASSERT_NE(tiles->GetSprite({-10, 4, 0}), nullptr);
  ASSERT_NE(tiles->GetSprite({9, -7, 0}), nullptr);
  EXPECT_EQ(tiles->GetSprite({-10, 4, 0})->GetTexture()->Name(), "tile1");
  EXPECT_EQ(tiles->GetSprite({9, -7, 0})->GetTexture()->Name(), "tile2");
}

TEST_F(MapTest, PutsObjectsOnTheCentreOfTheCellThatHoldsThem) {
  struct Case {
    float x, y;
    Vector3 position;
  } cases[] = {
      {64, 96, {-7.5f, 2.5f, 0}},    // c = 2, r = 3: cell (-8, 2), that of tile row 2, column 2
      {70, 96, {-7.5f, 2.5f, 0}},    // not a multiple of the tile width: the cell holding it
      {0, 32, {-9.5f, 4.5f, 0}},     // a tile object on row 0, column 0
      {608, 384, {9.5f, -6.5f, 0}},  // on row 11, column 19
      {95.9f, 127.9f, {-7.5f, 2.5f, 0}},  // truncated, not rounded: still c = 2, r = 3
  };
  std::string objects;
  for (const auto& c : cases) objects += Object(c.x, c.y);
  auto map =
      Load(MapText(20, 12, Layer(1, Csv(20, 12, {})) + Group("contracts", objects) + kOnePlayer));
  ASSERT_EQ(map->ContractsSpawnPoints().size(), std::size(cases));
  for (std::size_t k = 0; k < std::size(cases); ++k)
    EXPECT_EQ(map->ContractsSpawnPoints()[k], cases[k].position) << "object " << k;
}

TEST_F(MapTest, ObjectPositionsGoThroughTheGridTransform) {
  m_gridObject->transform()->SetPosition({100, -50, 0});
  auto map = Load(MapText(20, 12, Layer(1, Csv(20, 12, {})) + Group("player", Object(64, 96))));
  ASSERT_EQ(map->PlayerSpawnPoints().size(), 1u);
  EXPECT_EQ(map->PlayerSpawnPoints()[0], (Vector3{92.5f, -47.5f, 0}));
}

TEST_F(MapTest, BuildsLayersInIncreasingIdWithTheirSortingOrder) {
  LogCapture log;
  auto map = Load(
      MapText(4, 2,
              Layer(3, Csv(4, 2, {{0, 0, 2}, {1, 3, 2}}), Properties({{"gen_colliders", "true"}})) +
                  Layer(1, Csv(4, 2, {}, 1)) + kOnePlayer));
  ASSERT_EQ(m_gridObject->transform()->ChildCount(), 2u);
  EXPECT_EQ(m_gridObject->transform()->GetChild(0)->gameObject()->Name(), "tile_0");
  EXPECT_EQ(m_gridObject->transform()->GetChild(1)->gameObject()->Name(), "tile_2");
  auto* below = m_gridObject->transform()->GetChild(0)->gameObject();
  auto* above = m_gridObject->transform()->GetChild(1)->gameObject();
  EXPECT_EQ(below->GetComponent<Engine::TilemapRenderer>()->SortingOrder(), 0);
  EXPECT_EQ(above->GetComponent<Engine::TilemapRenderer>()->SortingOrder(), 2);
  EXPECT_EQ(below->GetComponent<Engine::Tilemap>()->TileCount(), 8);
  EXPECT_EQ(above->GetComponent<Engine::Tilemap>()->TileCount(), 2);

  auto messages = log.Messages(Engine::LogType::Log);
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0], "Gen colliders for layer: 1? False");
  EXPECT_EQ(messages[1], "Gen colliders for layer: 3? True");

  ASSERT_EQ(map->Layers().size(), 2u);
  EXPECT_EQ(map->Layers()[0].id, 1);
  EXPECT_FALSE(map->Layers()[0].colliders);
  EXPECT_EQ(map->Layers()[1].id, 3);
  EXPECT_TRUE(map->Layers()[1].colliders);
  EXPECT_EQ(map->Layers()[1].tiles, 2);
}

TEST_F(MapTest, ReadsTheColliderFlagFromTheFirstPropertyOnly) {
  struct Case {
    std::string properties;
    bool colliders;
  } cases[] = {
      {Properties({{"gen_colliders", "true"}}), true},
      {Properties({{"Gen_Colliders", "TRUE"}}), true},
      {Properties({{"gen_colliders", "false"}}), false},
      {Properties({{"speed", "2"}, {"gen_colliders", "true"}}), false},
      {"", false},
  };
  for (const auto& c : cases) {
    Engine::World::Reset();
    SetUp();
    Load(MapText(3, 2, Layer(1, Csv(3, 2, {{0, 0, 1}, {1, 2, 3}}), c.properties) + kOnePlayer));
    auto* collider = LayerNamed("tile_0")->gameObject()->GetComponent<Engine::TilemapCollider2D>();
    EXPECT_EQ(collider != nullptr, c.colliders) << c.properties;
    if (collider) {
      ASSERT_EQ(collider->Cells().size(), 2u);
      EXPECT_EQ(collider->Cells()[0], (Engine::Vector2Int{1, -2}));   // row 1, column 2
      EXPECT_EQ(collider->Cells()[1], (Engine::Vector2Int{-1, -1}));  // row 0, column 0
    }
  }
}

TEST_F(MapTest, MatchesGroupNamesIgnoringCaseAndSkipsUnknownOnes) {
  LogCapture log;
  auto map = Load(
      MapText(20, 12,
              Layer(1, Csv(20, 12, {})) + Group("Contracts", Object(64, 96) + Object(0, 32)) +
                  Group("props", "<properties/><object/>") + Group("Decorations", Object(1, 1)) +
                  Group("HOLES", Object(608, 384)) + Group("player", Object(0, 32)) +
                  Group("player", Object(64, 96) + Object(70, 96))));
  ASSERT_EQ(map->ContractsSpawnPoints().size(), 2u);
  EXPECT_EQ(map->ContractsSpawnPoints()[0], (Vector3{-7.5f, 2.5f, 0}));
  ASSERT_EQ(map->HolesSpawnPoints().size(), 1u);
  EXPECT_EQ(map->HolesSpawnPoints()[0], (Vector3{9.5f, -6.5f, 0}));
  // The second "player" group replaced the first.
  ASSERT_EQ(map->PlayerSpawnPoints().size(), 2u);
  EXPECT_EQ(map->PlayerSpawnPoints()[0], (Vector3{-7.5f, 2.5f, 0}));
  EXPECT_EQ(log.Messages(Engine::LogType::Error),
            std::vector<std::string>{"Invalid object group: decorations"});
}

TEST_F(MapTest, PairsDoorAndSpikeTimesByOrderOverTheWholeGroup) {
  // The first door holds only its open time; the second holds its own open time
  // after the first door's closed time. Pairing goes by order over the group.
  std::string doors =
      Object(64, 96, Properties({{"time_open", "2.5"}})) +
      Object(
          96, 96,
          Properties(
              {{"time_closed", "1"}, {"Time_Open", "4"}, {"note", "x"}, {"TIME_CLOSED", "0.25"}}));
  std::string spikes = Object(0, 32, Properties({{"time_inactive", "3"}, {"time_active", "1.5"}}));
  auto map = Load(MapText(
      20, 12,
      Layer(1, Csv(20, 12, {})) + Group("doors", doors) + Group("spikes", spikes) + kOnePlayer));
  ASSERT_EQ(map->WallsData().size(), 2u);
  EXPECT_EQ(map->WallsData()[0], (Data::Hazards::WallData{2.5f, 1, {-7.5f, 2.5f, 0}}));
  EXPECT_EQ(map->WallsData()[1], (Data::Hazards::WallData{4, 0.25f, {-6.5f, 2.5f, 0}}));
  ASSERT_EQ(map->SpikesData().size(), 1u);
  EXPECT_EQ(map->SpikesData()[0], (Data::Hazards::SpikeData{1.5f, 3, {-9.5f, 4.5f, 0}}));
}

TEST_F(MapTest, GivesEveryNonEmptyCellItsOwnTileWithItsPicture) {
  auto pictures = Pictures(3);
  Map map(MapText(3, 2, Layer(1, "3,3,0,\n1,2,3") + kOnePlayer), pictures, m_grid);
  map.LoadMap();
  Engine::Tilemap* tiles = LayerNamed("tile_0");
  ASSERT_EQ(tiles->TileCount(), 5);
  // On a 3 x 2 map, row 0 is y = -1 and row 1 is y = -2; columns run from x = -1.
  EXPECT_EQ(tiles->GetSprite({-1, -1, 0}), pictures->TileSprites()[2].get());
  EXPECT_EQ(tiles->GetSprite({-1, -2, 0}), pictures->TileSprites()[0].get());
  EXPECT_EQ(tiles->GetSprite({0, -2, 0}), pictures->TileSprites()[1].get());
  EXPECT_EQ(tiles->GetSprite({1, -2, 0}), pictures->TileSprites()[2].get());
  EXPECT_NE(tiles->GetTile({-1, -1, 0}), tiles->GetTile({0, -1, 0}));
  EXPECT_FALSE(tiles->HasTile({1, -1, 0}));
  EXPECT_THROW(map.LoadMap(), std::logic_error);
}

struct Refusal {
  const char* name;
  std::string text;
  std::vector<std::string> inMessage;
};

TEST_F(MapTest, RefusesUnusableMapsSayingWhatAndWhereAndBuildsNothing) {
  const std::string layer = Layer(1, Csv(3, 2, {}));
  const Refusal cases[] = {
      {"not XML", "<map width=\"3\"", {"test.tmx: line 1", "not valid XML"}},
      {"no map", "<level/>", {"no <map> element"}},
      {"no width",
       "<map height=\"2\" tilewidth=\"32\" tileheight=\"32\">" + layer + kOnePlayer + "</map>",
       {"<map> has no width"}},
      {"zero tile width",
       "<map width=\"3\" height=\"2\" tilewidth=\"0\" tileheight=\"32\">" + layer + kOnePlayer +
           "</map>",
       {"tilewidth \"0\""}},
      {"repeated id",
       MapText(3, 2, Layer(1, "0,0,0,0,0,0") + Layer(1, "1,1,1,1,1,1") + kOnePlayer),
       {"line 4", "layer id 1 repeats the id of the layer on line 3"}},
      {"not an integer",
       MapText(3, 2, Layer(1, "1,1,1,\n1,x,1") + kOnePlayer),
       {"layer id 1", "tile number 5 \"x\" is not a whole number"}},
      {"fraction",
       MapText(3, 2, Layer(1, "1,1,1,1,1.5,1") + kOnePlayer),
       {"tile number 5 \"1.5\""}},
      {"too few numbers",
       MapText(3, 2, Layer(1, "1,1,1,1,1") + kOnePlayer),
       {"has 5 tile numbers; a 3 x 2 map needs 6"}},
      {"too many numbers",
       MapText(3, 2, Layer(1, "1,1,1,1,1,1,1") + kOnePlayer),
       {"more than 6 tile numbers"}},
      {"tile without picture",
       MapText(3, 2, Layer(1, Csv(3, 2, {{1, 2, 4}})) + kOnePlayer),
       {"tile number 4 at row 1, column 2 has no picture (there are 3 tile pictures)"}},
      {"negative tile",
       MapText(3, 2, Layer(1, Csv(3, 2, {{0, 1, -1}})) + kOnePlayer),
       {"tile number -1 at row 0, column 1 is not a tile"}},
      {"base64",
       MapText(3, 2, "<layer id=\"1\"><data encoding=\"base64\">AAAA</data></layer>" + kOnePlayer),
       {"layer id 1", "base64", "CSV"}},
      {"bad collider flag",
       MapText(3, 2, Layer(1, Csv(3, 2, {}), Properties({{"gen_colliders", "yes"}})) + kOnePlayer),
       {"gen_colliders value \"yes\""}},
      {"properties in a group",
       MapText(3, 2, layer + Group("contracts", Properties({{"a", "b"}}) + Object(0, 32))),
       {"object group \"contracts\", object 1 <properties> has no x attribute"}},
      {"object without y",
       MapText(3, 2, layer + Group("holes", "<object id=\"7\" x=\"3\"/>")),
       {"object group \"holes\", object 1 (id 7) has no y attribute"}},
      {"door without closed time",
       MapText(3, 2, layer + Group("doors", Object(0, 32, Properties({{"time_open", "1"}})))),
       {"object group \"doors\" has 1 object, 1 time_open and 0 time_closed values"}},
      {"spike trap without times",
       MapText(
           3, 2,
           layer + Group("spikes",
                         Object(0, 32, Properties({{"time_active", "1"}, {"time_inactive", "1"}})) +
                             Object(32, 32))),
       {"object group \"spikes\" has 2 objects, 1 time_active and 1 time_inactive values"}},
      {"time with a comma",
       MapText(
           3, 2,
           layer + Group("doors",
                         Object(0, 32, Properties({{"time_open", "2,5"}, {"time_closed", "1"}})))),
       {"time_open \"2,5\" is not a number"}},
      {"no layer", MapText(3, 2, kOnePlayer), {"has no tile layer"}},
      {"no object group", MapText(3, 2, layer), {"has no object group"}},
      {"infinite",
       "<map width=\"3\" height=\"2\" tilewidth=\"32\" tileheight=\"32\" infinite=\"1\">" + layer +
           kOnePlayer + "</map>",
       {"infinite map"}},
  };
  for (const auto& c : cases) {
    try {
      Load(c.text);
      ADD_FAILURE() << c.name << ": loaded";
    } catch (const Data::ContentError& e) {
      std::string message = e.what();
      EXPECT_EQ(message.rfind("test.tmx: ", 0), 0u) << message;
      for (const auto& part : c.inMessage)
        EXPECT_NE(message.find(part), std::string::npos)
            << c.name << ": \"" << part << "\" not in: " << message;
    }
    EXPECT_EQ(m_gridObject->transform()->ChildCount(), 0u) << c.name << ": something was built";
  }
}

TEST_F(MapTest, ReadsTheWholeTextOfALayerAndSurvivesDeepNesting) {
  // The numbers are the layer's whole text content, CDATA and nested elements included.
  Load(MapText(
      3, 2,
      "<layer id=\"1\"><data encoding=\"csv\">1,<![CDATA[2]]>,3,\n<i>1,</i>0,1</data></layer>" +
          kOnePlayer));
  EXPECT_EQ(LayerNamed("tile_0")->TileCount(), 5);

  std::string deep;
  for (int k = 0; k < 200000; ++k) deep += "<a>";
  deep += "1";
  for (int k = 0; k < 200000; ++k) deep += "</a>";
  EXPECT_THROW(Load(MapText(3, 2, "<layer id=\"1\">" + deep + "</layer>" + kOnePlayer)),
               Data::ContentError);
}

// What a map may ask for is bounded (game/Data/ContentLimits.h, content/README.md):
// beyond it the map is refused with the file and the limit, before anything is
// built. Every case here once crashed or stalled the game.
TEST_F(MapTest, RefusesMapsThatAskForMoreThanTheLimits) {
  const std::string layer = Layer(1, Csv(3, 2, {}));
  std::string manyLayers, manyDoors, manyGroups;
  for (int id = 1; id <= 17; ++id) manyLayers += Layer(id, Csv(3, 2, {}));
  for (int k = 0; k < 1025; ++k)
    manyDoors += Object(0, 32, Properties({{"time_open", "1"}, {"time_closed", "1"}}));
  for (int k = 0; k < 65; ++k) manyGroups += Group("props", "");
  // Hazards: 1024 spike traps of 0 and 0 seconds on one cell made 600 frames take two minutes.
  std::string stacked, spread, spreadSpikes;
  for (int k = 0; k < 5; ++k)
    stacked += Object(32, 32, Properties({{"time_active", "1"}, {"time_inactive", "1"}}));
  for (int k = 0; k < 600; ++k) {
    const std::string at = std::to_string(k);
    const float x = 32.0f * static_cast<float>(k % 256),
                y = 32.0f * static_cast<float>(1 + k / 256);
    spread += Object(x, y, Properties({{"time_open", "1"}, {"time_closed", "1"}}));
    spreadSpikes += Object(x, y, Properties({{"time_active", "1"}, {"time_inactive", "1"}}));
  }
  std::string withNul = MapText(3, 2, layer + kOnePlayer);
  withNul.insert(withNul.find("<layer"), std::string("\0<objectgroup name=\"x\"/>", 25));
  const Refusal cases[] = {
      {"wide",
       MapText(257, 1, Layer(1, Csv(257, 1, {})) + kOnePlayer),
       {"257 x 1 cells is too large; a map may be at most 256 x 256"}},
      {"tall", MapText(1, 100000, kOnePlayer), {"1 x 100000 cells is too large"}},
      {"layers",
       MapText(3, 2, manyLayers + kOnePlayer),
       {"has 17 tile layers; a map may have at most 16"}},
      {"groups",
       MapText(3, 2, layer + manyGroups + kOnePlayer),
       {"has 66 object groups; a map may have at most 64"}},
      {"doors on one cell",
       MapText(3, 2, layer + Group("doors", manyDoors) + kOnePlayer),
       {"object group \"doors\" has more than 1024 objects"}},
      {"lowest id",
       MapText(3, 2, Layer(-2147483647 - 1, Csv(3, 2, {})) + kOnePlayer),
       {"layer id -2147483648 is outside 1 to 1000000"}},
      {"id 0", MapText(3, 2, Layer(0, Csv(3, 2, {})) + kOnePlayer), {"layer id 0 is outside"}},
      {"tiles",
       MapText(256, 256,
               Layer(1, Csv(256, 256, {}, 1)) + Layer(2, Csv(256, 256, {{0, 0, 1}})) + kOnePlayer),
       {"layer id 2 brings the map to 65537 tiles; a map may have at most 65536 tiles"}},
      {"spikes switching every frame",
       MapText(
           3, 2,
           layer +
               Group("spikes",
                     Object(0, 32, Properties({{"time_active", "0"}, {"time_inactive", "0"}}))) +
               kOnePlayer),
       {"object group \"spikes\" object 1: time_active 0 and time_inactive 0 must each lie "
        "within 0 to 86400 seconds and together be at least 0.1"}},
      {"a door open for a negative time",
       MapText(3, 2,
               layer +
                   Group("doors",
                         Object(0, 32, Properties({{"time_open", "-1"}, {"time_closed", "2"}}))) +
                   kOnePlayer),
       {"time_open -1 and time_closed 2 must each lie within 0 to 86400"}},
      {"five hazards on one cell",
       MapText(3, 2, layer + Group("spikes", stacked) + kOnePlayer),
       {"has more than 4 doors, spike traps and holes on the cell"}},
      {"hazards over the map",
       MapText(256, 256,
               Layer(1, Csv(256, 256, {})) + Group("doors", spread) +
                   Group("spikes", spreadSpikes) + kOnePlayer),
       {"has 1200 doors, spike traps and holes; a map may have at most 512"}},
      {"NUL byte", withNul, {"line 3: holds a NUL byte"}},
      {"file size",
       MapText(3, 2, layer + kOnePlayer + std::string(8u << 20, ' ')),
       {"bytes long; a map may be at most 8388608 bytes"}},
  };
  for (const auto& c : cases) {
    try {
      Load(c.text);
      ADD_FAILURE() << c.name << ": loaded";
    } catch (const Data::ContentError& e) {
      std::string message = e.what();
      EXPECT_EQ(message.rfind("test.tmx: ", 0), 0u) << message;
      for (const auto& part : c.inMessage)
        EXPECT_NE(message.find(part), std::string::npos)
            << c.name << ": \"" << part << "\" not in: " << message;
    }
    EXPECT_EQ(m_gridObject->transform()->ChildCount(), 0u) << c.name << ": something was built";
  }
  // At the limits a map still loads: a group of 1024 objects, 512 hazards.
  std::string doors, points;
  for (int k = 0; k < 1024; ++k) {
    const float x = 32.0f * static_cast<float>(k % 256),
                y = 32.0f * static_cast<float>(1 + k / 256);
    points += Object(x, y);
    if (k < 512) doors += Object(x, y, Properties({{"time_open", "1"}, {"time_closed", "1"}}));
  }
  std::string layers;
  layers += Layer(1, Csv(256, 256, {}, 1));  // every cell a tile: all the tiles a map may have
  for (int id = 2; id <= 16; ++id) layers += Layer(id, Csv(256, 256, {}));
  auto map = Load(
      MapText(256, 256, layers + Group("doors", doors) + Group("contracts", points) + kOnePlayer));
  EXPECT_EQ(map->WallsData().size(), 512u);
  EXPECT_EQ(map->ContractsSpawnPoints().size(), 1024u);
  EXPECT_EQ(m_gridObject->transform()->ChildCount(), 16u);
}

// Messages name their line; finding it is quick wherever the problem lies, so a
// map with many layers is read in time that grows with its length only.
TEST_F(MapTest, NamesTheLineOfAProblemFarDownALongFile) {
  std::string layers;
  for (int id = 1; id <= 15; ++id) layers += Layer(id, Csv(256, 256, {}));
  layers += Layer(16, Csv(256, 256, {{255, 255, 9}}));
  try {
    Load(MapText(256, 256, layers + kOnePlayer));
    ADD_FAILURE() << "loaded";
  } catch (const Data::ContentError& e) {
    // The first layer starts on line 3, and each one takes 258 lines.
    EXPECT_NE(std::string(e.what()).find("line " + std::to_string(3 + 15 * 258) +
                                         ": layer id 16 tile number 9 at row 255, column 255"),
              std::string::npos)
        << e.what();
  }
}

TEST_F(MapTest, NeedsAGridAndTilePictures) {
  Map noGrid(MapText(3, 2, Layer(1, Csv(3, 2, {})) + kOnePlayer), Pictures(1), nullptr);
  EXPECT_THROW(noGrid.LoadMap(), std::invalid_argument);
  Map noTiles(MapText(3, 2, Layer(1, Csv(3, 2, {})) + kOnePlayer), nullptr, m_grid);
  EXPECT_THROW(noTiles.LoadMap(), std::invalid_argument);
}

}  // namespace
