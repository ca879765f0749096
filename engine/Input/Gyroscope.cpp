#include "engine/Input/Gyroscope.h"

#include <cmath>

namespace Engine {

namespace {
// Share of the accelerometer's tilt blended in per second: small enough that
// shaking the device does not jerk the view, large enough to cancel drift.
constexpr float kGravityCorrectionPerSecond = 0.5f;

Quaternion Normalized(Quaternion q) {
  float n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
  if (n < 1e-8f) return Quaternion::Identity();
  return {q.x / n, q.y / n, q.z / n, q.w / n};
}

// The smallest rotation that turns unit vector `from` into unit vector `to`.
Quaternion FromTo(Vector3 from, Vector3 to) {
  float d = Vector3::Dot(from, to);
  Vector3 c = Vector3::Cross(from, to);
  if (d < -0.9999f)
    return Quaternion::AngleAxis(180,
                                 std::fabs(from.x) < 0.9f ? Vector3{1, 0, 0} : Vector3{0, 1, 0});
  return Normalized({c.x, c.y, c.z, 1 + d});
}
}  // namespace

void Gyroscope::Integrate(Vector3 rate, float dt, Vector3 gravity) {
  m_rate = rate;
  if (!(dt > 0)) return;
  float angle = rate.Magnitude() * dt;
  if (angle > 1e-9f) {
    Vector3 axis = rate / rate.Magnitude();
    float s = std::sin(angle / 2);
    Quaternion delta{axis.x * s, axis.y * s, axis.z * s, std::cos(angle / 2)};
    m_attitude = Normalized(m_attitude * delta);
  }
  float g = gravity.Magnitude();
  if (g > 0.5f && g < 1.5f) {
    // Where the attitude says "down" is, against where the accelerometer feels it.
    Vector3 measured = m_attitude * (gravity / g);
    Quaternion correction = FromTo(measured, {0, 0, -1});
    float t = std::min(1.0f, kGravityCorrectionPerSecond * dt);
    m_attitude = Normalized(Quaternion::Slerp(Quaternion::Identity(), correction, t) * m_attitude);
  }
}

void Gyroscope::Reset() {
  m_enabled = false;
  m_attitude = Quaternion::Identity();
  m_rate = {};
}

}  // namespace Engine
