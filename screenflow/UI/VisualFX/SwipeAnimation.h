#pragma once
// Slides a panel to its place when it first shows: a tween of the panel's
// local position to `targetPosition` over `swipeTime` seconds of real time
// (menus slide also while the game is paused).

#include "engine/Core/Component.h"
#include "engine/Math/Math.h"

namespace Core::UI::VisualFX {

class SwipeAnimation : public Engine::Component {
  JUROS_COMPONENT(SwipeAnimation)
 public:
  Engine::Vector2 targetPosition;
  float swipeTime = 0.25f;

  void Start() override;
  void OnDestroy() override;

 private:
  void SlideToPosition(Engine::Vector2 position, float time);
};

}  // namespace Core::UI::VisualFX
