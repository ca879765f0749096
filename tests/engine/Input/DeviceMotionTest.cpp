#include "engine/Input/DeviceMotion.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Engine;

namespace {

// The browser's reading (m/s², the device's own axes, the push holding the
// device up) when gravity pulls along `down` (a unit vector in the device's axes).
Vector3 Browser(Vector3 down) {
  return down * -DeviceMotion::kStandardGravity;
}

}  // namespace

// The pupil tips the screen's right or top edge down by 30 degrees with the
// phone held in each way the browser turns the page; the reading is always
// along the screen as the pupil sees it, the way the desktop's emulated tilt
// reads.
TEST(DeviceMotionTest, ReadsAlongTheScreenWhicheverWayThePhoneIsTurned) {
  const float s = 0.5f, c = std::sqrt(3.0f) / 2;
  struct Case {
    const char* what;
    int angle;
    Vector3 down;  // gravity in the device's own axes (a phone's: portrait)
    Vector3 expected;
  };
  const Case cases[] = {
      {"flat on the table", 0, {0, 0, -1}, {0, 0, -1}},
      {"flat, landscape", 90, {0, 0, -1}, {0, 0, -1}},
      {"portrait, right edge down", 0, {s, 0, -c}, {s, 0, -c}},
      {"portrait, top edge down", 0, {0, s, -c}, {0, s, -c}},
      {"portrait held upright", 0, {0, -1, 0}, {0, -1, 0}},
      // Turned a quarter anticlockwise: the device's top is the screen's left.
      {"landscape (90), right edge down", 90, {0, -s, -c}, {s, 0, -c}},
      {"landscape (90), top edge down", 90, {s, 0, -c}, {0, s, -c}},
      // Turned the other way: the device's top is the screen's right.
      {"landscape (270), right edge down", 270, {0, s, -c}, {s, 0, -c}},
      {"landscape (270), top edge down", 270, {-s, 0, -c}, {0, s, -c}},
      {"landscape (-90 is 270), right edge down", -90, {0, s, -c}, {s, 0, -c}},
      {"upside down (180), right edge down", 180, {-s, 0, -c}, {s, 0, -c}},
      {"a full turn (360 is 0), top edge down", 360, {0, s, -c}, {0, s, -c}},
  };
  for (const Case& k : cases) {
    Vector3 r = DeviceMotion::ToReading(Browser(k.down), k.angle);
    EXPECT_NEAR(r.x, k.expected.x, 1e-5f) << k.what;
    EXPECT_NEAR(r.y, k.expected.y, 1e-5f) << k.what;
    EXPECT_NEAR(r.z, k.expected.z, 1e-5f) << k.what;
  }
}

TEST(DeviceMotionTest, ADesktopHasNoDeviceMotion) {
  Vector3 reading{7, 7, 7};
  EXPECT_FALSE(DeviceMotion::Latest(reading));
  EXPECT_EQ(reading, Vector3(7, 7, 7));
}
