#pragma once
// Relays a game event to a step's end event while its object is enabled: a
// step that ends when, say, a contract is collected.

#include <memory>

#include "engine/Core/Component.h"
#include "game/SharedData/Events/Event.h"

class TutorialStepDispatcher_Event : public Engine::Component {
  JUROS_COMPONENT(TutorialStepDispatcher_Event)
 public:
  std::shared_ptr<SharedData::Events::Event> dispatchEvent;
  std::shared_ptr<SharedData::Events::Event> endStepEvent;

  void OnEnable() override {
    if (dispatchEvent)
      dispatchEvent->AddCallback(Engine::Bind(this, &TutorialStepDispatcher_Event::Relay));
  }
  void OnDisable() override {
    if (dispatchEvent)
      dispatchEvent->RemoveCallback(Engine::Bind(this, &TutorialStepDispatcher_Event::Relay));
  }

 private:
  void Relay() {
    if (endStepEvent) endStepEvent->Raise();
  }
};
