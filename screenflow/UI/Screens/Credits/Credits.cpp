#include "screenflow/UI/Screens/Credits/Credits.h"

#include "engine/Tween/Tweens.h"
#include "screenflow/SceneLoading/SceneLoader.h"

namespace Core::UI::Screens {

void Credits::Start() {
  if (auto* panel = creditsPanel.Get()) initialY = panel->LocalPosition().y;
  TweenCredits();
}

void Credits::TweenCredits() {
  Engine::Transform* panel = creditsPanel.Get();
  if (!panel) return;
  Engine::Ref<Credits> self = this;
  Engine::Tweens::To([panel] { return panel->LocalPosition().y; },
                     [panel](float y) {
                       Engine::Vector3 p = panel->LocalPosition();
                       panel->SetLocalPosition({p.x, y, p.z});
                     },
                     initialY + targetPosition, tweenTime)
      .SetEase(easing)
      .SetTarget(panel)
      .OnComplete([self] {
        if (Credits* credits = self.Get()) credits->SkipCredits();
      });
}

void Credits::SkipCredits() {
  if (auto* panel = creditsPanel.Get()) Engine::Tweens::KillTweensOf(panel);
  SceneLoading::SceneLoader::UnloadScene(kSceneName);
}

}  // namespace Core::UI::Screens
