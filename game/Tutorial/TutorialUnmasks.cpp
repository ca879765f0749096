#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"
#include "engine/Render/Camera.h"
#include "engine/UI/RectTransform.h"
#include "game/Gameplay/Contract.h"
#include "game/Gameplay/Hazards/Hole.h"
#include "game/Tutorial/TutorialUnmaskContract.h"
#include "game/Tutorial/TutorialUnmaskHole.h"

void TutorialUnmaskContract::Awake() {
  _unmask = gameObject()->GetComponentInChildren<Engine::Unmask>(true);
}

void TutorialUnmaskContract::OnEnable() {
  Engine::Unmask* unmask = _unmask.Get();
  auto* contract = Engine::World::FindObjectOfType<Gameplay::Contract>();
  if (!unmask || !contract) return;
  // The cut follows the contract through the camera: a contract can be
  // replaced, and the screen can change shape while the step waits.
  unmask->FitTo(contract->transform(), {1.6f, 1.6f}, {});
  unmask->SetFitTarget(contract->transform());
  unmask->SetEnabled(true);
  unmask->SetFitOnLateUpdate(true);
}

void TutorialUnmaskHole::Awake() {
  _unmask = gameObject()->GetComponentInChildren<Engine::Unmask>(false);
}

void TutorialUnmaskHole::OnEnable() {
  Engine::Unmask* unmask = _unmask.Get();
  auto* hole = Engine::World::FindObjectOfType<Gameplay::Hazards::Hole>();
  if (!unmask || !hole) return;
  // A hole is a world object, not a UI rectangle: the cut follows it through
  // the main camera.
  unmask->FitTo(hole->transform(), worldSize, {});
  unmask->SetFitTarget(hole->transform());
  unmask->SetEnabled(true);
  unmask->SetFitOnLateUpdate(true);
}
