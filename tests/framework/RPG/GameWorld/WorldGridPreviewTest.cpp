#include "framework/RPG/GameWorld/WorldGridPreview.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Input/Input.h"
#include "engine/Input/InputSystem.h"
#include "engine/Render/Camera.h"
#include "engine/Render/RenderServer.h"
#include "engine/Render/RenderSystem.h"
#include "engine/Render/SpriteRenderer.h"
#include "engine/Render/Texture.h"
#include "framework/RPG/GameWorld/GridCel.h"
#include "framework/RPG/GameWorld/WorldGridsManager.h"
#include "support/WorldFixture.h"

namespace {

using Engine::Color;
using Engine::KeyCode;
using Engine::Vector2;
using Engine::Vector2Int;
using Engine::Vector3;
using RPG::GameWorld::GridCel;
using RPG::GameWorld::GridCelState;
using RPG::GameWorld::GridPreviewShape;
using RPG::GameWorld::WorldGridPreview;
using RPG::GameWorld::WorldGridsManager;

constexpr int kWidth = 200;
constexpr int kHeight = 100;
// The camera shows 2.5 units above and below its centre on 100 pixels: 20 pixels
// per unit, world (0, 0) at pixel (100, 50).
constexpr float kPixelsPerUnit = 20;

bool Near(Color a, Color b, float tolerance = 0.03f) {
  return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance &&
         std::fabs(a.b - b.b) <= tolerance;
}

std::string Describe(Color c) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "(%.2f, %.2f, %.2f)", c.r, c.g, c.b);
  return buffer;
}

class WorldGridPreviewTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    Engine::InputSystem::Install();
    Engine::Input::ResetState();
    WorldGridPreview::SetShown(false);
    m_server.OpenHeadless(kWidth, kHeight);
    m_system.Install();
    Engine::GameObject* camera = Engine::GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->transform()->SetPosition({0, 0, -10});
    auto* view = camera->AddComponent<Engine::Camera>();
    view->SetOrthographicSize(2.5f);
    view->SetBackgroundColor(Color(0, 0, 0));
  }
  void TearDown() override {
    WorldGridPreview::SetShown(false);
    m_system.Uninstall();
    WorldTest::TearDown();
  }

  // A 6 x 4 grid of unit cells centred on the origin, its target on `goal`.
  WorldGridsManager* MakeWorld(Vector2Int goal) {
    Engine::GameObject* object = Engine::GameObject::Create("World");
    object->SetActive(false);
    auto* manager = object->AddComponent<WorldGridsManager>();
    manager->SetGridSize({6, 4});
    object->SetActive(true);
    Engine::GameObject* target = Engine::GameObject::Create("Target");
    target->transform()->SetPosition(manager->SquareGrid()->CelCenter(goal.x, goal.y));
    manager->SetTarget(target->transform());
    return manager;
  }
  GridCel* Cel(WorldGridsManager* manager, int x, int y) {
    return static_cast<GridCel*>(manager->SquareGrid()->CelAt(x, y));
  }

  // Pixels of the picture (top-left origin, y down) and points of the screen
  // (bottom-left origin, y up) of a world position.
  static std::pair<int, int> Pixel(Vector3 world) {
    return {static_cast<int>(std::floor(100 + world.x * kPixelsPerUnit)),
            static_cast<int>(std::floor(50 - world.y * kPixelsPerUnit))};
  }
  static Vector2 Screen(Vector3 world) {
    return {100 + world.x * kPixelsPerUnit, 50 + world.y * kPixelsPerUnit};
  }
  Color At(Vector3 world) {
    auto [x, y] = Pixel(world);
    return m_server.ReadPixel(x, y);
  }
  void PointAt(Vector3 world) { Engine::Input::InjectMouseMove(Screen(world)); }

  static std::string OutputPath(const std::string& name) {
    std::filesystem::path dir = std::filesystem::path(JUROS_TEST_OUTPUT) / "framework";
    std::filesystem::create_directories(dir);
    return (dir / name).string();
  }

  Engine::RenderServer m_server;
  Engine::RenderSystem m_system{m_server};
};

