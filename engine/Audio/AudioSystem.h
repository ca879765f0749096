#pragma once
// Hooks the audio server into the frame loop: once a frame, after the tweens
// (fades), the server advances with the unscaled frame time, so sounds go on
// while the game is paused by the time scale.

#include "engine/Core/World.h"

namespace Engine {

class AudioSystem final : public EngineSystem {
 public:
  static constexpr int kSystemOrder = 900;
  // Registers the system with the frame loop once; later calls do nothing.
  static void Install();

  void Update(float scaledDelta, float unscaledDelta) override;
};

}  // namespace Engine
