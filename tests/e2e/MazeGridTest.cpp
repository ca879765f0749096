// The maze grid of a running shipped level: sized from the map, walls and cells
// off the floor not walkable, hazards marked while dangerous, A* paths that keep
// off them, and the F4 overlay drawing the path from the ball to the nearest
// contract.

#include <gtest/gtest.h>

#include "support/HeadlessGame.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/Core/FrameDriver.h"
#include "engine/Core/World.h"
#include "engine/Input/Input.h"
#include "engine/Tilemap/Tilemap.h"
#include "framework/RPG/GameWorld/GridCel.h"
#include "framework/RPG/GameWorld/WorldGridPreview.h"
#include "framework/RPG/GameWorld/WorldGridsManager.h"
#include "game/Boot/GameBoot.h"
#include "game/Gameplay/Contract.h"
#include "game/Gameplay/Hazards/Hole.h"
#include "game/Gameplay/Hazards/Spikes.h"
#include "game/Gameplay/Hazards/Wall.h"
#include "game/Gameplay/Levels/MazeGrid.h"
#include "game/Managers/LevelManager.h"

using namespace Engine;
using Gameplay::Levels::MazeGrid;
using RPG::GameWorld::GridCelState;

namespace {

class MazeGridTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RPG::GameWorld::WorldGridPreview::SetShown(false);
    m_game = std::make_unique<HeadlessGame>(JUROS_CONTENT_DIR, "maze-grid", 5);
    ASSERT_TRUE(Boot::LoadContent());
  }
  void TearDown() override {
    RPG::GameWorld::WorldGridPreview::SetShown(false);
    m_game.reset();
  }
  // The last shipped level has spike traps, holes and doors.
  MazeGrid* Start(int index) {
    Boot::StartLevel(index);
    FrameDriver(1.0f / 60).Run(2);
    m_manager = World::FindObjectOfType<Managers::LevelManager>();
    return MazeGrid::Instance();
  }

  std::unique_ptr<HeadlessGame> m_game;
  Managers::LevelManager* m_manager = nullptr;
};

TEST_F(MazeGridTest, CoversTheMapAndMarksWallsFloorAndHazards) {
  MazeGrid* maze = Start(Boot::LevelCount() - 1);
  ASSERT_NE(maze, nullptr);
  ASSERT_TRUE(maze->IsBound());
  auto& map = m_manager->LevelController()->GetMap();
  ASSERT_EQ(maze->Grid()->GridSize(), map.MapSize());

  // Every tile of every layer: a wall tile's cell cannot be walked, a floor
  // tile's can (unless a hazard stands there).
  int walls = 0, floors = 0;
  for (const auto& layer : map.Layers()) {
    const auto* tilemap = layer.object->GetComponent<Tilemap>();
    for (const auto& entry : tilemap->Tiles()) {
      const auto cell = entry.first;  // clang 14 cannot capture a structured binding
      const Vector3 centre = tilemap->GetCellCenterWorld(cell);
      const GridCelState state = maze->StateAt(centre);
      if (layer.colliders) {
        ++walls;
        EXPECT_EQ(state, GridCelState::NotWalkable) << cell.x << ", " << cell.y;
      } else if (state != GridCelState::Occupied) {
        ++floors;
        const bool isWall = std::any_of(map.Layers().begin(), map.Layers().end(), [&](auto& l) {
          return l.colliders && l.object->template GetComponent<Tilemap>()->HasTile(cell);
        });
        EXPECT_EQ(state, isWall ? GridCelState::NotWalkable : GridCelState::Walkable);
      }
    }
  }
  EXPECT_GT(walls, 0);
  EXPECT_GT(floors, 0);
  // Outside the map: nothing to walk.
  EXPECT_EQ(maze->StateAt({1000, 1000, 0}), GridCelState::NotWalkable);

  // Holes always, doors while closed (they start so), spikes only while out.
  auto holes = World::FindObjectsOfType<Gameplay::Hazards::Hole>();
  auto doors = World::FindObjectsOfType<Gameplay::Hazards::Wall>();
  auto spikes = World::FindObjectsOfType<Gameplay::Hazards::Spikes>();
  ASSERT_FALSE(holes.empty());
  ASSERT_FALSE(doors.empty());
  ASSERT_FALSE(spikes.empty());
  for (auto* hole : holes)
    EXPECT_EQ(maze->StateAt(hole->transform()->Position()), GridCelState::Occupied);
  FrameDriver frames(1.0f / 60);
  bool sawOpen = false, sawClosed = false, sawOut = false, sawIn = false;
  for (int frame = 0; frame < 60 * 12; ++frame) {
    frames.Run(1);
    for (auto* door : doors) {
      const GridCelState state = maze->StateAt(door->transform()->Position());
      EXPECT_EQ(state, door->IsActive() ? GridCelState::Walkable : GridCelState::Occupied);
      (door->IsActive() ? sawOpen : sawClosed) = true;
    }
    for (auto* trap : spikes) {
      const GridCelState state = maze->StateAt(trap->transform()->Position());
      EXPECT_EQ(state, trap->SpikesActive() ? GridCelState::Occupied : GridCelState::Walkable);
      (trap->SpikesActive() ? sawOut : sawIn) = true;
    }
  }
  EXPECT_TRUE(sawOpen && sawClosed && sawOut && sawIn);
}