TEST_F(WorldGridPreviewTest, TheManagerBringsOnePreviewAndTheSwitchStartsOff) {
  WorldGridsManager* manager = MakeWorld({5, 3});
  auto* preview = manager->GetComponent<WorldGridPreview>();
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(preview->Manager(), manager);
  EXPECT_EQ(preview->SortingLayer(), WorldGridPreview::kSortingLayer);
  EXPECT_FALSE(WorldGridPreview::Shown());
  // A second manager removes itself before it adds anything.
  Engine::GameObject* second = Engine::GameObject::Create("Second");
  second->AddComponent<WorldGridsManager>();
  EXPECT_EQ(second->GetComponent<WorldGridPreview>(), nullptr);
  m_driver.Run(1);
  EXPECT_TRUE(preview->Shapes().empty()) << "nothing is built while switched off";
  EXPECT_TRUE(Near(At({0.5f, 0.5f, 0}), Color(0, 0, 0)));

  // A copy of the object wakes as the manager in charge once the original is
  // gone, and keeps the copied preview instead of adding another.
  manager->gameObject()->SetActive(false);
  Engine::GameObject* copy = Engine::Instantiate(manager->gameObject());
  Engine::Object::Destroy(manager->gameObject());
  m_driver.Run(1);
  copy->SetActive(true);
  ASSERT_EQ(WorldGridsManager::Instance(), copy->GetComponent<WorldGridsManager>());
  EXPECT_EQ(copy->GetComponents<WorldGridPreview>().size(), 1u);
}

TEST_F(WorldGridPreviewTest, F4FlipsTheSwitchOncePerPressAndTheSetterSetsIt) {
  WorldGridsManager* manager = MakeWorld({5, 3});
  // A preview beside no manager does not read the key, so one press flips the
  // switch once, not twice.
  Engine::GameObject::Create("Loose")->AddComponent<WorldGridPreview>();

  Engine::Input::InjectKeyDown(KeyCode::F4);
  m_driver.Run(1);
  EXPECT_TRUE(WorldGridPreview::Shown());
  m_driver.Run(3);  // held, not pressed again
  EXPECT_TRUE(WorldGridPreview::Shown());
  Engine::Input::InjectKeyUp(KeyCode::F4);
  Engine::Input::InjectKeyDown(KeyCode::F4);
  m_driver.Run(1);
  EXPECT_FALSE(WorldGridPreview::Shown());
  Engine::Input::InjectKeyUp(KeyCode::F4);

  // Other keys do nothing; nor does F4 while the keyboard belongs to a text field.
  Engine::Input::InjectKeyDown(KeyCode::F3);
  m_driver.Run(1);
  EXPECT_FALSE(WorldGridPreview::Shown());
  Engine::Input::SetKeyboardEnabled(false);
  Engine::Input::InjectKeyDown(KeyCode::F4);
  m_driver.Run(1);
  EXPECT_FALSE(WorldGridPreview::Shown());
  Engine::Input::SetKeyboardEnabled(true);
  Engine::Input::InjectKeyUp(KeyCode::F4);
  m_driver.Run(1);

  WorldGridPreview::SetShown(true);
  m_driver.Run(1);
  EXPECT_TRUE(WorldGridPreview::Shown());
  EXPECT_FALSE(manager->GetComponent<WorldGridPreview>()->Shapes().empty());
}

