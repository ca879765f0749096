#pragma once
// A looping movement along waypoints, on unscaled time so that it keeps moving
// while the game is paused (a hand pointing at a button, say).

#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Transform.h"
#include "engine/Tween/Sequence.h"

class MovingAnimation : public Engine::Component {
  JUROS_COMPONENT(MovingAnimation)
 public:
  float durationOfMovement = 1.0f;
  Engine::Transform* objectToMove = nullptr;
  std::vector<Engine::Transform*> positions;

  void Awake() override;
  void OnDestroy() override;
  void RemapReferences(const Engine::CloneMap& map) override;
  const Engine::Sequence& GetSequence() const { return _sequence; }

 private:
  Engine::Sequence _sequence;
  Engine::Vector3 _initPos;
};