TEST_F(MazeGridTest, PathsToTheNearestContractKeepToWalkableCells) {
  MazeGrid* maze = Start(Boot::LevelCount() - 1);
  ASSERT_NE(maze, nullptr);
  const Vector3 ball = m_manager->PlayerObject()->transform()->Position();
  std::vector<Vector3> path;
  Gameplay::Contract* nearest = maze->PathToNearestContract(ball, path);
  ASSERT_NE(nearest, nullptr);
  ASSERT_FALSE(path.empty());
  EXPECT_EQ(maze->CellOf(path.back()), maze->CellOf(nearest->transform()->Position()));
  Vector2Int previous = maze->CellOf(ball);
  for (const Vector3& step : path) {
    const Vector2Int cell = maze->CellOf(step);
    EXPECT_EQ(std::abs(cell.x - previous.x) + std::abs(cell.y - previous.y), 1);
    EXPECT_EQ(maze->StateAt(step), GridCelState::Walkable);
    previous = cell;
  }
  // No other contract is nearer by the maze's paths.
  for (auto* contract : m_manager->LevelController()->ContractObjects()) {
    std::vector<Vector3> other;
    if (maze->FindPath(ball, contract->transform()->Position(), other)) {
      EXPECT_GE(other.size(), path.size());
    }
  }
  // A wall cell cannot be the end of a path.
  const auto& layers = m_manager->LevelController()->GetMap().Layers();
  for (const auto& layer : layers) {
    if (!layer.colliders) continue;
    const auto* tilemap = layer.object->GetComponent<Tilemap>();
    const Vector3 wall = tilemap->GetCellCenterWorld(tilemap->Tiles().begin()->first);
    EXPECT_FALSE(maze->FindPath(ball, wall, path));
    EXPECT_TRUE(path.empty());
  }
}

TEST_F(MazeGridTest, TheOverlayDrawsThePathFromTheBallToTheNearestContract) {
  MazeGrid* maze = Start(0);
  ASSERT_NE(maze, nullptr);
  auto* manager = maze->GetComponent<RPG::GameWorld::WorldGridsManager>();
  ASSERT_NE(manager, nullptr);
  // Hidden, the overlay costs nothing and sets no path.
  FrameDriver(1.0f / 60).Run(1);
  EXPECT_FALSE(manager->HasShownPath());

  Input::InjectKeyDown(KeyCode::F4);
  FrameDriver(1.0f / 60).Run(1);
  Input::InjectKeyUp(KeyCode::F4);
  FrameDriver(1.0f / 60).Run(1);
  ASSERT_TRUE(RPG::GameWorld::WorldGridPreview::Shown());
  std::vector<Vector3> expected;
  ASSERT_NE(
      maze->PathToNearestContract(m_manager->PlayerObject()->transform()->Position(), expected),
      nullptr);
  auto* preview = maze->GetComponent<RPG::GameWorld::WorldGridPreview>();
  ASSERT_NE(preview, nullptr);
  std::vector<Vector3> drawn;
  for (const auto& shape : preview->Shapes())
    if (shape.color == RPG::GameWorld::WorldGridsManager::kPathColor) drawn.push_back(shape.center);
  EXPECT_EQ(drawn, expected);
  // The cells in their states' colours: the walls red, the floor green.
  int red = 0;
  for (const auto& shape : preview->Shapes())
    if (shape.color == RPG::GameWorld::WorldGridsManager::StateColor(GridCelState::NotWalkable))
      ++red;
  EXPECT_GT(red, 0);
  m_game->SaveScreenshot("maze-grid-overlay.png");
}

}  // namespace