// The picture of a small world grid with the preview on: every cell in its
// state's colour, the pointer's cell black, the path to the target yellow, the
// outline grey, above a sprite of the world. Saved for a look in
// test-output/framework/world-grid-preview.png.
TEST_F(WorldGridPreviewTest, ScreenshotShowsCellsPointerPathAndOutline) {
  const Vector2Int goal{5, 3};
  WorldGridsManager* manager = MakeWorld(goal);
  auto* preview = manager->GetComponent<WorldGridPreview>();
  preview->SetOpacity(1);
  Cel(manager, 2, 0)->celState = GridCelState::Occupied;
  Cel(manager, 3, 0)->celState = GridCelState::Walkable;
  Cel(manager, 4, 0)->celState = GridCelState::WalkablePlaced;
  Cel(manager, 5, 0)->celState = GridCelState::NotWalkable;
  Cel(manager, 0, 3)->celState = static_cast<GridCelState>(6);  // no single state

  // A sprite of the game on cell (2, 2), drawn at a high order of the first
  // layer: the preview is drawn over it (the cell check below).
  auto white =
      std::shared_ptr<Engine::Texture>(Engine::Texture::Solid(10, 10, 255, 255, 255, 255, "white"));
  Engine::GameObject* spriteObject = Engine::GameObject::Create("Sprite");
  spriteObject->transform()->SetPosition(manager->SquareGrid()->CelCenter(2, 2));
  auto* sprite =
      spriteObject->AddComponent<Engine::SpriteRenderer>(std::make_shared<Engine::Sprite>(
          white, Engine::Rect(0, 0, 10, 10), Vector2{0.5f, 0.5f}, 10.0f));
  sprite->SetSortingOrder(500);

  const Vector3 pointer = manager->SquareGrid()->CelCenter(1, 1) + Vector3{0.2f, -0.1f, 0};
  PointAt(pointer);
  WorldGridPreview::SetShown(true);
  m_driver.Run(1);
  const std::string path = OutputPath("world-grid-preview.png");
  m_server.SaveScreenshot(path);

  // The path the preview drew: from the pointer's cell to the target's, 2 + 4
  // steps long, ending on the target.
  std::set<std::pair<int, int>> onPath;
  const auto& shapes = preview->Shapes();
  for (const GridPreviewShape& shape : shapes) {
    if (shape.color != WorldGridsManager::kPathColor) continue;
    const auto* cel = manager->SquareGrid()->WorldPosToGrid(shape.center);
    ASSERT_NE(cel, nullptr);
    onPath.insert({cel->GridX(), cel->GridY()});
  }
  ASSERT_EQ(onPath.size(), 6u);
  EXPECT_EQ(shapes.back().center, manager->SquareGrid()->CelCenter(goal.x, goal.y));

  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 6; ++x) {
      Color expected = WorldGridsManager::StateColor(Cel(manager, x, y)->celState);
      if (x == 1 && y == 1) expected = WorldGridsManager::kPointerColor;
      if (onPath.count({x, y})) expected = WorldGridsManager::kPathColor;
      const Color seen = At(manager->SquareGrid()->CelCenter(x, y));
      EXPECT_TRUE(Near(seen, expected)) << "cell (" << x << ", " << y << ") shows "
                                        << Describe(seen) << ", expected " << Describe(expected);
    }
  }
  // The outline: grey just outside the grid's left and top edges, where no cell
  // covers it; background further out.
  EXPECT_TRUE(Near(m_server.ReadPixel(39, 50), WorldGridsManager::kOutlineColor))
      << Describe(m_server.ReadPixel(39, 50));
  EXPECT_TRUE(Near(m_server.ReadPixel(100, 9), WorldGridsManager::kOutlineColor))
      << Describe(m_server.ReadPixel(100, 9));
  EXPECT_TRUE(Near(m_server.ReadPixel(36, 50), Color(0, 0, 0)));
  EXPECT_TRUE(Near(m_server.ReadPixel(100, 5), Color(0, 0, 0)));
  // Cells are drawn a little smaller than the cell: a dark seam between (0, 1)
  // and (1, 1) at x = 60 is narrower than a cell.
  EXPECT_FALSE(
      Near(m_server.ReadPixel(60, 40), WorldGridsManager::StateColor(GridCelState::Free), 0.1f));

  SDL_Surface* png = IMG_Load(path.c_str());
  ASSERT_NE(png, nullptr) << IMG_GetError();
  EXPECT_EQ(png->w, kWidth);
  EXPECT_EQ(png->h, kHeight);
  SDL_FreeSurface(png);

  // Switched off, only the world is drawn.
  WorldGridPreview::SetShown(false);
  m_driver.Run(1);
  EXPECT_TRUE(Near(At(manager->SquareGrid()->CelCenter(0, 0)), Color(0, 0, 0)));
  EXPECT_TRUE(Near(At(manager->SquareGrid()->CelCenter(2, 2)), Color(1, 1, 1)));
}

