#pragma once
// Runs frames of a fixed length: deterministic, never sleeps. Tests and headless
// tools drive the game with it.

#include <functional>

namespace Engine {

class FrameDriver {
 public:
  explicit FrameDriver(float frameTime = 1.0f / 60.0f) : m_frameTime(frameTime) {}
  void Run(int frames) const;
  // Runs frames until `done` is true or `maxFrames` ran; returns the frames run.
  int RunUntil(const std::function<bool()>& done, int maxFrames) const;
  // Runs frames covering `seconds` of unscaled time.
  void RunSeconds(float seconds) const;
  float FrameTime() const { return m_frameTime; }

 private:
  float m_frameTime;
};

}  // namespace Engine
