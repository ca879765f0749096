#pragma once
// Connects input to mover, cuts the connection while the player is reset, and
// runs the respawn wait.

#include <functional>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Render/Renderer.h"
#include "engine/Tween/Sequence.h"
#include "game/Gameplay/Player/PlayerInput.h"
#include "game/Gameplay/Player/PlayerMover.h"

namespace Gameplay::Player {

class PlayerController : public Engine::Component {
  JUROS_COMPONENT(PlayerController)
 public:
  void EnableMovement();
  void DisableMovement();
  // Hides the player (its first collider and every renderer off) for
  // respawnTime seconds of game time, then shows it again and calls
  // `doWhenComplete`.
  void WaitRespawn(std::function<void()> doWhenComplete);
  bool CanMove() const { return m_canMove; }
  PlayerInput* Input() const { return m_input; }
  PlayerMover* Mover() const { return m_mover; }

  float respawnTime = 2.7f;

  void Awake() override;
  void OnDestroy() override;

 private:
  PlayerInput* m_input = nullptr;
  PlayerMover* m_mover = nullptr;
  bool m_canMove = false;
  Engine::Sequence m_respawn;
  std::vector<Engine::Ref<Engine::Renderer>> m_hiddenRenderers;  // by the running wait
};

}  // namespace Gameplay::Player
