// How the ball answers the keyboard and a sensor, on the shipped player
// template in a real level: the keys' emulated tilt sets the ball off at full
// push and stops it within about a cell; a sensor's reading is sent unchanged.

#include <gtest/gtest.h>

#include "support/HeadlessGame.h"

#include <cmath>
#include <iostream>

#include "engine/Core/FrameDriver.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"
#include "engine/Input/Input.h"
#include "engine/Physics/Rigidbody2D.h"
#include "game/Boot/GameBoot.h"
#include "game/Gameplay/Player/PlayerInput.h"
#include "game/Gameplay/Player/PlayerMover.h"
#include "game/Managers/LevelManager.h"

using namespace Engine;

namespace {

class ControlPlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_game = std::make_unique<HeadlessGame>(
        JUROS_CONTENT_DIR, ::testing::UnitTest::GetInstance()->current_test_info()->name(), 5, 640,
        360);
    ASSERT_TRUE(Boot::LoadContent());
    m_game->Draw(false);
    Boot::StartLevel(0);
    m_frames.Run(5);
    auto* manager = World::FindObjectOfType<Managers::LevelManager>();
    ASSERT_TRUE(manager && manager->PlayerObject());
    m_ball = manager->PlayerObject();
    m_body = m_ball->GetComponent<Rigidbody2D>();
    // Far from the maze: nothing to hit.
    m_body->SetPosition({200, 0});
    m_body->SetVelocity({});
  }
  void TearDown() override { m_game.reset(); }

  std::unique_ptr<HeadlessGame> m_game;
  FrameDriver m_frames{1.0f / 60};
  GameObject* m_ball = nullptr;
  Rigidbody2D* m_body = nullptr;
};

}  // namespace

TEST_F(ControlPlayTest, KeysSetTheBallOffAtOnceAndStopItWithinACell) {
  // A board is 18 cells from wall to wall.
  constexpr float kBoard = 18;
  const float start = m_body->Position().x;
  Input::InjectKeyDown(KeyCode::RightArrow);
  float halfSecond = 0, crossed = -1;
  for (int frame = 1; frame <= 600 && crossed < 0; ++frame) {
    m_frames.Run(1);
    float moved = m_body->Position().x - start;
    if (frame == 30) halfSecond = moved;
    if (moved >= kBoard) crossed = static_cast<float>(frame) / 60;
  }
  const float topSpeed = m_body->Velocity().x;
  Input::InjectKeyUp(KeyCode::RightArrow);
  const float released = m_body->Position().x;
  int stopFrames = 0;
  while (stopFrames < 600 && std::abs(m_body->Velocity().x) > 0.05f) {
    m_frames.Run(1);
    ++stopFrames;
  }
  const float stop = m_body->Position().x - released;
  std::cout << "keyboard: " << halfSecond << " cells in 0.5 s, board crossed in " << crossed
            << " s, top speed " << topSpeed << " cells/s, stop in " << stop << " cells and "
            << stopFrames / 60.0f << " s\n";
  EXPECT_GT(halfSecond, 1.0f);  // a cell in the first half second
  ASSERT_GT(crossed, 0);
  EXPECT_LT(crossed, 4.0f);  // a 5-second day is enough to cross the board
  EXPECT_GT(stop, 0.1f);     // it slows down, it does not jump to a halt
  EXPECT_LT(stop, 1.2f);
  EXPECT_LT(stopFrames, 60);
  // Let go, it stays where it stopped.
  const float rest = m_body->Position().x;
  m_frames.Run(60);
  EXPECT_NEAR(m_body->Position().x, rest, 0.05f);
}

TEST_F(ControlPlayTest, ASensorsReadingIsSentAsItIs) {
  auto* input = m_ball->GetComponent<PlayerInput>();
  auto* mover = m_ball->GetComponent<Gameplay::Player::PlayerMover>();
  ASSERT_TRUE(input && mover);
  // A simulated accelerometer stands for a phone's: its tilt is the push,
  // whatever the ball's speed, and a level phone sends nothing.
  for (Vector2 tilt : {Vector2{0.3f, -0.2f}, Vector2{0.01f, 0.01f}}) {
    Input::SetSimulatedAcceleration({tilt.x, tilt.y, -0.9f});
    m_frames.Run(30);
    Vector2 sent = mover->CurrentDirection();
    Vector2 expected = input->DirectionFor(tilt);
    EXPECT_FLOAT_EQ(sent.x, expected.x);
    EXPECT_FLOAT_EQ(sent.y, expected.y);
  }
  Input::ClearSimulatedAcceleration();
}
