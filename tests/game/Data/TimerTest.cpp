// The stopwatch of contracts and hazards follows the scaled game clock.

#include <gtest/gtest.h>

#include "engine/Core/Time.h"
#include "game/Data/Timer.h"
#include "support/WorldFixture.h"

namespace {

class TimerTest : public WorldTest {};

TEST_F(TimerTest, StandsStillWhileTheTimeScaleIsZeroAndRestartsOnReset) {
  Engine::FrameDriver driver(0.25f);
  driver.Run(2);
  Data::Timer timer;
  EXPECT_FLOAT_EQ(timer.ElapsedTime(), 0.0f);
  driver.Run(4);
  EXPECT_FLOAT_EQ(timer.ElapsedTime(), 1.0f);

  Engine::Time::SetTimeScale(0);
  driver.Run(8);
  EXPECT_FLOAT_EQ(timer.ElapsedTime(), 1.0f);

  Engine::Time::SetTimeScale(0.5f);
  driver.Run(2);
  EXPECT_FLOAT_EQ(timer.ElapsedTime(), 1.25f);
  timer.Reset();
  EXPECT_FLOAT_EQ(timer.ElapsedTime(), 0.0f);
  Engine::Time::SetTimeScale(1);
  driver.Run(1);
  EXPECT_FLOAT_EQ(timer.ElapsedTime(), 0.25f);
}

}  // namespace
