#pragma once
// Turns the accelerometer's tilt into a direction and publishes it every frame.
// (The component has no namespace of its own in the game's design.)

#include "engine/Core/CallbackList.h"
#include "engine/Core/Component.h"
#include "engine/Math/Math.h"
#include "engine/Physics/Rigidbody2D.h"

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

  // A tilt along the screen's axes as a direction in the world seen by a
  // camera turned `turnDegrees` counter-clockwise (the tilt itself when 0): a
  // phone tipped towards a side of the screen rolls the ball to that side.
  static Engine::Vector2 OnTheView(Engine::Vector2 tilt, float turnDegrees);

  // Keys, a stick or a drag (the emulated tilt of a machine without a sensor)
  // ask for a speed rather than a slope: their tilt, as a share of the
  // emulator's full tilt, is a share of kSteerSpeed, and the direction sent
  // pushes the ball's velocity towards it, at most kSteerPush long. So the
  // ball sets off at full push and, let go, is pushed back until it stops,
  // instead of rolling on as on a tilted phone. A sensor's reading is sent as
  // it is (DirectionFor).
  static constexpr float kSteerSpeed = 6.0f;  // world units per second, the ball's cap
  static constexpr float kSteerGain = 1.5f;   // push per unit per second of speed missing
  static constexpr float kSteerPush = 2.0f;   // twice a phone held upright
  static Engine::Vector2 SteerFor(Engine::Vector2 reading, Engine::Vector2 velocity);

  float minimumMagnitudeAccelerometer = 0.025f;
  float accelerometerSensibility = 1.0f;
  bool debug = false;
  Engine::Vector2 accelerometerDirection;
  Engine::CallbackList<void(Engine::Vector2)> SendInputDirection;

  void Awake() override;
  void Update() override;

 private:
  bool m_accelerometerEnabled = false;
  bool m_accelerometerDebugConected = false;
  bool m_accelerometerDebugNotConected = false;
  Engine::Rigidbody2D* m_body = nullptr;
};
