#pragma once
// Frame time. The global time scale is the game's pause switch: at 0 scaled time,
// game time, routines waiting on game time, scaled tweens and physics steps stand
// still, while unscaled time goes on.

namespace Engine {

class Time {
 public:
  // Scaled frame time (inside a physics step: the fixed step).
  static float DeltaTime();
  static float UnscaledDeltaTime() { return s_unscaledDelta; }
  // Game time: the sum of scaled frame times since start (or the fixed time in a step).
  static float GameTime();
  static float UnscaledTime() { return s_unscaledTime; }
  static float TimeScale() { return s_timeScale; }
  // Throws std::invalid_argument below 0 or above 100, or when not a number.
  static void SetTimeScale(float scale);
  static float FixedDeltaTime() { return s_fixedDelta; }
  static void SetFixedDeltaTime(float step);
  // The largest frame time the frame loop accepts; longer frames are cut to it.
  static float MaximumDeltaTime() { return s_maxDelta; }
  static void SetMaximumDeltaTime(float d) { s_maxDelta = d; }
  static long long FrameCount() { return s_frameCount; }
  static bool InFixedTimeStep() { return s_inFixedStep; }
  // Physics steps run since start.
  static long long FixedStepCount() { return s_fixedStepCount; }

 private:
  friend class World;
  static void Reset();
  static inline float s_timeScale = 1.0f;
  static inline float s_delta = 0;
  static inline float s_unscaledDelta = 0;
  static inline double s_time = 0;
  static inline double s_unscaledTime = 0;
  static inline double s_fixedTime = 0;
  static inline float s_fixedDelta = 0.02f;
  static inline float s_maxDelta = 1.0f / 3.0f;
  static inline double s_fixedAccumulator = 0;
  static inline long long s_frameCount = 0;
  static inline long long s_fixedStepCount = 0;
  static inline bool s_inFixedStep = false;
};

}  // namespace Engine
