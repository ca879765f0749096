#pragma once
// Hooks the process-wide web request server into the frame loop: at the start
// of every frame it polls the transfers, so completion handlers run on the main
// thread before the frame's updates.

#include "engine/Core/World.h"

namespace Engine {

class WebSystem final : public EngineSystem {
 public:
  static constexpr int kSystemOrder = 10;
  // Registers the system with the frame loop once; later calls do nothing.
  static void Install();

  void FrameStart() override;
};

}  // namespace Engine
