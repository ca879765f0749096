#include "game/Tutorial/DynamicTutorialStep.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Resources.h"
#include "engine/Core/World.h"
#include "engine/Render/SpriteRenderer.h"
#include "engine/UI/Unmask.h"

void DynamicTutorialStep::StartRoutine() {
  CreateHighlights();
  BaseTutorialStep::StartRoutine();
}

void DynamicTutorialStep::EndRoutine() {
  for (auto& highlight : _highlights)
    if (Engine::GameObject* go = highlight.Get()) Engine::Object::Destroy(go);
  _highlights.clear();
}

void DynamicTutorialStep::CreateHighlights() {
  _highlights.clear();
  Engine::GameObject* prefab = _prefab.Get();
  Engine::GameObject* holder = _highlightsHolder.Get();
  if (!prefab || !holder) return;
  for (const std::string& tag : _targets) {
    _targetObjects = GetTarget(tag);
    for (Engine::GameObject* target : _targetObjects) {
      Engine::GameObject* copy = Engine::Instantiate(prefab, holder->transform());
      copy->SetActive(true);
      Engine::Vector2 size{1, 1};
      if (auto* sprite = target->GetComponent<Engine::SpriteRenderer>()) size = sprite->Size();
      size = size * _highlightsSizeFactor;
      if (auto* unmask = copy->GetComponentInChildren<Engine::Unmask>(true)) {
        unmask->FitTo(target->transform(), size, {offSet.x, offSet.y, 0});
        // Keep following: the camera frames the maze once the level is laid
        // out, which can be after the step started.
        unmask->SetFitTarget(target->transform());
        unmask->SetFitOnLateUpdate(true);
      }
      _highlights.emplace_back(copy);
    }
  }
}

std::vector<Engine::GameObject*> DynamicTutorialStep::GetTarget(const std::string& tag) {
  std::vector<Engine::GameObject*> out;
  for (Engine::Scene* scene : Engine::World::LoadedScenes())
    for (auto& object : scene->Objects())
      if (!object->IsDestroyRequested() && object->ActiveInHierarchy() && object->CompareTag(tag))
        out.push_back(object.get());
  return out;
}

void DynamicTutorialStep::RemapReferences(const Engine::CloneMap& map) {
  BaseTutorialStep::RemapReferences(map);
  _highlightsHolder.Remap(map);
  _prefab.Remap(map);
}
