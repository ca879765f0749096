#pragma once
// Raises an event asset each time the ball collects a contract, so that a
// tutorial step can wait for it like for any other event.

#include <memory>

#include "engine/Core/Component.h"
#include "game/SharedData/Events/Event.h"

namespace Gameplay {
class Contract;
}

class TutorialContractRelay : public Engine::Component {
  JUROS_COMPONENT(TutorialContractRelay)
 public:
  std::shared_ptr<SharedData::Events::Event> contractCollected;

  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnCollected(Gameplay::Contract*);
};
