/*
 * Blends, sums and repeats tweened values packed as four floats. Floats, vectors and colours are
 * worked component by component, while rotations are unpacked into quaternions, so the kind passed
 * in must match what was packed. IncrementalCycle yields the two ends of a cycle in the form
 * Interpolate takes, and no function keeps state between calls.
 */
#include "engine/Tween/TweenValue.h"

#include <cmath>

namespace Engine::TweenValues {

Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t) {
  float cosom = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  if (cosom < 0) {  // the same rotation the short way round
    cosom = -cosom;
    b = {-b.x, -b.y, -b.z, -b.w};
  }
  float k0, k1;
  if (1.0f - cosom > 1e-5f) {
    const float omega = std::acos(std::fmin(cosom, 1.0f));
    const float sinom = std::sin(omega);
    // An unclamped t carries on past b: with 60 degrees between the quaternions and t = 1.5, k0 is
    // about -0.58 and k1 about 1.15.
    k0 = std::sin((1.0f - t) * omega) / sinom;
    k1 = std::sin(t * omega) / sinom;
  } else {  // nearly the same rotation: a straight line is as good and stays finite
    k0 = 1.0f - t;
    k1 = t;
  }
  Quaternion q{a.x * k0 + b.x * k1, a.y * k0 + b.y * k1, a.z * k0 + b.z * k1, a.w * k0 + b.w * k1};
  const float n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
  if (n > 0) q = {q.x / n, q.y / n, q.z / n, q.w / n};
  return q;
}

TweenValue Interpolate(TweenValueKind kind, const TweenValue& a, const TweenValue& b, float e) {
  // Rotations need the early return too: for a negative dot product the slerp at e = 1 would give
  // -b.
  if (e == 0.0f) return a;
  if (e == 1.0f) return b;
  if (kind == TweenValueKind::Quaternion) {
    return TweenTraits<Quaternion>::Pack(
        SlerpUnclamped(TweenTraits<Quaternion>::Unpack(a), TweenTraits<Quaternion>::Unpack(b), e));
  }
  TweenValue r;
  for (int i = 0; i < 4; ++i) r.v[i] = a.v[i] * (1.0f - e) + b.v[i] * e;
  return r;
}

TweenValue Add(TweenValueKind kind, const TweenValue& a, const TweenValue& b) {
  if (kind == TweenValueKind::Quaternion) {
    return TweenTraits<Quaternion>::Pack(TweenTraits<Quaternion>::Unpack(a) *
                                         TweenTraits<Quaternion>::Unpack(b));
  }
  TweenValue r;
  for (int i = 0; i < 4; ++i) r.v[i] = a.v[i] + b.v[i];
  return r;
}

void IncrementalCycle(TweenValueKind kind, const TweenValue& from, const TweenValue& to, int cycle,
                      TweenValue& cycleFrom, TweenValue& cycleTo) {
  if (cycle <= 0) {
    cycleFrom = from;
    cycleTo = to;
    return;
  }
  if (kind == TweenValueKind::Quaternion) {
    // One cycle turns by delta = to * from^-1; cycle k starts at delta^k * from.
    const Quaternion f = TweenTraits<Quaternion>::Unpack(from);
    const Quaternion delta = TweenTraits<Quaternion>::Unpack(to) * f.Inverse();
    // Extrapolating from identity repeats the turn: a delta of 40 degrees at cycle 3 gives 120.
    const Quaternion start =
        SlerpUnclamped(Quaternion::Identity(), delta, static_cast<float>(cycle)) * f;
    cycleFrom = TweenTraits<Quaternion>::Pack(start);
    cycleTo = TweenTraits<Quaternion>::Pack(delta * start);
    return;
  }
  const float k = static_cast<float>(cycle);
  for (int i = 0; i < 4; ++i) {
    const float change = to.v[i] - from.v[i];
    // From 2 to 5, cycle 2 runs from 8 to 11, so each cycle starts where the one before ended.
    cycleFrom.v[i] = from.v[i] + change * k;
    cycleTo.v[i] = from.v[i] + change * (k + 1.0f);
  }
}

}  // namespace Engine::TweenValues
