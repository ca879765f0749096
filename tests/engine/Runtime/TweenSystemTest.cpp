/*
 * Checks that a time scale of zero halts an ordinary tween while one given SetUpdate(true) keeps
 * moving.
 */
#include <gtest/gtest.h>

#include "engine/Core/Time.h"
#include "engine/Runtime/TweenSystem.h"
#include "engine/Tween/Tweens.h"
#include "support/WorldFixture.h"

using namespace Engine;

TEST_F(WorldTest, TimeScaleZeroFreezesScaledTweensWhileUnscaledOnesGoOn) {
  TweenSystem::Install();
  float scaled = 0, unscaled = 0;
  Tweens::To([&] { return scaled; }, [&](float v) { scaled = v; }, 1.0f, 1.0f)
      .SetEase(Ease::Linear);
  Tweens::To([&] { return unscaled; }, [&](float v) { unscaled = v; }, 1.0f, 1.0f)
      .SetEase(Ease::Linear)
      .SetUpdate(true);
  m_driver.Run(10);  // 0.2 s
  EXPECT_NEAR(scaled, 0.2f, 1e-4);
  EXPECT_NEAR(unscaled, 0.2f, 1e-4);
  Time::SetTimeScale(0);
  m_driver.Run(20);
  // Twenty frames of 0.02 s add 0.4 s, to the unscaled tween only.
  EXPECT_NEAR(scaled, 0.2f, 1e-4);
  EXPECT_NEAR(unscaled, 0.6f, 1e-4);
  Time::SetTimeScale(1);
  // One more second carries both past their end, where they stop at 1.
  m_driver.Run(50);
  EXPECT_FLOAT_EQ(scaled, 1.0f);
  EXPECT_FLOAT_EQ(unscaled, 1.0f);
}
