// The two wait steps share one pattern: a condition ticker on the step's own
// object that raises the end event the first time its condition fails.

#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"
#include "engine/Log/Debug.h"
#include "game/Fees/Fee.h"
#include "game/Gameplay/Contract.h"
#include "game/Tutorial/TutorialStepWaitCompoundContract.h"
#include "game/Tutorial/TutorialStepWaitContractModal.h"
#include "screenflow/Utility/Timers/TickerObject.h"

namespace {

void RemoveTicker(Engine::GameObject* go) {
  for (auto* ticker : go->GetComponents<Core::Utility::FixedTickerObjectCondition>())
    Engine::Object::Destroy(ticker);
}

}  // namespace

bool TutorialStepWaitCompoundContract::NoCompoundContract() {
  for (auto* contract : Engine::World::FindObjectsOfType<Gameplay::Contract>()) {
    if (dynamic_cast<Fees::CompoundFee*>(contract->Fee())) {
      Engine::Debug::Log("return false");
      return false;
    }
  }
  return true;
}

void TutorialStepWaitCompoundContract::OnEnable() {
  auto end = endTutorialStep;
  // A compound contract already on the map: nothing to wait for.
  if (!NoCompoundContract()) {
    if (end) end->Raise();
    return;
  }
  Core::Utility::Timers::CreateFixedTickerCondition(
      gameObject(), &TutorialStepWaitCompoundContract::NoCompoundContract, nullptr,
      [end] {
        if (end) end->Raise();
      },
      "dale");
}

void TutorialStepWaitCompoundContract::OnDisable() {
  RemoveTicker(gameObject());
}

void TutorialStepWaitContractModal::OnEnable() {
  auto end = endTutorialStep;
  Engine::Ref<Engine::GameObject> modal = contract;
  Core::Utility::Timers::CreateFixedTickerCondition(
      gameObject(),
      [modal] {
        Engine::GameObject* go = modal.Get();
        return !(go && go->ActiveInHierarchy());
      },
      nullptr,
      [end] {
        if (end) end->Raise();
      },
      "Waiting contract panel");
}

void TutorialStepWaitContractModal::OnDisable() {
  RemoveTicker(gameObject());
}
