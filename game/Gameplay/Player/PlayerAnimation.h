#pragma once
// Flashes the player's pictures in a colour: one for the death sequence, one
// for the flashing after the respawn. (No namespace of its own in the design.)

#include <functional>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Render/SpriteRenderer.h"
#include "engine/Tween/Sequence.h"

namespace Gameplay::Player {
class PlayerController;
}

class PlayerAnimation : public Engine::Component {
  JUROS_COMPONENT(PlayerAnimation)
 public:
  void RunDeathAnimation(Gameplay::Player::PlayerController* playerController,
                         std::function<void()> doWhenComplete);
  void RunInvulnerableAnimation(Gameplay::Player::PlayerController* playerController,
                                std::function<void()> doWhenComplete);
  bool IsRunning() const { return _sequence.IsActive(); }

  Engine::Color deathFlashColorAnimation{1, 0.2f, 0.2f, 1};
  Engine::Color invulnerableFlashColorAnimation{1, 1, 1, 0.25f};
  float flashCount = 5;
  float flashTime = 0.1f;

  void OnDestroy() override;

 private:
  void FlashAnimation(Gameplay::Player::PlayerController* playerController, Engine::Color color,
                      std::function<void()> doWhenComplete);
  void RestoreColors();

  Engine::Sequence _sequence;
  // The remembered colours, one per renderer of the player.
  std::vector<Engine::Color> _originalColor{Engine::Color::White(), Engine::Color::White(),
                                            Engine::Color::White()};
  std::vector<Engine::Ref<Engine::SpriteRenderer>> m_renderers;
};
