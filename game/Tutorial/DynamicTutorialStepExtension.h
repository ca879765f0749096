#pragma once
// A dynamic step that lights only the compound-interest contracts among its
// targets.

#include "game/Tutorial/DynamicTutorialStep.h"

class DynamicTutorialStepExtension : public DynamicTutorialStep {
  JUROS_COMPONENT(DynamicTutorialStepExtension)
 protected:
  std::vector<Engine::GameObject*> GetTarget(const std::string& tag) override;
};
