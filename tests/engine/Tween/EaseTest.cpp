#include "engine/Tween/Ease.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

using Engine::Ease;
using Engine::EaseName;
using Engine::Evaluate;

namespace {

std::vector<Ease> AllEases() {
  std::vector<Ease> all;
  for (int i = 0; i < Engine::kEaseCount; ++i) all.push_back(static_cast<Ease>(i));
  return all;
}

struct Extremes {
  float min = std::numeric_limits<float>::max();
  float max = std::numeric_limits<float>::lowest();
};

Extremes Sample(Ease ease, float overshoot = Engine::kDefaultOvershoot) {
  Extremes x;
  for (int i = 0; i <= 1000; ++i) {
    const float v = Evaluate(ease, i / 1000.0f, overshoot);
    x.min = std::min(x.min, v);
    x.max = std::max(x.max, v);
  }
  return x;
}

class EveryEase : public ::testing::TestWithParam<Ease> {};

TEST_P(EveryEase, LandsExactlyOnBothEnds) {
  const Ease e = GetParam();
  EXPECT_EQ(Evaluate(e, 0.0f), 0.0f);
  EXPECT_EQ(Evaluate(e, 1.0f), 1.0f);
  // Outside 0..1 the curve is clamped to its ends; NaN counts as the start.
  EXPECT_EQ(Evaluate(e, -0.5f), 0.0f);
  EXPECT_EQ(Evaluate(e, 1.5f), 1.0f);
  EXPECT_EQ(Evaluate(e, std::numeric_limits<float>::quiet_NaN()), 0.0f);
}

TEST_P(EveryEase, IsContinuousNearTheEnds) {
  // A curve that jumps at an end (a formula that only approaches it) shows as a
  // visible pop on the first or last frame.
  const Ease e = GetParam();
  EXPECT_NEAR(Evaluate(e, 1e-5f), 0.0f, 0.01f) << EaseName(e);
  EXPECT_NEAR(Evaluate(e, 1.0f - 1e-5f), 1.0f, 0.01f) << EaseName(e);
}

TEST_P(EveryEase, HasAName) {
  const std::string name = EaseName(GetParam());
  EXPECT_NE(name, "Unknown");
}

INSTANTIATE_TEST_SUITE_P(All, EveryEase, ::testing::ValuesIn(AllEases()),
                         [](const auto& info) { return std::string(EaseName(info.param)); });

TEST(Ease, NamesAreDistinct) {
  std::set<std::string> names;
  for (Ease e : AllEases()) names.insert(EaseName(e));
  EXPECT_EQ(names.size(), static_cast<std::size_t>(Engine::kEaseCount));
}

struct Family {
  Ease in, out, inOut;
};

const Family kFamilies[] = {
    {Ease::InSine, Ease::OutSine, Ease::InOutSine},
    {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad},
    {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic},
    {Ease::InQuart, Ease::OutQuart, Ease::InOutQuart},
    {Ease::InQuint, Ease::OutQuint, Ease::InOutQuint},
    {Ease::InExpo, Ease::OutExpo, Ease::InOutExpo},
    {Ease::InCirc, Ease::OutCirc, Ease::InOutCirc},
    {Ease::InElastic, Ease::OutElastic, Ease::InOutElastic},
    {Ease::InBack, Ease::OutBack, Ease::InOutBack},
    {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce},
};

TEST(Ease, OutIsInPlayedBackwards) {
  for (const Family& f : kFamilies) {
    for (int i = 1; i < 20; ++i) {
      const float t = i / 20.0f;
      EXPECT_NEAR(Evaluate(f.out, t), 1.0f - Evaluate(f.in, 1.0f - t), 2e-5f)
          << EaseName(f.out) << " at " << t;
    }
  }
}

TEST(Ease, InOutIsInThenOutAtHalfScale) {
  for (const Family& f : kFamilies) {
    if (f.in == Ease::InElastic) continue;  // the in-out elastic has its own period
    // The in-out back curve pulls each half as far as a single back curve does.
    const float s =
        f.in == Ease::InBack ? Engine::kDefaultOvershoot * 1.525f : Engine::kDefaultOvershoot;
    for (int i = 1; i < 10; ++i) {
      const float t = i / 20.0f;  // first half
      EXPECT_NEAR(Evaluate(f.inOut, t), Evaluate(f.in, 2 * t, s) / 2, 2e-5f)
          << EaseName(f.inOut) << " at " << t;
      EXPECT_NEAR(Evaluate(f.inOut, 1 - t), 1 - Evaluate(f.in, 2 * t, s) / 2, 2e-5f)
          << EaseName(f.inOut) << " at " << 1 - t;
    }
    EXPECT_NEAR(Evaluate(f.inOut, 0.5f), 0.5f, 1e-6f) << EaseName(f.inOut);
  }
}

TEST(Ease, KnownValuesOfTheCurves) {
  struct Case {
    Ease ease;
    float t;
    float expected;
  };
  const Case cases[] = {
      {Ease::Linear, 0.3f, 0.3f},
      {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InCubic, 0.5f, 0.125f},
      {Ease::InQuart, 0.5f, 0.0625f},
      {Ease::InQuint, 0.5f, 0.03125f},
      {Ease::OutQuint, 0.5f, 0.96875f},
      {Ease::InSine, 0.5f, 1.0f - std::sqrt(0.5f)},
      {Ease::OutSine, 1.0f / 3.0f, 0.5f},
      {Ease::InExpo, 0.5f, 1.0f / 32.0f},
      {Ease::InCirc, 0.5f, 1.0f - std::sqrt(0.75f)},
      {Ease::OutBounce, 1.0f / 2.75f, 1.0f},  // the ball's first landing
      {Ease::OutBounce, 0.5f, 0.765625f},
      {Ease::InBack, 0.5f, (Engine::kDefaultOvershoot + 1) / 8 - Engine::kDefaultOvershoot / 4},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f) << EaseName(c.ease) << " at " << c.t;
  }
}

