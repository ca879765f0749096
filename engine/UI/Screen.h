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

  static int SleepTimeout() { return s_sleepTimeout; }
  // kNeverSleep keeps the display awake while the game runs.
  static void SetSleepTimeout(int timeout);

 private:
  static inline int s_width = 0;
  static inline int s_height = 0;
  static inline int s_sleepTimeout = kSystemSetting;
};

}  // namespace Engine