TEST_F(WorldGridPreviewTest, CellsLetTheGameShowThroughByTheOpacity) {
  WorldGridsManager* manager = MakeWorld({5, 3});
  auto* preview = manager->GetComponent<WorldGridPreview>();
  EXPECT_FLOAT_EQ(preview->Opacity(), WorldGridPreview::kDefaultOpacity);
  WorldGridPreview::SetShown(true);
  PointAt({50, 50, 0});  // off the grid
  m_driver.Run(1);
  const Color free = WorldGridsManager::StateColor(GridCelState::Free);
  const float a = WorldGridPreview::kDefaultOpacity;
  const Color seen = At(manager->SquareGrid()->CelCenter(2, 2));
  EXPECT_TRUE(Near(seen, Color(free.r * a, free.g * a, free.b * a), 0.02f)) << Describe(seen);
  preview->SetOpacity(7);
  EXPECT_FLOAT_EQ(preview->Opacity(), 1);
  preview->SetOpacity(std::nanf(""));
  EXPECT_FLOAT_EQ(preview->Opacity(), 0);
  m_driver.Run(1);
  EXPECT_TRUE(Near(At(manager->SquareGrid()->CelCenter(2, 2)), Color(0, 0, 0)));
}

TEST_F(WorldGridPreviewTest, DrawingEveryFrameReusesItsStorage) {
  WorldGridsManager* manager = MakeWorld({5, 3});
  auto* preview = manager->GetComponent<WorldGridPreview>();
  WorldGridPreview::SetShown(true);
  // The longest path there is, first: from the far corner.
  PointAt(manager->SquareGrid()->CelCenter(0, 0));
  m_driver.Run(2);
  const std::size_t shapeCount = preview->Shapes().size();
  EXPECT_EQ(shapeCount, 1u + 24 + 1 + 8);
  const GridPreviewShape* storage = preview->Shapes().data();
  const std::size_t capacity = preview->Shapes().capacity();
  const std::size_t serverCapacity = m_server.WorldCapacity();
  // The pointer wanders over every cell and off the grid; the paths differ.
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 6; ++x) {
      PointAt(manager->SquareGrid()->CelCenter(x, y));
      m_driver.Run(1);
      EXPECT_EQ(preview->Shapes().data(), storage);
      EXPECT_EQ(preview->Shapes().capacity(), capacity);
      EXPECT_EQ(m_server.WorldCapacity(), serverCapacity);
      const std::size_t steps = static_cast<std::size_t>((5 - x) + (3 - y));
      EXPECT_EQ(preview->Shapes().size(), 1u + 24 + 1 + steps) << x << "," << y;
    }
  }
  PointAt({40, 0, 0});
  m_driver.Run(1);
  EXPECT_EQ(preview->Shapes().size(), 1u + 24);
  EXPECT_EQ(preview->Shapes().data(), storage);
}

