#pragma once
// A hole: always deadly; its trigger reports the player.

#include "engine/Core/CallbackList.h"
#include "engine/Core/Component.h"

namespace Gameplay::Player {
class PlayerController;
}

namespace Gameplay::Hazards {

class Hole : public Engine::Component {
  JUROS_COMPONENT(Hole)
 public:
  static inline Engine::CallbackList<void(Player::PlayerController*)> PlayerWalkedOnHole;
  void OnTriggerEnter2D(Engine::Collider2D* other) override;
};

}  // namespace Gameplay::Hazards
