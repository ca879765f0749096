#include "game/Tutorial/DynamicTutorialStepExtension.h"

#include "engine/Core/GameObject.h"
#include "game/Fees/Fee.h"
#include "game/Gameplay/Contract.h"

std::vector<Engine::GameObject*> DynamicTutorialStepExtension::GetTarget(const std::string& tag) {
  std::vector<Engine::GameObject*> out;
  for (Engine::GameObject* target : DynamicTutorialStep::GetTarget(tag)) {
    auto* contract = target->GetComponent<Gameplay::Contract>();
    if (contract && dynamic_cast<Fees::CompoundFee*>(contract->Fee())) out.push_back(target);
  }
  return out;
}
