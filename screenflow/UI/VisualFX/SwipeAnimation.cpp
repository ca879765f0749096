#include "screenflow/UI/VisualFX/SwipeAnimation.h"

#include "engine/Tween/Tweens.h"
#include "engine/UI/RectTransform.h"

namespace Core::UI::VisualFX {

void SwipeAnimation::Start() {
  SlideToPosition(targetPosition, swipeTime);
}

void SwipeAnimation::OnDestroy() {
  Engine::Tweens::KillTweensOf(this);
}

void SwipeAnimation::SlideToPosition(Engine::Vector2 position, float time) {
  auto* rect = dynamic_cast<Engine::RectTransform*>(transform());
  if (!rect) return;
  Engine::Tweens::To([rect] { return rect->LocalPosition(); },
                     [rect](Engine::Vector3 p) { rect->SetLocalPosition(p); },
                     Engine::Vector3{position.x, position.y, 0}, time)
      .SetTarget(this)
      .SetUpdate(true);
}

}  // namespace Core::UI::VisualFX
