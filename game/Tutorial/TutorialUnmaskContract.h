#pragma once
// Cuts the tutorial's overlay open over a contract of the map while enabled.

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/UI/Unmask.h"

class TutorialUnmaskContract : public Engine::Component {
  JUROS_COMPONENT(TutorialUnmaskContract)
 public:
  void Awake() override;
  void OnEnable() override;
  void RemapReferences(const Engine::CloneMap& map) override { _unmask.Remap(map); }

  Engine::Ref<Engine::Unmask> _unmask;
};
