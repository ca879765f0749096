#pragma once
// The credits, loaded on top of the current screen: the panel scrolls up by
// `targetPosition` over `tweenTime`, then (or on the skip button) the scene
// unloads itself.

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Transform.h"
#include "engine/Tween/Ease.h"

namespace Core::UI::Screens {

class Credits : public Engine::Component {
  JUROS_COMPONENT(Credits)
 public:
  static constexpr const char* kSceneName = "Credits";

  Engine::Ref<Engine::Transform> creditsPanel;
  float targetPosition = 0;
  float tweenTime = 1;
  Engine::Ease easing = Engine::Ease::Linear;
  float initialY = 0;

  void TweenCredits();
  void SkipCredits();

  void Start() override;
  void RemapReferences(const Engine::CloneMap& map) override { creditsPanel.Remap(map); }
};

}  // namespace Core::UI::Screens
