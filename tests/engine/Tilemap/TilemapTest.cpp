// Grids, tile map layers and their renderer.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Render/RenderServer.h"
#include "engine/Render/Sprite.h"
#include "engine/Render/SpriteRenderer.h"
#include "engine/Render/Texture.h"
#include "engine/Tilemap/Grid.h"
#include "engine/Tilemap/Tilemap.h"
#include "engine/Tilemap/TilemapRenderer.h"
#include "support/WorldFixture.h"

using Engine::Vector2;
using Engine::Vector3;
using Engine::Vector3Int;

namespace {

std::shared_ptr<Engine::Sprite> SolidSprite(std::uint8_t r, std::uint8_t g, std::uint8_t b,
                                            int size = 8) {
  std::shared_ptr<Engine::Texture> texture = Engine::Texture::Solid(size, size, r, g, b, 255, "t");
  // 16 pixels per unit: pictures half a unit (8 pixels) or two units (32) wide.
  return Engine::Sprite::Whole(texture, 16.0f);
}

class TilemapTest : public WorldTest {};

struct GridCase {
  Vector3 gridPosition;
  Vector3 cellSize;
  Vector3Int cell;
  Vector3 corner;  // CellToWorld
  Vector3 centre;  // GetCellCenterWorld
};

TEST_F(TilemapTest, GridPlacesCellsByTheirLowerLeftCornerThroughItsTransform) {
  const GridCase cases[] = {
      {{0, 0, 0}, {1, 1, 0}, {0, 0, 0}, {0, 0, 0}, {0.5f, 0.5f, 0}},
      {{0, 0, 0}, {1, 1, 0}, {-10, 4, 0}, {-10, 4, 0}, {-9.5f, 4.5f, 0}},
      {{2, -1, 0}, {1, 1, 0}, {-3, 2, 0}, {-1, 1, 0}, {-0.5f, 1.5f, 0}},
      {{0, 0, 0}, {0.5f, 2, 0}, {3, -2, 0}, {1.5f, -4, 0}, {1.75f, -3, 0}},
  };
  for (const auto& c : cases) {
    auto* object = Engine::GameObject::Create("Grid");
    object->transform()->SetPosition(c.gridPosition);
    auto* grid = object->AddComponent<Engine::Grid>(c.cellSize);
    EXPECT_EQ(grid->CellToWorld(c.cell), c.corner);
    EXPECT_EQ(grid->GetCellCenterWorld(c.cell), c.centre);
    // Back from any point of the cell, its corner included, to the cell.
    EXPECT_EQ(grid->WorldToCell(c.corner), c.cell);
    EXPECT_EQ(grid->WorldToCell(c.centre), c.cell);
  }
}

TEST_F(TilemapTest, GridRefusesCellSizesThatCannotPlaceCells) {
  Engine::Grid grid;
  EXPECT_THROW(grid.SetCellSize({0, 1, 0}), std::invalid_argument);
  EXPECT_THROW(grid.SetCellSize({1, -1, 0}), std::invalid_argument);
  EXPECT_THROW(grid.SetCellSize({1, 1, -1}), std::invalid_argument);
  EXPECT_EQ(grid.CellSize(), (Vector3{1, 1, 0}));
}

TEST_F(TilemapTest, TilemapKeepsOneTilePerCellAndItsBounds) {
  auto* layer = Engine::GameObject::Create("layer");
  auto* tilemap = layer->AddComponent<Engine::Tilemap>();
  auto red = SolidSprite(255, 0, 0);
  auto blue = SolidSprite(0, 0, 255);
  EXPECT_EQ(tilemap->CellBounds(), Engine::BoundsInt{});

  tilemap->SetTile({-2, 3, 0}, red);
  tilemap->SetTile({4, -1, 0}, blue);
  tilemap->SetTile({4, -1, 0}, red);  // replaces
  EXPECT_EQ(tilemap->TileCount(), 2);
  EXPECT_EQ(tilemap->GetSprite({4, -1, 0}), red.get());
  EXPECT_EQ(tilemap->GetTile({0, 0, 0}), nullptr);
  // Two cells showing the same picture still hold tiles of their own.
  EXPECT_NE(tilemap->GetTile({-2, 3, 0}), tilemap->GetTile({4, -1, 0}));
  Engine::BoundsInt bounds = tilemap->CellBounds();
  EXPECT_EQ(bounds.min, (Vector3Int{-2, -1, 0}));
  EXPECT_EQ(bounds.size, (Vector3Int{7, 5, 1}));

  // Row order: lower rows first, then by column.
  auto cells = tilemap->Cells2D();
  ASSERT_EQ(cells.size(), 2u);
  EXPECT_EQ(cells[0], (Engine::Vector2Int{4, -1}));
  EXPECT_EQ(cells[1], (Engine::Vector2Int{-2, 3}));

  std::uint64_t version = tilemap->Version();
  tilemap->SetTile({9, 9, 0}, std::shared_ptr<const Engine::Tile>());  // already empty
  EXPECT_EQ(tilemap->Version(), version);
  tilemap->SetTile({-2, 3, 0}, std::shared_ptr<const Engine::Tile>());
  EXPECT_EQ(tilemap->TileCount(), 1);
  EXPECT_GT(tilemap->Version(), version);
  tilemap->ClearAllTiles();
  EXPECT_EQ(tilemap->TileCount(), 0);
}

TEST_F(TilemapTest, LayerUsesTheCellSizeOfTheGridAboveIt) {
  auto* gridObject = Engine::GameObject::Create("Grid");
  gridObject->transform()->SetPosition({10, 0, 0});
  gridObject->AddComponent<Engine::Grid>(Vector3{2, 2, 0});
  auto* layer = Engine::GameObject::Create("layer", gridObject->transform());
  auto* tilemap = layer->AddComponent<Engine::Tilemap>();
  EXPECT_EQ(tilemap->LayoutGrid(), gridObject->GetComponent<Engine::Grid>());
  EXPECT_EQ(tilemap->CellToWorld({1, -1, 0}), (Vector3{12, -2, 0}));
  EXPECT_EQ(tilemap->GetCellCenterWorld({1, -1, 0}), (Vector3{13, -1, 0}));
  EXPECT_EQ(tilemap->WorldToCell({13.9f, -0.1f, 0}), (Vector3Int{1, -1, 0}));
}

// The renderer draws each non-empty cell's picture over exactly that cell.
TEST_F(TilemapTest, RendererDrawsEveryNonEmptyCellOverItsCell) {
  Engine::RenderServer server;
  server.OpenHeadless(100, 100);
  Engine::CameraView camera;
  camera.position = {0, 0};
  camera.orthographicSize = 5;  // 10 pixels per unit
  camera.background = Engine::Color::Black();
  server.SetCamera(camera);

  auto* gridObject = Engine::GameObject::Create("Grid");
  gridObject->AddComponent<Engine::Grid>();
  auto* floor = Engine::GameObject::Create("floor", gridObject->transform());
  auto* floorTiles = floor->AddComponent<Engine::Tilemap>();
  auto* floorRenderer = floor->AddComponent<Engine::TilemapRenderer>(0);
  auto* walls = Engine::GameObject::Create("walls", gridObject->transform());
  auto* wallTiles = walls->AddComponent<Engine::Tilemap>();
  auto* wallRenderer = walls->AddComponent<Engine::TilemapRenderer>(1);

  // Pictures of half a unit and of two units on cells of one: each stretched to its cell.
  auto green = SolidSprite(0, 255, 0);
  auto red = SolidSprite(255, 0, 0, 32);
  for (int x = -2; x <= 1; ++x) floorTiles->SetTile({x, 0, 0}, green);
  wallTiles->SetTile({-1, 0, 0}, red);  // above the floor: higher sorting order
  wallTiles->SetTile({3, -2, 0}, red);

  floorRenderer->Submit(server);
  wallRenderer->Submit(server);
  EXPECT_EQ(floorRenderer->LastSubmitted(), 4u);
  EXPECT_EQ(wallRenderer->LastSubmitted(), 2u);
  EXPECT_EQ(server.WorldItemCount(), 2u);  // one item stands for each layer
  server.Render();

  auto pixelAt = [&](float wx, float wy) {
    Vector2 p = server.WorldToPixel({wx, wy});
    return server.ReadPixel(static_cast<int>(p.x), static_cast<int>(p.y));
  };
  auto isColour = [](Engine::Color c, float r, float g, float b) {
    return std::abs(c.r - r) < 0.05f && std::abs(c.g - g) < 0.05f && std::abs(c.b - b) < 0.05f;
  };
  EXPECT_TRUE(isColour(pixelAt(-1.5f, 0.5f), 0, 1, 0));   // floor cell (-2, 0)
  EXPECT_TRUE(isColour(pixelAt(-0.5f, 0.5f), 1, 0, 0));   // wall over floor at (-1, 0)
  EXPECT_TRUE(isColour(pixelAt(0.05f, 0.95f), 0, 1, 0));  // near the corners of (0, 0)
  EXPECT_TRUE(isColour(pixelAt(1.95f, 0.05f), 0, 1, 0));  // ... and of (1, 0)
  EXPECT_TRUE(isColour(pixelAt(2.5f, 0.5f), 0, 0, 0));    // no tile: background
  EXPECT_TRUE(isColour(pixelAt(3.5f, -1.5f), 1, 0, 0));   // wall cell (3, -2)
  EXPECT_TRUE(isColour(pixelAt(0.5f, -0.5f), 0, 0, 0));   // below the floor row
  EXPECT_TRUE(isColour(pixelAt(4.3f, -1.5f), 0, 0, 0));   // the big picture stays in its cell
  EXPECT_TRUE(isColour(pixelAt(3.5f, -0.7f), 0, 0, 0));
}

// The tile layers under everything else are drawn into a kept picture once and
// copied out each frame; whatever changes what they show draws them again, and
// every frame is the very picture that drawing each tile would give, whether the
// kept picture was used or drawn again. A layer above other items is drawn tile
// by tile, in its place.
TEST_F(TilemapTest, BottomLayersAreKeptDrawnUntilWhatTheyShowChanges) {
  Engine::CameraView camera;
  camera.orthographicSize = 5;  // 10 pixels per unit on 100 x 100
  camera.background = Engine::Color::Black();
  Engine::RenderServer server, direct;
  server.OpenHeadless(100, 100);
  direct.OpenHeadless(100, 100);

  auto* gridObject = Engine::GameObject::Create("Grid");
  gridObject->AddComponent<Engine::Grid>();
  auto layer = [&](const char* name, int order) {
    auto* object = Engine::GameObject::Create(name, gridObject->transform());
    object->AddComponent<Engine::Tilemap>();
    return object->AddComponent<Engine::TilemapRenderer>(order);
  };
  Engine::TilemapRenderer* floor = layer("floor", 0);
  Engine::TilemapRenderer* walls = layer("walls", 1);
  Engine::TilemapRenderer* roof = layer("roof", 5);  // above the ball
  auto* floorTiles = floor->GetComponent<Engine::Tilemap>();
  auto* wallTiles = walls->GetComponent<Engine::Tilemap>();
  auto green = SolidSprite(0, 255, 0);
  auto red = SolidSprite(255, 0, 0, 32);
  auto grey = SolidSprite(128, 128, 128);
  for (int x = -3; x <= 2; ++x)
    for (int y = -2; y <= 1; ++y) floorTiles->SetTile({x, y, 0}, green);
  wallTiles->SetTile({-1, 0, 0}, red);
  roof->GetComponent<Engine::Tilemap>()->SetTile({0, 0, 0}, grey);
  auto* ball = Engine::GameObject::Create("ball");
  ball->transform()->SetPosition({0.5f, 0.5f, 0});
  auto* ballRenderer =
      ball->AddComponent<Engine::SpriteRenderer>(SolidSprite(0, 0, 255, 16));  // one unit
  ballRenderer->SetSortingOrder(3);

  // Draws a frame through the kept picture and the same frame tile by tile.
  auto frame = [&] {
    server.SetCamera(camera);
    direct.SetCamera(camera);
    for (Engine::Renderer* r : Engine::Renderer::Enabled()) {
      r->Submit(server);
      if (auto* tiles = dynamic_cast<Engine::TilemapRenderer*>(r)) {
        std::vector<Engine::WorldDrawItem> pictures;
        tiles->AppendItems(pictures);
        for (const auto& picture : pictures) direct.Submit(picture);
      } else {
        r->Submit(direct);
      }
    }
    server.Render();
    direct.Render();
    SDL_Surface* a = server.FrameSurface();
    SDL_Surface* b = direct.FrameSurface();
    return std::memcmp(a->pixels, b->pixels, static_cast<std::size_t>(a->pitch) * a->h) == 0;
  };
  ASSERT_TRUE(frame());
  EXPECT_EQ(server.LayerStackDraws(), 1);
  EXPECT_EQ(server.LastFrameStats().worldDrawn, direct.LastFrameStats().worldDrawn);
  auto colourAt = [&](float wx, float wy) {
    Vector2 p = server.WorldToPixel({wx, wy});
    Engine::Color c = server.ReadPixel(static_cast<int>(p.x), static_cast<int>(p.y));
    return std::to_string(std::lround(c.r * 255)) + "," + std::to_string(std::lround(c.g * 255)) +
           "," + std::to_string(std::lround(c.b * 255));
  };
  EXPECT_EQ(colourAt(-0.5f, 0.5f), "255,0,0");     // wall over floor
  EXPECT_EQ(colourAt(0.5f, 0.5f), "128,128,128");  // the roof over the ball
  EXPECT_EQ(colourAt(1.5f, 0.5f), "0,255,0");
  ASSERT_TRUE(frame());
  EXPECT_EQ(server.LayerStackDraws(), 1) << "nothing changed: the kept picture is copied";

  struct Change {
    const char* what;
    std::function<void()> apply;
  };
  const Change changes[] = {
      {"a tile set",
       [&] {
         wallTiles->SetTile({1, -1, 0}, red);
       }},
      {"a tile emptied",
       [&] {
         wallTiles->SetTile({-1, 0, 0}, std::shared_ptr<Engine::Tile>());
       }},
      {"the camera moved",
       [&] {
         camera.position = {0.25f, -0.5f};
       }},
      {"the camera zoomed", [&] { camera.orthographicSize = 4; }},
      {"the background", [&] { camera.background = Engine::Color(0.2f, 0.1f, 0.3f, 1); }},
      {"the layer tinted", [&] { walls->SetColor(Engine::Color(1, 1, 1, 0.5f)); }},
      {"the tile map tinted", [&] { floorTiles->SetColor(Engine::Color(0.5f, 1, 1, 1)); }},
      {"the layer moved",
       [&] {
         walls->transform()->SetPosition({0.3f, 0, 0});
       }},
      {"the grid scaled",
       [&] {
         gridObject->transform()->SetLocalScale({1.5f, 1.5f, 1});
       }},
      {"a picture's pixels",
       [&] {
         SDL_FillRect(green->GetTexture()->Surface(), nullptr,
                      SDL_MapRGBA(green->GetTexture()->Surface()->format, 0, 90, 0, 255));
         green->GetTexture()->MarkDirty();
       }},
      {"a layer switched off", [&] { walls->gameObject()->SetActive(false); }},
  };
  int draws = server.LayerStackDraws();
  for (const Change& change : changes) {
    change.apply();
    ASSERT_TRUE(frame()) << change.what;
    EXPECT_EQ(server.LayerStackDraws(), draws + 1) << change.what;
    ASSERT_TRUE(frame()) << change.what;
    EXPECT_EQ(server.LayerStackDraws(), draws + 1) << change.what << ", then nothing";
    draws = server.LayerStackDraws();
  }
}

TEST_F(TilemapTest, OnlyEnabledRenderersAreListedForDrawing) {
  auto* layer = Engine::GameObject::Create("layer");
  layer->AddComponent<Engine::Tilemap>();
  auto* renderer = layer->AddComponent<Engine::TilemapRenderer>(3);
  auto listed = [&] {
    for (auto* r : Engine::Renderer::Enabled())
      if (r == renderer) return true;
    return false;
  };
  EXPECT_TRUE(listed());
  EXPECT_EQ(renderer->SortingOrder(), 3);
  layer->SetActive(false);
  EXPECT_FALSE(listed());
  layer->SetActive(true);
  EXPECT_TRUE(listed());
}

}  // namespace
