/*
 * Runs the ticker, clock and timer components frame by frame and checks when their callbacks fire
 * and when they leave their host object. Each one is added through Timers and removes itself when
 * done. Time comes only from the frame drivers, so results do not depend on the machine's speed.
 */
#include <gtest/gtest.h>

#include "engine/Core/Time.h"
#include "screenflow/Utility/Timers/TickerObject.h"
#include "support/LogCapture.h"
#include "support/WorldFixture.h"

using namespace Engine;
using namespace Core::Utility;

TEST_F(WorldTest, TickerActsOnItsFirstFrameThenEveryDelayUntilItsTimeToLive) {
  GameObject* host = GameObject::Create("host");
  std::vector<long long> frames;
  Timers::CreateTicker(host, 1.0f, 0.5f, [&] { frames.push_back(Time::FrameCount()); });
  LogCapture log;
  // The length of a frame is chosen here: at 0.1 s, the 0.5 s delay spans five frames.
  FrameDriver tenth(0.1f);
  tenth.Run(1);
  EXPECT_EQ(frames, std::vector<long long>{1});  // not after 0.5 s
  tenth.Run(20);
  // Acts at 0, 0.5 and 1.0 s of accumulated time, then goes past its 1 s life.
  EXPECT_EQ(frames.size(), 3u);
  EXPECT_EQ(log.Count("Timer Finished!"), 1);
  EXPECT_EQ(host->GetComponent<TickerObject>(), nullptr);
}

TEST_F(WorldTest, ConditionTickerEndsOnItsFirstStepWhenFalseAndRepeatsTheEndStepUntilRemoved) {
  GameObject* host = GameObject::Create("host");
  int actions = 0, ends = 0;
  Timers::CreateFixedTickerCondition(
      host, [] { return false; }, [&] { ++actions; }, [&] { ++ends; }, "dale");
  // 0.06 s in one frame: three physics steps before the removal takes effect.
  FrameDriver(0.06f).Run(1);
  EXPECT_EQ(actions, 0);
  // The end callback runs once per physics step until the component is gone, so it has to bear
  // being repeated.
  EXPECT_EQ(ends, 3);
  EXPECT_EQ(host->GetComponent<FixedTickerObjectCondition>(), nullptr);
}

TEST_F(WorldTest, ConditionTickerSeesAChangeMadeDuringAPauseOnlyAfterResuming) {
  GameObject* host = GameObject::Create("host");
  bool holds = true;
  int actions = 0, ends = 0;
  Timers::CreateFixedTickerCondition(
      host, [&] { return holds; }, [&] { ++actions; }, [&] { ++ends; }, "wait");
  m_driver.Run(2);
  EXPECT_EQ(actions, 2);
  Time::SetTimeScale(0);
  // With the time scale at 0 no physics step runs, so the condition is not looked at and the
  // change goes unnoticed until time resumes.
  holds = false;
  m_driver.Run(5);
  EXPECT_EQ(ends, 0);
  Time::SetTimeScale(1);
  m_driver.Run(1);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(actions, 2);
}

TEST_F(WorldTest, ClockCallsStartThenEndAfterItsDurationOfGameTime) {
  GameObject* host = GameObject::Create("host");
  int started = 0, ended = 0;
  Timers::CreateClock(
      host, 0.1f, [&] { ++started; }, [&] { ++ended; });
  m_driver.Run(1);
  EXPECT_EQ(started, 1);
  Time::SetTimeScale(0);
  // Twenty frames would far exceed the 0.1 s duration, but none of them adds game time.
  m_driver.Run(20);
  EXPECT_EQ(ended, 0);
  Time::SetTimeScale(1);
  m_driver.Run(6);
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(host->GetComponent<ClockObject>(), nullptr);
}

TEST_F(WorldTest, TimerCountsGameTimeUntilFinished) {
  GameObject* host = GameObject::Create("host");
  m_driver.Run(3);
  TimerObject* timer = Timers::CreateTimer(host);
  m_driver.Run(10);
  // Frames last 0.02 s. Three pass before the timer exists and it starts in the fourth, at 4 x
  // 0.02 = 0.08.
  EXPECT_NEAR(timer->startedTime(), 0.08f, 1e-5);
  EXPECT_NEAR(timer->runningTime(), 0.2f, 1e-5);  // its first frame starts it and counts
  // The component is still there after this call; the next frame removes it.
  timer->FinishTimer();
  m_driver.Run(1);
  EXPECT_EQ(host->GetComponent<TimerObject>(), nullptr);
}
