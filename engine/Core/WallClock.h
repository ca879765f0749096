#pragma once
// Wall-clock time: real seconds in every mode, whether frames are drawn in a
// window at the screen's pace or run headless as fast as they go. Waits on the
// world outside the game (a web request's time-out, the pause before a
// download is tried again) are measured on it, never in frames or frame time.
//
// Tests install a clock of their own (SetSource) and move it themselves, so
// that a time-out of 30 s passes without waiting 30 s.

#include <functional>

namespace Engine {

class WallClock {
 public:
  // Seconds since an arbitrary start; never goes back.
  static double Now();
  // Replaces the clock (tests); an empty function brings back the steady clock.
  // The source may be read from any thread.
  static void SetSource(std::function<double()> source);
  static bool IsReplaced();
};

}  // namespace Engine
