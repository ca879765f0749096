#include "game/Tutorial/AbstractTutorialStep.h"

#include "engine/Core/GameObject.h"

void AbstractTutorialStep::OnEnable() {
  for (auto& canvas : highlightObjects)
    if (Engine::Canvas* c = canvas.Get()) c->SetOverrideSorting(true);
  if (endStepEvent && !m_subscribed) {
    endStepEvent->AddCallback(Engine::Bind(this, &AbstractTutorialStep::EndStep));
    m_subscribed = true;
  }
}

void AbstractTutorialStep::OnDisable() {
  for (auto& canvas : highlightObjects)
    if (Engine::Canvas* c = canvas.Get()) c->SetOverrideSorting(false);
  if (endStepEvent && m_subscribed) {
    endStepEvent->RemoveCallback(Engine::Bind(this, &AbstractTutorialStep::EndStep));
    m_subscribed = false;
  }
}

void AbstractTutorialStep::StartStep() {
  gameObject()->SetActive(true);
  // A step whose wait was over before it began (it ended as it was enabled)
  // does not start: the next step has already taken its place.
  if (!gameObject()->ActiveSelf()) return;
  StartRoutine();
}

void AbstractTutorialStep::EndStep() {
  gameObject()->SetActive(false);
  EndRoutine();
  if (onEndStepEvent) onEndStepEvent->Raise();
}

void AbstractTutorialStep::RemapReferences(const Engine::CloneMap& map) {
  for (auto& canvas : highlightObjects) canvas.Remap(map);
}
