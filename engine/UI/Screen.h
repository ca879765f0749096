#pragma once
// The output's size in pixels and the screen's sleep time-out. The size is the
// render output's (window or headless picture) unless a size was set for tests
// or tools that run with no output at all.

namespace Engine {

class Screen {
 public:
  static constexpr int kNeverSleep = -1;
  static constexpr int kSystemSetting = -2;

  static int Width();
  static int Height();
  // Pretends the output is width x height pixels (both > 0); 0, 0 clears it.
  static void SetSimulatedSize(int width, int height);

  // Output pixels to each of the display's points (a web page's CSS pixels):
  // 3 on many phones, 1 on most desktops and on a headless picture.
  static float PixelRatio();
  // Pretends `ratio` (> 0) pixels to the point; 0 clears it.
  static void SetSimulatedPixelRatio(float ratio);
  // Whether the pupil points with a finger (a phone or tablet) rather than a
  // mouse: the web page says so; a desktop never is one unless told.
  static bool IsTouchScreen() { return s_touch; }
  static void SetTouchScreen(bool touch) { s_touch = touch; }

  static int SleepTimeout() { return s_sleepTimeout; }
  // kNeverSleep keeps the display awake while the game runs.
  static void SetSleepTimeout(int timeout);

 private:
  static inline int s_width = 0;
  static inline int s_height = 0;
  static inline int s_sleepTimeout = kSystemSetting;
  static inline float s_pixelRatio = 0;
  static inline bool s_touch = false;
};

}  // namespace Engine
