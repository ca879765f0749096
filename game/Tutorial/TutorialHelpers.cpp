#include <cmath>

#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/Input/Input.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/FocusScope.h"
#include "engine/UI/KeyboardNavigation.h"
#include "engine/UI/Unmask.h"
#include "game/Gameplay/Contract.h"
#include "game/Tutorial/TutorialContractRelay.h"
#include "game/Tutorial/TutorialPointer.h"
#include "game/Tutorial/TutorialStepKeys.h"

void TutorialStepKeys::OnEnable() {
  m_shownOnFrame = Engine::Time::FrameCount();
}

void TutorialStepKeys::Update() {
  using Engine::Input;
  using Engine::KeyCode;
  if (Engine::Time::FrameCount() == m_shownOnFrame) return;
  Engine::Button* next = continueButton.Get();
  if (Engine::GameObject* selected = Engine::EventSystem::CurrentSelectedGameObject()) {
    // A control of the screen beneath, tapped through the step's cut (the
    // debt's "i"), keeps no keyboard focus: Enter goes on with the step rather
    // than pressing that control again. One the keyboard moved to keeps it.
    auto* scope = GetComponent<Engine::FocusScope>();
    if (!next || Engine::KeyboardNavigation::RingShown() || (scope && scope->Reaches(selected)))
      return;  // the focused control has the key
    Engine::EventSystem::SetSelectedGameObject(nullptr);
  }
  if (next && next->IsActiveAndEnabled() &&
      (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::Space)))
    next->Press();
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

void TutorialPointer::LateUpdate() {
  Engine::RectTransform* handRect = hand.Get();
  Engine::GameObject* holder = overlay.Get();
  if (!handRect || !holder) return;
  Engine::Unmask* cut = nullptr;
  Engine::Transform* cuts = holder->transform();
  for (std::size_t i = cuts->ChildCount(); i-- > 0 && !cut;) {
    Engine::GameObject* child = cuts->GetChild(i)->gameObject();
    if (!child->ActiveInHierarchy()) continue;
    auto* unmask = child->GetComponent<Engine::Unmask>();
    if (unmask && unmask->IsActiveAndEnabled()) cut = unmask;
  }
  Engine::GameObject* handObject = handRect->gameObject();
  if (!cut) {
    if (handObject->ActiveSelf()) handObject->SetActive(false);
    return;
  }
  auto* parent = dynamic_cast<Engine::RectTransform*>(handRect->Parent());
  if (!parent) return;
  // The screen's pixels (y up) to the parent's units, from its bottom left corner.
  Engine::Rect screen = parent->ScreenRect();
  Engine::Rect local = parent->GetRect();
  if (screen.width <= 0 || screen.height <= 0) return;
  float sx = local.width / screen.width, sy = local.height / screen.height;
  // The cut may refit after this in the same late update: fit it now.
  if (cut->FitOnLateUpdate()) cut->Refit();
  Engine::Rect hole = cut->HoleRect();
  Engine::Vector2 centre{(hole.x + hole.width / 2 - screen.x) * sx,
                         (hole.y + hole.height / 2 - screen.y) * sy};
  float halfHole = hole.height * sy / 2;
  float size = handRect->GetRect().height;
  float bob = 8.0f * (1.0f + std::sin(Engine::Time::UnscaledTime() * 5.0f));
  bool below = centre.y > local.height * 0.45f;
  float gap = halfHole + size / 2 + 6.0f + bob;
  handRect->SetAnchoredPosition({centre.x, below ? centre.y - gap : centre.y + gap});
  handRect->SetLocalEulerAngles({0, 0, below ? 0.0f : 180.0f});
  if (!handObject->ActiveSelf()) handObject->SetActive(true);
}
