#pragma once
// The tween engine stores every tweened value as up to four floats, so that one
// pooled slot serves floats, vectors, colours and rotations alike. The traits
// below pack and unpack each supported type; everything else is a compile error.

#include <array>
#include <cstdint>

#include "engine/Math/Math.h"

namespace Engine {

enum class TweenValueKind : std::uint8_t { None, Float, Vector2, Vector3, Color, Quaternion };

struct TweenValue {
  std::array<float, 4> v{};
};

template <class T>
struct TweenTraits {
  static constexpr bool kSupported = false;
};

template <>
struct TweenTraits<float> {
  static constexpr bool kSupported = true;
  static constexpr TweenValueKind kKind = TweenValueKind::Float;
  static TweenValue Pack(float x) { return {{x, 0, 0, 0}}; }
  static float Unpack(const TweenValue& p) { return p.v[0]; }
};

template <>
struct TweenTraits<Vector2> {
  static constexpr bool kSupported = true;
  static constexpr TweenValueKind kKind = TweenValueKind::Vector2;
  static TweenValue Pack(Vector2 x) { return {{x.x, x.y, 0, 0}}; }
  static Vector2 Unpack(const TweenValue& p) { return {p.v[0], p.v[1]}; }
};

template <>
struct TweenTraits<Vector3> {
  static constexpr bool kSupported = true;
  static constexpr TweenValueKind kKind = TweenValueKind::Vector3;
  static TweenValue Pack(Vector3 x) { return {{x.x, x.y, x.z, 0}}; }
  static Vector3 Unpack(const TweenValue& p) { return {p.v[0], p.v[1], p.v[2]}; }
};

template <>
struct TweenTraits<Color> {
  static constexpr bool kSupported = true;
  static constexpr TweenValueKind kKind = TweenValueKind::Color;
  static TweenValue Pack(Color x) { return {{x.r, x.g, x.b, x.a}}; }
  static Color Unpack(const TweenValue& p) { return {p.v[0], p.v[1], p.v[2], p.v[3]}; }
};

template <>
struct TweenTraits<Quaternion> {
  static constexpr bool kSupported = true;
  static constexpr TweenValueKind kKind = TweenValueKind::Quaternion;
  static TweenValue Pack(Quaternion x) { return {{x.x, x.y, x.z, x.w}}; }
  static Quaternion Unpack(const TweenValue& p) { return {p.v[0], p.v[1], p.v[2], p.v[3]}; }
};

namespace TweenValues {

// The value a share `e` of the way from `a` to `b`; `e` may leave 0..1 (back and
// elastic curves) and the result then lies past the ends. e = 0 gives exactly a,
// e = 1 exactly b. Rotations follow the shorter arc.
TweenValue Interpolate(TweenValueKind kind, const TweenValue& a, const TweenValue& b, float e);

// a "plus" b: the sum for vectors and colours, b applied after a for rotations.
TweenValue Add(TweenValueKind kind, const TweenValue& a, const TweenValue& b);

// The start and end of cycle `cycle` (0 = the first) of an incremental loop that
// goes from `from` to `to` in its first cycle.
void IncrementalCycle(TweenValueKind kind, const TweenValue& from, const TweenValue& to, int cycle,
                      TweenValue& cycleFrom, TweenValue& cycleTo);

// Spherical interpolation that does not clamp t, so it can overshoot along the arc.
Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);

}  // namespace TweenValues
}  // namespace Engine
