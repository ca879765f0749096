#pragma once
// A spike trap: retracted (harmless) and extended (deadly) in turn, on its own
// timing. While extended its trigger reports the player. In the last moments
// before it extends its plate blinks red and the blades' tips show: a warning
// only, the timing and the trigger are the same.

#include "engine/Core/CallbackList.h"
#include "engine/Core/Component.h"
#include "engine/Physics/Collider2D.h"
#include "engine/Render/SpriteRenderer.h"
#include "game/Data/Timer.h"

namespace Gameplay::Player {
class PlayerController;
}

namespace Gameplay::Hazards {

class Spikes : public Engine::Component {
  JUROS_COMPONENT(Spikes)
 public:
  static inline Engine::CallbackList<void(Player::PlayerController*)> PlayerSpiked;

  void SetData(float activeDuration, float deactivatedDuration) {
    m_activeDuration = activeDuration;
    m_deactivatedDuration = deactivatedDuration;
  }
  void Activate();
  void Deactivate();
  bool SpikesActive() const { return m_spikesActive; }
  // Seconds of warning before the blades come out, and how far they peek.
  static constexpr float kWarningSeconds = 0.7f;
  static constexpr float kWarningPeek = 0.2f;
  bool Warning() const { return m_warning; }

  float m_deactivatedDuration = 0;
  float m_activeDuration = 1;
  Engine::Collider2D* m_collider2D = nullptr;
  Engine::SpriteRenderer* m_renderer = nullptr;
  Engine::SpriteRenderer* m_upperSpike = nullptr;
  Engine::SpriteRenderer* m_bottomSpike = nullptr;

  void RemapReferences(const Engine::CloneMap& map) override;
  // A trap copied from its template starts its cycle here, retracted.
  void Awake() override;
  void Update() override;
  void OnTriggerEnter2D(Engine::Collider2D* other) override;

 private:
  void ScaleSpikes(float y, float duration, float overshoot, bool out);
  void ShowWarning();
  bool m_spikesActive = false;
  bool m_warning = false;
  Data::Timer m_timer;
};

}  // namespace Gameplay::Hazards
