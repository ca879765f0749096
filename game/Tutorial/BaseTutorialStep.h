#pragma once
// A step that can resume and then pause the level as it starts (with both set,
// the level ends up paused). Either needs a level manager in the scene; on
// other screens they do nothing.

#include "game/Tutorial/AbstractTutorialStep.h"

class BaseTutorialStep : public AbstractTutorialStep {
  JUROS_COMPONENT(BaseTutorialStep)
 public:
  bool resumeGame = false;
  bool pauseGame = false;

 protected:
  void StartRoutine() override;
  void EndRoutine() override {}
};
