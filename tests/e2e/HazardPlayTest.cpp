// The hazards of a shipped level (spike traps, holes and doors) met by the ball
// through the game's own start-up, templates and frame loop.

#include <gtest/gtest.h>

#include "support/HeadlessGame.h"

#include <algorithm>
#include <filesystem>

#include "engine/Core/FrameDriver.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/Core/World.h"
#include "engine/Input/Input.h"
#include "engine/Physics/Collider2D.h"
#include "engine/Physics/Rigidbody2D.h"
#include "engine/Render/Renderer.h"
#include "game/Boot/GameBoot.h"
#include "game/Gameplay/Hazards/Hole.h"
#include "game/Gameplay/Hazards/Spikes.h"
#include "game/Gameplay/Hazards/Wall.h"
#include "game/Gameplay/Player/PlayerController.h"
#include "game/Managers/LevelManager.h"
#include "game/Scenes/GameAssets.h"

using namespace Engine;
using Gameplay::Hazards::Hole;
using Gameplay::Hazards::Spikes;
using Gameplay::Hazards::Wall;
using Gameplay::Player::PlayerController;

namespace {

// Level 12 has spike traps, holes and doors.
constexpr int kAllHazards = 11;

class HazardPlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_game = std::make_unique<HeadlessGame>(
        JUROS_CONTENT_DIR, ::testing::UnitTest::GetInstance()->current_test_info()->name(), 3, 640,
        360);
    ASSERT_TRUE(Boot::LoadContent());
    m_game->Draw(false);
    Hole::PlayerWalkedOnHole.Add(Bind(this, &HazardPlayTest::OnHole));
    Spikes::PlayerSpiked.Add(Bind(this, &HazardPlayTest::OnSpiked));
  }
  void TearDown() override {
    Hole::PlayerWalkedOnHole.Remove(Bind(this, &HazardPlayTest::OnHole));
    Spikes::PlayerSpiked.Remove(Bind(this, &HazardPlayTest::OnSpiked));
    m_game.reset();
  }
  void OnHole(PlayerController*) { ++m_holes; }
  void OnSpiked(PlayerController*) { ++m_spiked; }

  Managers::LevelManager* Manager() { return World::FindObjectOfType<Managers::LevelManager>(); }
  Gameplay::Levels::Map& GetMap() { return Manager()->LevelController()->GetMap(); }
  GameObject* Ball() { return Manager()->PlayerObject(); }
  Rigidbody2D* Body() { return Ball()->GetComponent<Rigidbody2D>(); }
  void PutBall(Vector3 at) {
    Body()->SetPosition({at.x, at.y});
    Body()->SetVelocity({0, 0});
  }
  static bool Near(Vector3 a, Vector2 b) {
    return std::abs(a.x - b.x) < 0.05f && std::abs(a.y - b.y) < 0.05f;
  }

  // Every trap retracted and harmless, every door closed and solid.
  void ExpectHazardsAtTheirStart(const char* when) {
    auto spikes = World::FindObjectsOfType<Spikes>();
    auto doors = World::FindObjectsOfType<Wall>();
    ASSERT_EQ(spikes.size(), GetMap().SpikesData().size()) << when;
    ASSERT_EQ(doors.size(), GetMap().WallsData().size()) << when;
    ASSERT_FALSE(spikes.empty());
    ASSERT_FALSE(doors.empty());
    for (Spikes* s : spikes) {
      EXPECT_FALSE(s->SpikesActive()) << when;
      EXPECT_FALSE(s->m_collider2D->Enabled()) << when;
      EXPECT_FLOAT_EQ(s->m_upperSpike->transform()->LocalScale().y, 0.0f) << when;
    }
    for (Wall* w : doors) {
      EXPECT_FALSE(w->IsActive()) << when;
      EXPECT_TRUE(w->m_collider2D->Enabled()) << when;
    }
  }

  std::unique_ptr<HeadlessGame> m_game;
  FrameDriver m_driver{1.0f / 60};
  int m_holes = 0, m_spiked = 0;
};

}  // namespace

TEST_F(HazardPlayTest, TrapsStartRetractedAndDoorsClosedOnEveryLevelStart) {
  const auto& assets = Scenes::GameAssets::Get();
  Boot::StartLevel(kAllHazards);
  m_driver.Run(1);
  ExpectHazardsAtTheirStart("first start");
  // Well into the level, long after the templates were made.
  m_driver.RunSeconds(40);
  for (int round = 0; round < 2; ++round) {
    const char* when = round == 0 ? "after a replay" : "after a second replay";
    assets.restartLevel->Raise();
    m_driver.Run(2);
    ExpectHazardsAtTheirStart(when);
    // And the first cycle is the map's: a trap comes out `time_inactive` after the start.
    float inactive = GetMap().SpikesData().front().timeInactive;
    m_driver.RunSeconds(inactive - 0.2f);
    for (Spikes* s : World::FindObjectsOfType<Spikes>()) EXPECT_FALSE(s->SpikesActive()) << when;
    m_driver.RunSeconds(0.4f);
    for (Spikes* s : World::FindObjectsOfType<Spikes>()) EXPECT_TRUE(s->SpikesActive()) << when;
    m_driver.RunSeconds(25);
  }
}

