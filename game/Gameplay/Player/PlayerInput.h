#pragma once
// Turns the accelerometer's tilt into a direction and publishes it every frame.
// (The component has no namespace of its own in the game's design.)

#include "engine/Core/CallbackList.h"
#include "engine/Core/Component.h"
#include "engine/Math/Math.h"

class PlayerInput : public Engine::Component {
  JUROS_COMPONENT(PlayerInput)
 public:
  float MinimumMagnitudeAccelerometer() const { return minimumMagnitudeAccelerometer; }
  void SetMinimumMagnitudeAccelerometer(float v) { minimumMagnitudeAccelerometer = v; }
  float AccelerometerSensibility() const { return accelerometerSensibility; }
  void SetAccelerometerSensibility(float v) { accelerometerSensibility = v; }

  // The direction sent for a raw reading (x, y): the scaled tilt, or zero inside
  // the dead zone.
  Engine::Vector2 DirectionFor(Engine::Vector2 reading) const;

  float minimumMagnitudeAccelerometer = 0.025f;
  float accelerometerSensibility = 1.0f;
  bool debug = false;
  Engine::Vector2 accelerometerDirection;
  Engine::CallbackList<void(Engine::Vector2)> SendInputDirection;

  void Update() override;

 private:
  bool m_accelerometerEnabled = false;
  bool m_accelerometerDebugConected = false;
  bool m_accelerometerDebugNotConected = false;
};
