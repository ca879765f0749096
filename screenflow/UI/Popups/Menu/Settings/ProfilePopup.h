#pragma once
// The pupil's profile inside the game, under the settings: the name and the
// age changed (the age in digits), and starting over after a confirmation. To
// start over, the profile and the saved progress are kept aside (renamed with
// "reset" and the date, as `juros profile reset` and `juros save reset` do), and
// the game goes back to its first screen.

#include <string>

#include "engine/Core/Ref.h"
#include "engine/UI/InputField.h"
#include "engine/UI/Label.h"
#include "screenflow/UI/Popups/GenericPopup.h"

namespace Core::UI::Popups {

class ProfilePopup : public GenericPopup {
 public:
  static constexpr const char* kSaved = "Perfil salvo.";
  static constexpr const char* kStartOverQuestion =
      "Começar de novo? O jogo volta ao início, sem fases vencidas. O progresso e o perfil de "
      "agora ficam guardados à parte neste aparelho.";

  Engine::Ref<Engine::InputField> nameField;
  Engine::Ref<Engine::InputField> ageField;
  std::string firstScene = "TermsAndPrivacy";

  // Each time it opens, the fields show what the profile holds.
  void OnEnable() override;
  // Keeps the name and the age typed (a blank field keeps what was there).
  void Save();
  // Asks, then starts over.
  void AskStartOver();
  void StartOver();
  void RequestHide() override;
  void RemapReferences(const Engine::CloneMap& map) override;
};

}  // namespace Core::UI::Popups
