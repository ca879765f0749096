#pragma once
// The program's tween entry points, all on TweenManager::Default(), which the
// frame loop updates once per frame:
//
//   Tweens::To([this] { return m_fill; }, [this](float f) { m_fill = f; }, 1.0f, 0.5f)
//       .SetEase(Ease::OutQuint)
//       .SetUpdate(true)  // unscaled: runs while the game is paused
//       .OnComplete([this] { m_open = true; });

#include <cstdint>
#include <utility>

#include "engine/Tween/Sequence.h"
#include "engine/Tween/Tween.h"
#include "engine/Tween/TweenManager.h"

namespace Engine {

class Tweens {
 public:
  static TweenManager& Manager() { return TweenManager::Default(); }

  template <class Getter, class Setter>
  static Tween To(Getter&& getter, Setter&& setter, std::type_identity_t<TweenValueOf<Getter>> end,
                  float duration) {
    return Manager().To(std::forward<Getter>(getter), std::forward<Setter>(setter), end, duration);
  }

  static Sequence NewSequence() { return Manager().NewSequence(); }
  static Tween DelayedCall(float delay, TweenCallback callback, bool unscaledTime = false) {
    return Manager().DelayedCall(delay, std::move(callback), unscaledTime);
  }
  static void Update(float scaledDelta, float unscaledDelta) {
    Manager().Update(scaledDelta, unscaledDelta);
  }
  static int KillTweensOf(const void* target, bool complete = false) {
    return Manager().KillTweensOf(target, complete);
  }
  static int ForgetTarget(const void* target) { return Manager().ForgetTarget(target); }
  static int KillTweensById(std::int64_t id, bool complete = false) {
    return Manager().KillTweensById(id, complete);
  }
  static int KillAll(bool complete = false) { return Manager().KillAll(complete); }
  static bool IsTweening(const void* target) { return Manager().IsTweening(target); }
};

}  // namespace Engine
