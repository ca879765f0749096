#include "framework/RPG/GameWorld/WorldGridsManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/Core/FrameDriver.h"
#include "engine/Core/GameObject.h"
#include "framework/RPG/GameWorld/GridCel.h"
#include "framework/Support/SceneFixture.h"

namespace {

using Engine::Vector2Int;
using Engine::Vector3;
using RPG::GameWorld::GridCel;
using RPG::GameWorld::GridCelState;
using RPG::GameWorld::GridPreviewShape;
using RPG::GameWorld::WorldGrid;
using RPG::GameWorld::WorldGridsManager;

class WorldGridsManagerTest : public FrameworkTests::SceneFixture {};

TEST_F(WorldGridsManagerTest, WorldGridCellsAreFreeAtTheirCentres) {
  Engine::GameObject* object = Engine::GameObject::Create("Centre");
  object->transform()->SetPosition({10, 20, 0});
  WorldGrid grid({4, 3}, 2, object->transform());
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 4; ++x) {
      const auto* cel = dynamic_cast<const GridCel*>(grid.CelAt(x, y));
      ASSERT_NE(cel, nullptr);
      EXPECT_EQ(cel->GridX(), x);
      EXPECT_EQ(cel->GridY(), y);
      EXPECT_EQ(cel->celState, GridCelState::Free);
      // origin (6, 23); centre of (x, y) = origin + (1, -1) + (2x, -2y)
      EXPECT_EQ(cel->WorldPos(), (Vector3{7.0f + 2 * x, 22.0f - 2 * y, 0}));
      EXPECT_EQ(grid.WorldPosToGrid(cel->WorldPos()), cel);
    }
  }
}

TEST_F(WorldGridsManagerTest, BuildsItsGridFromTheSettingsOnItsOwnObject) {
  Engine::GameObject* object = Engine::GameObject::Create("World");
  object->transform()->SetPosition({3, 4, 0});
  auto* manager = object->AddComponent<WorldGridsManager>();
  ASSERT_NE(manager->SquareGrid(), nullptr);
  EXPECT_EQ(manager->GridSize(), (Vector2Int{128, 128}));
  EXPECT_EQ(manager->CelSize(), 1);
  EXPECT_EQ(manager->SquareGrid()->CelCount(), 128 * 128);
  EXPECT_EQ(manager->SquareGrid()->Center(), (Vector3{3, 4, 0}));
  EXPECT_EQ(WorldGridsManager::Instance(), manager);
  EXPECT_EQ(manager->Pathfinding(), nullptr);

  manager->SetGridSize({6, 2});
  manager->SetCelSize(0.5f);
  EXPECT_EQ(manager->SquareGrid()->GridSize(), (Vector2Int{6, 2}));
  EXPECT_EQ(manager->SquareGrid()->CelSize(), 0.5f);
  EXPECT_THROW(manager->SetCelSize(0), std::invalid_argument);
}

TEST_F(WorldGridsManagerTest, ASecondManagerRemovesItself) {
  auto* first = Engine::GameObject::Create("First")->AddComponent<WorldGridsManager>();
  Engine::GameObject* secondObject = Engine::GameObject::Create("Second");
  secondObject->AddComponent<WorldGridsManager>();
  Engine::FrameDriver().Run(1);
  EXPECT_EQ(secondObject->GetComponent<WorldGridsManager>(), nullptr);
  EXPECT_EQ(WorldGridsManager::Instance(), first);
  // Once the first is gone a new one takes over.
  Engine::Object::Destroy(first);
  Engine::FrameDriver().Run(1);
  EXPECT_EQ(WorldGridsManager::Instance(), nullptr);
  auto* third = secondObject->AddComponent<WorldGridsManager>();
  EXPECT_EQ(WorldGridsManager::Instance(), third);
}

