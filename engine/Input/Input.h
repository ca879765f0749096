#pragma once
// Device input as the game reads it: keyboard keys held, pressed and released
// this frame, the mouse and touches, the accelerometer (in g, like a phone:
// flat on a table it reads (0, 0, -1)) and the gyroscope.
//
// Everything arrives through one queue: the input system polls SDL at the start
// of each frame and queues what it gets, and the Inject functions queue the same
// kind of events for tests, the headless bot and scripted play. The queue is
// handled at the start of the next frame, so injected input is seen exactly as
// real input would be: GetKeyDown is true for one frame, the UI receives the
// pointer events of the frame, and so on.
//
// The accelerometer reading comes from, in this order: a simulated reading
// (SetSimulatedAcceleration), the device's accelerometer sensor, or the tilt
// emulation (arrow keys/WASD, a game controller's left stick, a right-button
// mouse drag) that desktops use. The game reads all three through
// Acceleration().

#include <string_view>
#include <vector>

#include "engine/Input/Gyroscope.h"
#include "engine/Input/KeyCode.h"
#include "engine/Input/KeyboardInput.h"
#include "engine/Input/PointerInput.h"
#include "engine/Math/Math.h"

namespace Engine {

class Input {
 public:
  // ---- keyboard ----
  // Held now / went down this frame / went up this frame. All false while the
  // keyboard is disabled for the game (a text field is being typed in).
  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  static bool KeyboardEnabled();
  static void SetKeyboardEnabled(bool enabled);

  // ---- pointer ----
  // Screen pixels from the bottom-left corner, y up.
  static Vector2 MousePosition();
  // Button 0 is the left button (the mouse pointer), 1 the right, 2 the middle.
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static int TouchCount();

  // What happened this frame, in order (the UI event system reads these).
  static const std::vector<PointerInput>& PointerEvents();
  static const std::vector<KeyboardInput>& KeyboardEvents();

  // ---- motion ----
  static Vector3 Acceleration();
  // A reading exists: simulated, from a sensor, or emulated.
  static bool AccelerometerAvailable();
  // The device has a real accelerometer.
  static bool HasAccelerometerSensor();
  static bool GyroscopeAvailable();
  static Gyroscope& Gyro();
  // Desktop tilt emulation (on by default). Off, a machine without an
  // accelerometer has none.
  static void SetTiltEmulation(bool enabled);
  static bool TiltEmulation();
  // Whether Acceleration() comes from the tilt emulation now (no simulated
  // reading and no sensor): a reading asked for by keys, a stick or a drag.
  static bool AccelerationEmulated();

  // ---- injection (tests, headless bot, scripted play) ----
  // A simulated accelerometer: from now on Acceleration() reads `g` and an
  // accelerometer is available, until cleared.
  static void SetSimulatedAcceleration(Vector3 g);
  static void ClearSimulatedAcceleration();
  static void SetSimulatedAttitude(Quaternion attitude);
  static void ClearSimulatedAttitude();

  static void InjectPointerDown(Vector2 screen, int pointerId = kMousePointerId);
  static void InjectPointerMove(Vector2 screen, int pointerId = kMousePointerId);
  static void InjectPointerUp(Vector2 screen, int pointerId = kMousePointerId);
  static void InjectScroll(Vector2 screen, Vector2 wheelSteps);
  // Down, moves in `steps` equal parts, up: a drag within one frame.
  static void InjectDrag(Vector2 from, Vector2 to, int steps = 4, int pointerId = kMousePointerId);
  // Right mouse button: drags of it tilt the emulated device.
  static void InjectRightButtonDown(Vector2 screen);
  static void InjectRightButtonUp(Vector2 screen);
  static void InjectMouseMove(Vector2 screen);
  static void InjectKeyDown(KeyCode key, bool repeat = false);
  static void InjectKeyUp(KeyCode key);
  // Typed text, UTF-8 (split into events of at most 31 bytes at character
  // boundaries).
  static void InjectText(std::string_view utf8);
  // A game controller's left stick, each axis -1..1 with y up.
  static void InjectControllerStick(Vector2 stick);

  // Forgets keys, pointers, queued events and simulated readings (not the
  // devices found).
  static void ResetState();

 private:
  friend class InputSystem;
  // The input system, at the start of a frame: forget last frame's events,
  // handle the queue, update the motion readings over `dt` real seconds.
  static void BeginFrame(float dt);
  static void SetSensorAcceleration(bool present, Vector3 g);
  static void SetSensorGyroscope(bool present, Vector3 rate);
};

}  // namespace Engine
