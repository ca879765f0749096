#include "engine/Runtime/TweenSystem.h"

#include "engine/Tween/Tweens.h"

namespace Engine {

void TweenSystem::Install() {
  static TweenSystem s_system;
  World::AddSystem(&s_system, kSystemOrder);
}

void TweenSystem::Update(float scaledDelta, float unscaledDelta) {
  Tweens::Update(scaledDelta, unscaledDelta);
}

void TweenSystem::Reset() {
  Tweens::KillAll(false);
}

}  // namespace Engine
