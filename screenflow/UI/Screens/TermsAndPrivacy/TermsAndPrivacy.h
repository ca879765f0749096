#pragma once
// The terms-of-use screen: the continue button reacts only while the accept
// toggle is on; continuing stores the toggle in the profile, saves it and goes
// to the name-and-age screen.

#include <string>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/UI/Button.h"
#include "engine/UI/Label.h"
#include "engine/UI/Toggle.h"

namespace Core::UI::Screens {

class TermsAndPrivacy : public Engine::Component {
  JUROS_COMPONENT(TermsAndPrivacy)
 public:
  Engine::Ref<Engine::Label> terms;
  Engine::Ref<Engine::Label> privacy;
  Engine::Ref<Engine::Button> continueButton;
  Engine::Ref<Engine::Toggle> acceptedTerms;
  Engine::Ref<Engine::GameObject> termsPanel;
  Engine::Ref<Engine::GameObject> privacyPanel;
  std::string loginScene = "Login";

  void OnChangeToggle();
  void Continue();

  // Before the screen's first frame (and its first input).
  void Awake() override;
  void RemapReferences(const Engine::CloneMap& map) override;
};

}  // namespace Core::UI::Screens
