/*
 * Checks how frames turn into time for physics steps and for routines. Each frame adds its scaled
 * length to game time, and physics runs as many 0.02 s steps as have accumulated. Routines start
 * on a component and resume by scaled, unscaled or wall clock time, or at a fixed point of a
 * frame. The waiting routines report through an int that the caller owns and that must outlive
 * them.
 */
#include <gtest/gtest.h>

#include "engine/Core/Time.h"
#include "support/ManualWallClock.h"
#include "support/WorldFixture.h"

using namespace Engine;

namespace {
struct StepCounter : Component {
  int fixed = 0;
  float lastFixedDelta = 0;
  void FixedUpdate() override {
    ++fixed;
    lastFixedDelta = Time::DeltaTime();
  }
};

// Stage 1 means started and 2 means the wait is over; the two routines below set only 2.
Routine WaitSeconds(float s, int* stage) {
  *stage = 1;
  co_await Wait::Seconds(s);
  *stage = 2;
}

Routine WaitReal(float s, int* stage) {
  co_await Wait::RealSeconds(s);
  *stage = 2;
}

Routine WaitWall(double s, int* stage) {
  co_await Wait::WallSeconds(s);
  *stage = 2;
}
}  // namespace

TEST_F(WorldTest, TimeScaleZeroStopsScaledTimePhysicsAndGameRoutines) {
  auto* counter = GameObject::Create("c")->AddComponent<StepCounter>();
  int scaled = 0, real = 0;
  counter->StartRoutine(WaitSeconds(0.1f, &scaled));
  counter->StartRoutine(WaitReal(0.1f, &real));
  EXPECT_EQ(scaled, 1);  // a routine runs at once up to its first wait
  // Two frames use 0.04 s of the 0.1 s scaled wait.
  m_driver.Run(2);
  EXPECT_EQ(counter->fixed, 2);
  EXPECT_FLOAT_EQ(counter->lastFixedDelta, 0.02f);
  Time::SetTimeScale(0);
  float gameTime = Time::GameTime();
  // These frames add 0.2 s of unscaled time, enough to end the real wait, and no scaled time.
  m_driver.Run(10);
  EXPECT_EQ(counter->fixed, 2);
  EXPECT_FLOAT_EQ(Time::GameTime(), gameTime);
  EXPECT_FLOAT_EQ(Time::DeltaTime(), 0);
  EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.02f);
  EXPECT_EQ(scaled, 1);
  EXPECT_EQ(real, 2);  // unscaled time goes on
  Time::SetTimeScale(1);
  // Four more frames bring scaled time to 0.12 s, past the wait, and the steps from 2 to 6.
  m_driver.Run(4);
  EXPECT_EQ(scaled, 2);
  EXPECT_EQ(counter->fixed, 6);
}

TEST_F(WorldTest, PhysicsStepsFollowAccumulatedScaledTime) {
  auto* counter = GameObject::Create("c")->AddComponent<StepCounter>();
  // One second in frames of 1/60 s holds 50 steps of 0.02 s, and the second at half speed adds 25.
  // The margin of one allows for rounding in the accumulated time.
  FrameDriver sixty(1.0f / 60.0f);
  sixty.Run(60);
  EXPECT_NEAR(counter->fixed, 50, 1);
  Time::SetTimeScale(0.5f);
  sixty.Run(60);
  EXPECT_NEAR(counter->fixed, 75, 1);
  EXPECT_THROW(Time::SetTimeScale(-1), std::invalid_argument);
}

TEST_F(WorldTest, RoutineWaitsResumeOnTheirFrames) {
  auto& j = m_journal;
  struct Host : Component {
    std::vector<std::string>* j = nullptr;
    bool flag = false;
    void LateUpdate() override { j->push_back("late"); }
  };
  auto* host = GameObject::Create("h")->AddComponent<Host>();
  host->j = &j;
  // The host is a parameter because the coroutine frame copies parameters. A capture would stay in
  // the lambda object, which would then have to outlive the routine.
  auto routine = [](Host* h) -> Routine {
    h->j->push_back("start");
    co_await Wait::NextFrame();
    h->j->push_back("next");
    co_await Wait::EndOfFrame();
    h->j->push_back("end");
    co_await Wait::Until([h] { return h->flag; });
    h->j->push_back("until");
  };
  host->StartRoutine(routine(host));
  EXPECT_EQ(j, std::vector<std::string>{"start"});
  m_driver.Run(1);
  // NextFrame resumes before LateUpdate of the following frame, EndOfFrame after it.
  EXPECT_EQ(j, (std::vector<std::string>{"start", "next", "late", "end"}));
  m_driver.Run(2);
  EXPECT_EQ(j.back(), "late");
  host->flag = true;
  m_driver.Run(1);
  // The condition is tested before LateUpdate, so "until" stands just ahead of the frame's last
  // "late".
  EXPECT_EQ(j[j.size() - 2], "until");
  EXPECT_EQ(World::RoutineCount(), 0u);
}

TEST_F(WorldTest, DeactivatingAnObjectStopsItsRoutines) {
  int stage = 0;
  auto* c = GameObject::Create("c")->AddComponent<StepCounter>();
  c->StartRoutine(WaitSeconds(0.05f, &stage));
  c->gameObject()->SetActive(false);
  c->gameObject()->SetActive(true);
  // Ten frames are 0.2 s, well past the wait, so stage 1 shows that reactivation does not revive
  // the routine.
  m_driver.Run(10);
  EXPECT_EQ(stage, 1);
  c->gameObject()->SetActive(false);
  EXPECT_EQ(c->StartRoutine(WaitSeconds(0.05f, &stage)), 0u);  // refused, with a warning
}

TEST_F(WorldTest, WallClockWaitsIgnoreFrameTimeAndTimeScale) {
  ManualWallClock clock;
  int stage = 0;
  auto* c = GameObject::Create("c")->AddComponent<StepCounter>();
  c->StartRoutine(WaitWall(2.0, &stage));
  // Ten seconds of frames, headless and at once: the wall clock did not move.
  m_driver.RunSeconds(10.0f);
  EXPECT_EQ(stage, 0);
  // Just short of the two seconds; the later 0.01 completes them.
  clock.Advance(1.99);
  m_driver.Run(1);
  EXPECT_EQ(stage, 0);
  Time::SetTimeScale(0);  // the pause does not hold a wait on the world outside
  clock.Advance(0.01);
  m_driver.Run(1);
  EXPECT_EQ(stage, 2);
  Time::SetTimeScale(1);
}
