#include "engine/Runtime/TweenSystem.h"

#include "engine/Tween/Tweens.h"

namespace Engine {

void TweenSystem::Install() {
  static TweenSystem s_system;
  static bool s_hooked = false;
  World::AddSystem(&s_system, kSystemOrder);
  if (!s_hooked) {
    World::ComponentDestroyed().Add(&TweenSystem::OnComponentDestroyed);
    s_hooked = true;
  }
}

void TweenSystem::OnComponentDestroyed(const Component* component) {
  Tweens::ForgetTarget(component);
}

void TweenSystem::Update(float scaledDelta, float unscaledDelta) {
  Tweens::Update(scaledDelta, unscaledDelta);
}

void TweenSystem::Reset() {
  Tweens::KillAll(false);
}

}  // namespace Engine
