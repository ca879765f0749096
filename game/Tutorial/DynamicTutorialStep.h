#pragma once
// A step that cuts holes in the tutorial's overlay over map objects found by
// tag (contracts, holes), so that they show through while the step runs. Each
// target gets a copy of the highlight template, fitted once to the target:
// centred on it plus `offSet`, sized as its sprite times the size factor.

#include <string>
#include <vector>

#include "engine/Core/Ref.h"
#include "engine/Math/Math.h"
#include "game/Tutorial/BaseTutorialStep.h"

namespace Engine {
class GameObject;
}

class DynamicTutorialStep : public BaseTutorialStep {
  JUROS_COMPONENT(DynamicTutorialStep)
 public:
  Engine::Ref<Engine::GameObject> _highlightsHolder;
  Engine::Ref<Engine::GameObject> _prefab;
  std::vector<std::string> _targets;
  float _highlightsSizeFactor = 15;
  Engine::Vector2 offSet{0, 0};

  const std::vector<Engine::GameObject*>& TargetObjects() const { return _targetObjects; }
  std::size_t HighlightCount() const { return _highlights.size(); }

  void RemapReferences(const Engine::CloneMap& map) override;

 protected:
  void StartRoutine() override;
  void EndRoutine() override;
  // Every active object of the loaded scenes with the tag.
  virtual std::vector<Engine::GameObject*> GetTarget(const std::string& tag);

 private:
  void CreateHighlights();

  std::vector<Engine::GameObject*> _targetObjects;
  std::vector<Engine::Ref<Engine::GameObject>> _highlights;
};
