#pragma once
// Cuts the tutorial's overlay open over a hole of the map while enabled: the
// hole follows the hole's place through the camera after every frame.

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/UI/Unmask.h"

class TutorialUnmaskHole : public Engine::Component {
  JUROS_COMPONENT(TutorialUnmaskHole)
 public:
  void Awake() override;
  void OnEnable() override;
  void RemapReferences(const Engine::CloneMap& map) override { _unmask.Remap(map); }

  Engine::Ref<Engine::Unmask> _unmask;
  // Size of the cut in world units around the hole.
  Engine::Vector2 worldSize{2.2f, 2.2f};
};
