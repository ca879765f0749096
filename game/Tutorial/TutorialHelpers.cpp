#include "engine/Core/Time.h"
#include "engine/Input/Input.h"
#include "game/Gameplay/Contract.h"
#include "game/Tutorial/TutorialContractRelay.h"
#include "game/Tutorial/TutorialStepKeys.h"

void TutorialStepKeys::OnEnable() {
  m_shownOnFrame = Engine::Time::FrameCount();
}

void TutorialStepKeys::Update() {
  using Engine::Input;
  using Engine::KeyCode;
  if (Engine::Time::FrameCount() == m_shownOnFrame) return;
  Engine::Button* next = continueButton.Get();
  if (next && next->IsActiveAndEnabled() &&
      (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::Space))) {
    next->Press();
    return;
  }
  Engine::Button* skip = skipButton.Get();
  if (skip && skip->IsActiveAndEnabled() && Input::GetKeyDown(KeyCode::Escape)) skip->Press();
}

void TutorialContractRelay::OnEnable() {
  Gameplay::Contract::ContractCollected.Add(
      Engine::Bind(this, &TutorialContractRelay::OnCollected));
}

void TutorialContractRelay::OnDisable() {
  Gameplay::Contract::ContractCollected.Remove(
      Engine::Bind(this, &TutorialContractRelay::OnCollected));
}

void TutorialContractRelay::OnCollected(Gameplay::Contract*) {
  if (contractCollected) contractCollected->Raise();
}