TEST_F(HazardPlayTest, AHoleSendsTheStillBallBackToAStartHiddenWhileItWaits) {
  Boot::StartLevel(kAllHazards);
  m_driver.Run(2);
  auto* player = Ball()->GetComponent<PlayerController>();
  Vector3 hole = GetMap().HolesSpawnPoints().front();
  // Rolling into the hole from the cell beside it, the phone held flat.
  Input::SetSimulatedAcceleration({0, 0, -1});
  PutBall({hole.x, hole.y - 1.0f, 0});
  Body()->SetVelocity({0, 3});
  int frames = m_driver.RunUntil([&] { return m_holes > 0; }, 120);
  ASSERT_EQ(m_holes, 1) << "after " << frames << " frames";
  m_driver.Run(1);
  EXPECT_FALSE(player->CanMove());
  EXPECT_FLOAT_EQ(Body()->Velocity().x, 0.0f);
  EXPECT_FLOAT_EQ(Body()->Velocity().y, 0.0f);
  // A tilt during the reset does not move the ball.
  Input::SetSimulatedAcceleration({0.6f, 0.0f, -0.8f});
  m_driver.RunSeconds(1.5f);  // past the death flash, into the respawn wait
  auto renderers = Ball()->GetComponentsInChildren<Renderer>(true);
  ASSERT_GE(renderers.size(), 2u);  // the ball and its shine
  for (Renderer* r : renderers) EXPECT_FALSE(r->Component::Enabled()) << r->gameObject()->Name();
  EXPECT_LT(std::abs(Body()->Velocity().x), 0.01f);
  m_driver.RunSeconds(2.7f);
  for (Renderer* r : renderers) EXPECT_TRUE(r->Component::Enabled()) << r->gameObject()->Name();
  const auto& starts = GetMap().PlayerSpawnPoints();
  EXPECT_TRUE(std::any_of(starts.begin(), starts.end(),
                          [&](Vector3 s) { return Near(s, Body()->Position()); }))
      << Body()->Position().x << ", " << Body()->Position().y;
  Input::ClearSimulatedAcceleration();
  m_driver.RunSeconds(1.2f);
  EXPECT_TRUE(player->CanMove());
  EXPECT_EQ(m_holes, 1);
}

TEST_F(HazardPlayTest, ATrapReportsTheBallOnlyWhileExtended) {
  Boot::StartLevel(kAllHazards);
  m_driver.Run(2);
  const auto& trap = GetMap().SpikesData().front();
  Spikes* spikes = nullptr;
  for (Spikes* s : World::FindObjectsOfType<Spikes>())
    if (Near(s->transform()->Position(), {trap.position.x, trap.position.y})) spikes = s;
  ASSERT_NE(spikes, nullptr);
  // The ball rests on the retracted trap: nothing happens.
  PutBall(trap.position);
  m_driver.RunUntil([&] { return spikes->SpikesActive(); }, 600);
  EXPECT_EQ(m_spiked, 0);
  // The blades come out under it: it is reported once.
  m_driver.Run(2);
  EXPECT_EQ(m_spiked, 1);
  EXPECT_EQ(m_holes, 0);
}

TEST_F(HazardPlayTest, AClosedDoorBlocksTheBallAndAnOpenOneLetsItThrough) {
  Boot::StartLevel(kAllHazards);
  m_driver.Run(2);
  const auto& door = GetMap().WallsData().front();
  Wall* wall = nullptr;
  for (Wall* w : World::FindObjectsOfType<Wall>())
    if (Near(w->transform()->Position(), {door.position.x, door.position.y})) wall = w;
  ASSERT_NE(wall, nullptr);
  ASSERT_FALSE(wall->IsActive());
  // From the cell above, pushed down against the closed door.
  PutBall({door.position.x, door.position.y + 1.0f, 0});
  float lowest = 1e9f;
  for (int f = 0; f < 60 * 2 && !wall->IsActive(); ++f) {
    Body()->SetVelocity({0, -4});
    m_driver.Run(1);
    lowest = std::min(lowest, Body()->Position().y);
  }
  EXPECT_GT(lowest, door.position.y + 0.3f);
  // Once it opens, the same push takes the ball through the gap.
  m_driver.RunUntil([&] { return wall->IsActive(); }, 600);
  ASSERT_TRUE(wall->IsActive());
  PutBall({door.position.x, door.position.y + 1.0f, 0});
  for (int f = 0; f < 40; ++f) {
    Body()->SetVelocity({0, -4});
    m_driver.Run(1);
  }
  EXPECT_LT(Body()->Position().y, door.position.y - 0.3f);
  EXPECT_EQ(m_holes + m_spiked, 0);
}
