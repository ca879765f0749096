#pragma once
// Hooks the tween engine into the frame loop: once a frame, after the
// routines, scaled tweens advance by the scaled frame time (nothing while the
// time scale is 0) and unscaled ones by the real frame time.

#include "engine/Core/World.h"

namespace Engine {

class TweenSystem final : public EngineSystem {
 public:
  static constexpr int kSystemOrder = 500;
  // Registers the system with the frame loop once; later calls do nothing.
  static void Install();

  void Update(float scaledDelta, float unscaledDelta) override;
  // World::Reset: tweens of the old scenes point at destroyed objects.
  void Reset() override;

 private:
  // A destroyed object's tweens die with it; its tweens inside sequences are
  // let go so the sequence plays on.
  static void OnComponentDestroyed(const Component* component);
};

}  // namespace Engine
