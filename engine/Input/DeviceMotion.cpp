#include "engine/Input/DeviceMotion.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

namespace Engine {

Vector3 DeviceMotion::ToReading(Vector3 a, int screenAngle) {
  // The browser measures the push that holds the device up, the engine the
  // pull of gravity: the opposite direction, in g.
  const Vector3 g = a * (-1.0f / kStandardGravity);
  int quarter = ((screenAngle % 360) + 360 + 45) % 360 / 90;
  // The screen's axes are the device's turned by the screen's angle.
  switch (quarter) {
    case 1:
      return {-g.y, g.x, g.z};
    case 2:
      return {-g.x, -g.y, g.z};
    case 3:
      return {g.y, -g.x, g.z};
    default:
      return g;
  }
}

#ifdef __EMSCRIPTEN__

// The page's listener keeps the latest device motion in Module.jurosMotion
// (the page also asks for the permission that some phones want, on the first
// touch). A reading with no acceleration values is a browser without a sensor.
// clang-format off
EM_JS(int, juros_device_motion, (float* out), {
  var m = Module.jurosMotion;
  if (!m || !m.hasReading) return 0;
  var angle = (screen.orientation && typeof screen.orientation.angle === 'number')
      ? screen.orientation.angle : (typeof window.orientation === 'number' ? window.orientation : 0);
  HEAPF32[out >> 2] = m.x;
  HEAPF32[(out >> 2) + 1] = m.y;
  HEAPF32[(out >> 2) + 2] = m.z;
  HEAPF32[(out >> 2) + 3] = angle;
  return 1;
});
// clang-format on

bool DeviceMotion::Latest(Vector3& reading) {
  float values[4] = {0, 0, 0, 0};
  if (!juros_device_motion(values)) return false;
  reading = ToReading({values[0], values[1], values[2]}, static_cast<int>(values[3]));
  return true;
}

#else

bool DeviceMotion::Latest(Vector3&) {
  return false;
}

#endif

}  // namespace Engine
