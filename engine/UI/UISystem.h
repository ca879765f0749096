#pragma once
// Joins the UI to the frame loop. At the start of the frame (after the input
// system has read the devices) it lays the canvases out when there are pointer
// events to hit-test, and hands the frame's
// pointer and keyboard events to the event system; at the render point (before
// the render system draws) it lays them out again and submits every visible
// element to the current render system's server. The first canvas installs it
// (and the input system).

#include "engine/Core/World.h"

namespace Engine {

class UISystem final : public EngineSystem {
 public:
  // After the input system at the frame's start; before the render system
  // (order 1000) at its render point.
  static constexpr int kSystemOrder = 900;

  static UISystem& Install();

  void FrameStart() override;
  void Render() override;
  void Reset() override;

 private:
  UISystem() = default;
};

}  // namespace Engine
