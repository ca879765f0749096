#pragma once
// The easing curves of the tween engine: Robert Penner's standard set. Each maps
// the share of a tween's duration that has passed (0..1) to the share of the way
// from the start value to the end value. The end points are exact (0 -> 0,
// 1 -> 1); in between the back, elastic and bounce curves may leave 0..1.

namespace Engine {

enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InElastic,
  OutElastic,
  InOutElastic,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
};

// How far the back curves overshoot by default (about 10 %).
inline constexpr float kDefaultOvershoot = 1.70158f;

// Number of curves above, for tables that walk all of them.
inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

// The curve's value at t (clamped to 0..1). `overshoot` is used by the back curves
// only: 0 gives a plain cubic, larger values pull further past the ends.
float Evaluate(Ease ease, float t, float overshoot = kDefaultOvershoot);

// "OutBack" for Ease::OutBack, as written above.
const char* EaseName(Ease ease);

}  // namespace Engine
