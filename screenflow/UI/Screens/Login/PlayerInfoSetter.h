#pragma once
// The name-and-age screen of the first run. While both a name and an age are
// entered the continue button shows (it stores them in the profile), else the
// skip button; either clears the profile's first-run flag, saves it and goes to
// the main menu.

#include <string>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/UI/Button.h"
#include "engine/UI/InputField.h"

namespace Core::UI::Screens {

class PlayerInfoSetter : public Engine::Component {
  JUROS_COMPONENT(PlayerInfoSetter)
 public:
  static constexpr const char* kNamePlaceholder = "Nome...";
  static constexpr const char* kAgePlaceholder = "Idade...";

  Engine::Ref<Engine::InputField> nameField;
  Engine::Ref<Engine::InputField> ageField;
  Engine::Ref<Engine::Button> skipButton;
  Engine::Ref<Engine::Button> continueButton;
  std::string loginSceneName = "Login";
  std::string menuScene = "MainMenu";

  void OnNameChanged(const std::string& newName);
  void OnAgeChanged(const std::string& newAge);
  void Skip();
  void Continue();

  bool HasName() const { return _hasName; }
  bool HasAge() const { return _hasAge; }

  void Awake() override;
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  void RefreshButtons();

  std::string _playerName;
  bool _hasName = false;
  std::string _playerAge;
  bool _hasAge = false;
};

}  // namespace Core::UI::Screens
