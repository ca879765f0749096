#pragma once
// Ends its step once the contracts modal of the level selection is open (its
// object active), checked on every physics step.

#include <memory>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "game/SharedData/Events/Event.h"

namespace Engine {
class GameObject;
}

class TutorialStepWaitContractModal : public Engine::Component {
  JUROS_COMPONENT(TutorialStepWaitContractModal)
 public:
  std::shared_ptr<SharedData::Events::Event> endTutorialStep;
  // The contracts modal's object.
  Engine::Ref<Engine::GameObject> contract;

  void OnEnable() override;
  void OnDisable() override;
  void RemapReferences(const Engine::CloneMap& map) override { contract.Remap(map); }
};
