#pragma once
// The screen's brightness, 0..1, through the device services (on a desktop the
// game's own picture, never darker than a floor).

namespace Core::Utility {

class BrightnessUtility {
 public:
  static float GetScreenBrightness();
  // Clamped to 0..1; a value that is not a number changes nothing.
  static void SetScreenBrightness(float value);
};

}  // namespace Core::Utility