TEST_F(WorldGridPreviewTest, ThePathFollowsTheTargetAndARebuiltGrid) {
  WorldGridsManager* manager = MakeWorld({5, 3});
  auto* preview = manager->GetComponent<WorldGridPreview>();
  WorldGridPreview::SetShown(true);
  PointAt(manager->SquareGrid()->CelCenter(0, 0));
  m_driver.Run(1);
  EXPECT_EQ(preview->Shapes().back().center, manager->SquareGrid()->CelCenter(5, 3));

  // The target moves to another cell: a new path to it.
  manager->Target()->SetPosition(manager->SquareGrid()->CelCenter(2, 0));
  m_driver.Run(1);
  EXPECT_EQ(preview->Shapes().size(), 1u + 24 + 1 + 2);
  EXPECT_EQ(preview->Shapes().back().center, manager->SquareGrid()->CelCenter(2, 0));

  // A bigger grid of smaller cells: the old search and path are gone.
  manager->SetCelSize(0.5f);
  manager->SetGridSize({12, 8});
  manager->Target()->SetPosition(manager->SquareGrid()->CelCenter(11, 7));
  PointAt(manager->SquareGrid()->CelCenter(0, 0));
  m_driver.Run(1);
  EXPECT_EQ(preview->Shapes().size(), 1u + 96 + 1 + 18);
  EXPECT_EQ(preview->Shapes().back().center, manager->SquareGrid()->CelCenter(11, 7));
  // A rejected size keeps the grid and the setting.
  EXPECT_THROW(manager->SetGridSize({-1, 2}), std::invalid_argument);
  EXPECT_EQ(manager->GridSize(), (Vector2Int{12, 8}));
  EXPECT_THROW(manager->SetCelSize(-1), std::invalid_argument);
  EXPECT_EQ(manager->CelSize(), 0.5f);
  // Both at once: rejected, neither changes; taken, one grid of both.
  const RPG::GameWorld::WorldGrid* before = manager->SquareGrid();
  EXPECT_THROW(manager->SetGridAndCelSize({6, 4}, -1), std::invalid_argument);
  EXPECT_EQ(manager->GridSize(), (Vector2Int{12, 8}));
  EXPECT_EQ(manager->CelSize(), 0.5f);
  EXPECT_EQ(manager->SquareGrid(), before);
  manager->SetGridAndCelSize({12, 8}, 0.5f);
  EXPECT_EQ(manager->SquareGrid()->GridSize(), (Vector2Int{12, 8}));
  EXPECT_EQ(manager->SquareGrid()->CelSize(), 0.5f);

  // The target off the grid: the pointer's cell but no path.
  manager->Target()->SetPosition({100, 0, 0});
  m_driver.Run(1);
  EXPECT_EQ(preview->Shapes().size(), 1u + 96 + 1);
}

TEST_F(WorldGridPreviewTest, NoPointerWithoutAMainCameraAndNothingWithoutAnActiveManager) {
  WorldGridsManager* manager = MakeWorld({5, 3});
  auto* preview = manager->GetComponent<WorldGridPreview>();
  WorldGridPreview::SetShown(true);
  PointAt(manager->SquareGrid()->CelCenter(1, 1));
  Engine::Camera* camera = Engine::Camera::Main();
  camera->SetEnabled(false);
  m_driver.Run(1);
  EXPECT_EQ(preview->Shapes().size(), 1u + 24) << "outline and cells, no pointer, no path";
  EXPECT_FALSE(WorldGridPreview::PointerWorldPosition().has_value());

  camera->SetEnabled(true);
  ASSERT_TRUE(WorldGridPreview::PointerWorldPosition().has_value());
  EXPECT_EQ(manager->SquareGrid()->WorldPosToGrid(*WorldGridPreview::PointerWorldPosition()),
            manager->SquareGrid()->CelAt(1, 1));

  manager->SetEnabled(false);
  m_driver.Run(1);
  EXPECT_TRUE(preview->Shapes().empty());
  EXPECT_TRUE(Near(At(manager->SquareGrid()->CelCenter(1, 1)), Color(0, 0, 0)));
}

}  // namespace
