#pragma once
// Ends its step once a compound-interest contract is on the map, checked on
// every physics step (so only while the level runs); at once when one is
// there as the step starts, so the step never shows.

#include <memory>

#include "engine/Core/Component.h"
#include "game/SharedData/Events/Event.h"

class TutorialStepWaitCompoundContract : public Engine::Component {
  JUROS_COMPONENT(TutorialStepWaitCompoundContract)
 public:
  std::shared_ptr<SharedData::Events::Event> endTutorialStep;

  void OnEnable() override;
  void OnDisable() override;
  // True while no contract on the map has a compound fee.
  static bool NoCompoundContract();
};
