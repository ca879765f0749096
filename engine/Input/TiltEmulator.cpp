#include "engine/Input/TiltEmulator.h"

#include <cmath>

namespace Engine {

void TiltEmulator::BeginMouseDrag(Vector2 position) {
  m_dragging = true;
  m_dragStart = m_dragNow = position;
}

void TiltEmulator::MoveMouseDrag(Vector2 position) {
  if (m_dragging) m_dragNow = position;
}

void TiltEmulator::EndMouseDrag() {
  m_dragging = false;
}

Vector2 TiltEmulator::Target() const {
  Vector2 want = m_keys.Normalized() * kMaxTilt;
  // The dead zone keeps a resting stick from creeping; beyond it the travel is
  // rescaled so that the tilt still starts from zero.
  float s = m_stick.Magnitude();
  if (s > kStickDeadZone) {
    float t = std::min(1.0f, (s - kStickDeadZone) / (1 - kStickDeadZone));
    want += m_stick * (t / s) * kMaxTilt;
  }
  if (m_dragging) {
    Vector2 d = (m_dragNow - m_dragStart) / kMouseFullTiltPixels;
    want += Vector2::ClampMagnitude(d, 1.0f) * kMaxTilt;
  }
  return Vector2::ClampMagnitude(want, kMaxTilt);
}

void TiltEmulator::Step(float dt) {
  if (!(dt > 0)) return;
  Vector2 target = Target();
  Vector2 d = target - m_tilt;
  float step = kRampPerSecond * dt;
  float m = d.Magnitude();
  m_tilt = m <= step ? target : m_tilt + d * (step / m);
}

Vector3 TiltEmulator::Acceleration() const {
  float z = std::sqrt(std::max(0.0f, 1 - m_tilt.SqrMagnitude()));
  return {m_tilt.x, m_tilt.y, -z};
}

void TiltEmulator::Reset() {
  *this = TiltEmulator();
}

}  // namespace Engine
