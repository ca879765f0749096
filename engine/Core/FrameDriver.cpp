/*
 * Steps World by one constant frame time.
 */
#include "engine/Core/FrameDriver.h"

#include <cmath>

#include "engine/Core/World.h"

namespace Engine {

void FrameDriver::Run(int frames) const {
  for (int i = 0; i < frames; ++i) World::RunFrame(m_frameTime);
}

int FrameDriver::RunUntil(const std::function<bool()>& done, int maxFrames) const {
  int n = 0;
  while (n < maxFrames && !done()) {
    World::RunFrame(m_frameTime);
    ++n;
  }
  return n;
}

void FrameDriver::RunSeconds(float seconds) const {
  // Rounds up to whole frames; the small subtraction stops float noise adding one: 0.5 s at 1/60
  // gives 30, not 31.
  Run(static_cast<int>(std::ceil(seconds / m_frameTime - 1e-4f)));
}

}  // namespace Engine