TEST(Ease, PlainCurvesNeverGoBack) {
  const Ease monotonic[] = {Ease::Linear,     Ease::InSine,     Ease::OutSine,   Ease::InOutSine,
                            Ease::InQuad,     Ease::OutQuad,    Ease::InOutQuad, Ease::InCubic,
                            Ease::OutCubic,   Ease::InOutCubic, Ease::InQuart,   Ease::OutQuart,
                            Ease::InOutQuart, Ease::InQuint,    Ease::OutQuint,  Ease::InOutQuint,
                            Ease::InExpo,     Ease::OutExpo,    Ease::InOutExpo, Ease::InCirc,
                            Ease::OutCirc,    Ease::InOutCirc};
  for (Ease e : monotonic) {
    float last = 0;
    for (int i = 1; i <= 500; ++i) {
      const float v = Evaluate(e, i / 500.0f);
      ASSERT_GE(v, last - 1e-6f) << EaseName(e) << " at " << i / 500.0f;
      last = v;
    }
    const Extremes x = Sample(e);
    EXPECT_GE(x.min, 0.0f) << EaseName(e);
    EXPECT_LE(x.max, 1.0f) << EaseName(e);
  }
}

TEST(Ease, BackCurvesOvershoot) {
  // The standard overshoot of 1.70158 goes about 10 % past the end.
  const Extremes out = Sample(Ease::OutBack);
  EXPECT_GT(out.max, 1.09f);
  EXPECT_LT(out.max, 1.11f);
  const Extremes in = Sample(Ease::InBack);
  EXPECT_LT(in.min, -0.09f);
  EXPECT_GT(in.min, -0.11f);
  const Extremes inOut = Sample(Ease::InOutBack);
  EXPECT_LT(inOut.min, -0.05f);
  EXPECT_GT(inOut.max, 1.05f);
}

TEST(Ease, OvershootControlsHowFarBackCurvesGo) {
  // No overshoot: a plain cubic that stays inside 0..1.
  EXPECT_LE(Sample(Ease::OutBack, 0.0f).max, 1.0f);
  EXPECT_GE(Sample(Ease::InBack, 0.0f).min, 0.0f);
  // The spike traps use 2.5 out and 3 in: further than the default.
  EXPECT_GT(Sample(Ease::OutBack, 2.5f).max, Sample(Ease::OutBack).max);
  EXPECT_LT(Sample(Ease::InBack, 3.0f).min, Sample(Ease::InBack).min);
  // The other curves ignore it.
  EXPECT_EQ(Evaluate(Ease::OutQuad, 0.4f, 5.0f), Evaluate(Ease::OutQuad, 0.4f));
}

TEST(Ease, ElasticCurvesSwingPastTheEnds) {
  EXPECT_GT(Sample(Ease::OutElastic).max, 1.0f);
  EXPECT_LT(Sample(Ease::InElastic).min, 0.0f);
  const Extremes inOut = Sample(Ease::InOutElastic);
  EXPECT_LT(inOut.min, 0.0f);
  EXPECT_GT(inOut.max, 1.0f);
}

TEST(Ease, BounceCurvesStayInside) {
  for (Ease e : {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce}) {
    const Extremes x = Sample(e);
    EXPECT_GE(x.min, 0.0f) << EaseName(e);
    EXPECT_LE(x.max, 1.0f + 1e-6f) << EaseName(e);
  }
}

}  // namespace
