#pragma once
// Shows `shown` only while `target` is active: a step's text that talks about a
// window (the contracts of a level) hides while that window is closed, and
// comes back when the pupil opens it again.

#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"

class TutorialShowWhileActive : public Engine::Component {
  JUROS_COMPONENT(TutorialShowWhileActive)
 public:
  Engine::Ref<Engine::GameObject> target;
  Engine::Ref<Engine::GameObject> shown;

  void LateUpdate() override {
    Engine::GameObject* t = target.Get();
    Engine::GameObject* s = shown.Get();
    if (!t || !s) return;
    bool on = t->ActiveInHierarchy();
    if (s->ActiveSelf() != on) s->SetActive(on);
  }
  void RemapReferences(const Engine::CloneMap& map) override {
    target.Remap(map);
    shown.Remap(map);
  }
};