TEST_F(WorldGridsManagerTest, StateColours) {
  struct Case {
    GridCelState state;
    Engine::Color color;
  };
  const std::vector<Case> cases = {
      {GridCelState::Free, {0.6f, 1, 0.6f}},
      {GridCelState::Occupied, {1, 0.1f, 0.1f}},
      {GridCelState::Walkable, {0, 1, 0.1f}},
      {GridCelState::WalkablePlaced, {0.4f, 0.4f, 0.05f}},
      {GridCelState::NotWalkable, {1, 0, 0}},
      {static_cast<GridCelState>(3), {1, 1, 1}},  // Free | Occupied
  };
  for (const Case& c : cases) EXPECT_EQ(WorldGridsManager::StateColor(c.state), c.color);
}

TEST_F(WorldGridsManagerTest, PreviewDrawsOutlineCellsPointerAndPath) {
  Engine::GameObject* object = Engine::GameObject::Create("World");
  auto* manager = object->AddComponent<WorldGridsManager>();
  manager->SetGridSize({4, 3});
  Engine::GameObject* goal = Engine::GameObject::Create("Goal");
  goal->transform()->SetPosition(manager->SquareGrid()->CelCenter(3, 2));
  manager->SetTarget(goal->transform());
  static_cast<GridCel*>(manager->SquareGrid()->CelAt(1, 0))->celState = GridCelState::Occupied;

  // Not playing, no pointer: outline and the twelve cells.
  std::vector<GridPreviewShape> still = manager->BuildPreview(std::nullopt, false);
  ASSERT_EQ(still.size(), 13u);
  EXPECT_EQ(
      still[0],
      (GridPreviewShape{
          GridPreviewShape::Kind::Outline, {0, 0, 0}, {4, 3}, WorldGridsManager::kOutlineColor}));
  const Engine::Vector2 square{0.95f, 0.95f};
  EXPECT_EQ(still[1], (GridPreviewShape{
                          GridPreviewShape::Kind::Filled, {-1.5f, 1, 0}, square, {0.6f, 1, 0.6f}}));
  EXPECT_EQ(still[2], (GridPreviewShape{
                          GridPreviewShape::Kind::Filled, {-0.5f, 1, 0}, square, {1, 0.1f, 0.1f}}));

  // Pointer on cell (0, 0) while playing: the cell in black, then the five path cells.
  const Vector3 pointer = manager->SquareGrid()->CelCenter(0, 0);
  std::vector<GridPreviewShape> playing = manager->BuildPreview(pointer, true);
  ASSERT_EQ(playing.size(), 13u + 1 + 5);
  EXPECT_EQ(playing[13],
            (GridPreviewShape{GridPreviewShape::Kind::Filled, pointer, square, {0, 0, 0}}));
  for (std::size_t i = 14; i < playing.size(); ++i)
    EXPECT_EQ(playing[i].color, WorldGridsManager::kPathColor);
  EXPECT_EQ(playing.back().center, goal->transform()->Position());

  // Not playing: no path; pointer off the grid: no black cell.
  EXPECT_EQ(manager->BuildPreview(pointer, false).size(), 14u);
  EXPECT_EQ(manager->BuildPreview(Vector3{50, 50, 0}, true).size(), 13u);
}

TEST_F(WorldGridsManagerTest, CopiesKeepTheSettingsAndTheTargetInsideTheCopy) {
  Engine::GameObject* root = Engine::GameObject::Create("Root");
  Engine::GameObject* goal = Engine::GameObject::Create("Goal", root->transform());
  root->SetActive(false);
  auto* manager = root->AddComponent<WorldGridsManager>();
  manager->SetGridSize({5, 5});
  manager->SetTarget(goal->transform());
  Engine::GameObject* copy = Engine::Instantiate(root);
  auto* copied = copy->GetComponent<WorldGridsManager>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->GridSize(), (Vector2Int{5, 5}));
  EXPECT_EQ(copied->Target(), copy->transform()->Find("Goal"));
}

}  // namespace
