#pragma once
// A web browser's device motion as the engine's accelerometer reads it. The
// browser reports `accelerationIncludingGravity` in m/s² along the device's own
// axes, as the device was built (a phone: portrait), and lying flat face up it
// reads (0, 0, +9.81). The engine reads g along the screen's axes as the pupil
// sees them: flat on a table (0, 0, -1), the screen's right edge tipped down
// makes x positive, its top edge tipped down makes y positive, whichever way
// the screen is turned. On a phone the browser turns the page with the phone
// (landscape either side, portrait) and tells by how much: screen.orientation's
// angle, the turn of the picture counter-clockwise from the device's own axes.
//
// In a browser the input system reads the page's latest device motion every
// frame (Latest) and hands it on as the
// accelerometer sensor's reading, which then takes the place of the desktop's
// emulated tilt: the player's dead zone and sensitivity apply to it unchanged.

#include "engine/Math/Math.h"

namespace Engine {

class DeviceMotion {
 public:
  static constexpr float kStandardGravity = 9.80665f;  // m/s² in one g

  // The engine's reading for a browser's `accelerationIncludingGravity` (m/s²,
  // the device's axes) on a screen turned `screenAngle` degrees (0, 90, 180 or
  // 270; other values are taken to the nearest quarter turn).
  static Vector3 ToReading(Vector3 accelerationIncludingGravity, int screenAngle);

  // Browser only: the page's latest reading, converted; false while no sensor
  // has answered (a desktop never has one).
  static bool Latest(Vector3& reading);
};

}  // namespace Engine
