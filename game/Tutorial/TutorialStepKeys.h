#pragma once
// The keyboard's way through a tutorial step: Enter or Space presses the step's
// "Continuar" button when no control has the keyboard's focus (a focused one
// takes the key itself; a control outside the step that a tap, not the
// keyboard, left focused loses the focus, so the key goes on with the step).
// A step that waits for something the pupil does (a contract collected, a
// screen opened) has no continue button. Escape, which skips the part, is the
// back action of the step's focus scope.

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/UI/Button.h"

class TutorialStepKeys : public Engine::Component {
  JUROS_COMPONENT(TutorialStepKeys)
 public:
  Engine::Ref<Engine::Button> continueButton;

  void OnEnable() override;
  void Update() override;
  void RemapReferences(const Engine::CloneMap& map) override { continueButton.Remap(map); }

 private:
  // A key pressed on the frame a step appears belongs to the step before it.
  long long m_shownOnFrame = -1;
};
