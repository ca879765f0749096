#pragma once
// The device gyroscope. A phone's gyroscope sensor reports turn rates; the
// attitude (the device's orientation) is their integral, nudged towards the
// accelerometer's idea of "down" so that it does not drift in tilt. Where there
// is no gyroscope the attitude stays the identity. Tests and scripted play set
// the attitude directly through Input::SetSimulatedAttitude.

#include "engine/Math/Math.h"

namespace Engine {

class Gyroscope {
 public:
  bool Enabled() const { return m_enabled; }
  // An application enables the gyroscope before reading it, as on a phone.
  void SetEnabled(bool enabled) { m_enabled = enabled; }
  // Identity while disabled or without a gyroscope.
  Quaternion Attitude() const { return m_enabled ? m_attitude : Quaternion::Identity(); }
  // Radians per second about the device's x, y and z axes.
  Vector3 RotationRate() const { return m_enabled ? m_rate : Vector3{}; }

  // Integrates `rate` over `dt` seconds; `gravity` (the accelerometer reading in
  // g, zero when unknown) corrects the tilt slowly.
  void Integrate(Vector3 rate, float dt, Vector3 gravity);
  void SetAttitude(Quaternion attitude) { m_attitude = attitude; }
  void Reset();

 private:
  bool m_enabled = false;
  Quaternion m_attitude;
  Vector3 m_rate;
};

}  // namespace Engine
