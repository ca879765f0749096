// A pupil who knows the maze: it plays shipped level 1 through the tilt alone,
// steering along the shortest corridor path (breadth-first over the map's wall
// cells) to the nearest contract, and wins it. The picture of the won panel
// over the real level is kept for a person to look at.

#include <gtest/gtest.h>

#include "support/HeadlessGame.h"

#include <cmath>
#include <deque>
#include <filesystem>
#include <map>
#include <set>

#include "engine/Core/Application.h"
#include "engine/Core/FrameDriver.h"
#include "engine/Core/Resources.h"
#include "engine/Core/Time.h"
#include "engine/Core/World.h"
#include "engine/Input/Input.h"
#include "engine/Log/Debug.h"
#include "engine/Physics/Rigidbody2D.h"
#include "engine/Render/RenderServer.h"
#include "engine/Render/RenderSystem.h"
#include "engine/Tilemap/Tilemap.h"
#include "engine/UI/UISystem.h"
#include "game/Boot/GameBoot.h"
#include "game/Gameplay/Contract.h"
#include "game/Managers/LevelManager.h"
#include "game/Scenes/GameAssets.h"

using namespace Engine;

namespace {

struct Cell {
  int x, y;
  bool operator<(const Cell& o) const { return x != o.x ? x < o.x : y < o.y; }
  bool operator==(const Cell& o) const { return x == o.x && y == o.y; }
};

class PupilBot {
 public:
  explicit PupilBot(Managers::LevelManager* manager) : m_manager(manager) {
    for (const auto& layer : manager->LevelController()->GetMap().Layers()) {
      if (!layer.colliders || !layer.object) continue;
      auto* tilemap = layer.object->GetComponent<Tilemap>();
      for (const auto& [cell, tile] : tilemap->Tiles()) m_walls.insert({cell.x, cell.y});
    }
  }

  // The tilt for this frame: towards the next cell of the path to the nearest contract.
  Vector3 Tilt() {
    GameObject* player = m_manager->PlayerObject();
    if (!player) return {0, 0, -1};
    Vector2 at = player->transform()->Position().XY();
    Cell start{static_cast<int>(std::floor(at.x)), static_cast<int>(std::floor(at.y))};
    std::set<Cell> goals;
    for (auto* c : m_manager->LevelController()->ContractObjects()) {
      Vector3 p = c->transform()->Position();
      goals.insert({static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y))});
    }
    Vector2 target = NextWaypoint(start, goals, at);
    Vector2 velocity = player->GetComponent<Rigidbody2D>()->Velocity();
    // Aim at the waypoint, braking the sideways drift.
    Vector2 push = (target - at) * 1.2f - velocity * 0.35f;
    if (push.Magnitude() > 0.7f) push = push.Normalized() * 0.7f;
    return {push.x, push.y, -0.7f};
  }

 private:
  Vector2 NextWaypoint(Cell start, const std::set<Cell>& goals, Vector2 at) {
    std::map<Cell, Cell> from;
    std::deque<Cell> open{start};
    from[start] = start;
    Cell found = start;
    bool reached = false;
    while (!open.empty()) {
      Cell c = open.front();
      open.pop_front();
      if (goals.count(c)) {
        found = c;
        reached = true;
        break;
      }
      for (Cell n :
           {Cell{c.x + 1, c.y}, Cell{c.x - 1, c.y}, Cell{c.x, c.y + 1}, Cell{c.x, c.y - 1}}) {
        if (m_walls.count(n) || from.count(n) || std::abs(n.x) > 40 || std::abs(n.y) > 40) continue;
        from[n] = c;
        open.push_back(n);
      }
    }
    if (!reached) return at;
    Cell step = found;
    while (!(from[step] == start)) step = from[step];
    return {step.x + 0.5f, step.y + 0.5f};
  }

  Managers::LevelManager* m_manager;
  std::set<Cell> m_walls;
};

}  // namespace

TEST(PupilBotTest, SteersThroughTheFirstShippedLevelAndWinsIt) {
  HeadlessGame game(JUROS_CONTENT_DIR, "bot", 3);
  game.Draw(false);
  ASSERT_TRUE(Boot::LoadContent());
  int won = 0;
  auto onWon = Callback<void(std::vector<Gameplay::ContractRecord>)>::Lambda(
      [&](std::vector<Gameplay::ContractRecord>) { ++won; });
  const auto& assets = Scenes::GameAssets::Get();
  assets.levelFinished->AddCallback(onWon);
  Boot::StartLevel(0);
  FrameDriver frames(1.0f / 60);
  frames.Run(2);
  auto* manager = World::FindObjectOfType<Managers::LevelManager>();
  ASSERT_NE(manager, nullptr);
  ASSERT_NE(manager->LevelController(), nullptr);
  PupilBot pupil(manager);
  int limit = static_cast<int>(manager->LevelController()->LimitTime() * 60);
  for (int frame = 0; frame < limit && !won && !manager->LevelEnded(); ++frame) {
    Input::SetSimulatedAcceleration(pupil.Tilt());
    frames.Run(1);
  }
  assets.levelFinished->RemoveCallback(onWon);
  EXPECT_EQ(won, 1) << "collected " << assets.moneyCollected->Value() << " of "
                    << assets.moneyGoal->Value();
  game.Draw(true);
  frames.Run(2);  // the won panel, drawn
  game.SaveScreenshot("bot-level-01-won.png");
}
