#pragma once
// Sharing the game: the pupil's own message (optional), the invitation and the
// game's link, and, when the box is ticked, the link to the teacher's guide.
// The text is shared after the frame ends.

#include <string>

#include "engine/Core/Ref.h"
#include "engine/UI/InputField.h"
#include "engine/UI/Toggle.h"
#include "screenflow/UI/Popups/GenericPopup.h"

namespace Core::UI::Popups {

class SharePopUp : public GenericPopup {
 public:
  static constexpr const char* kPlaceholder = "Digite uma mensagem...";
  static constexpr const char* kTitle = "Venha Jogar!";

  Engine::Ref<Engine::InputField> inputField;
  Engine::Ref<Engine::Toggle> checkbox;
  std::string appUrl;
  std::string guiaUrl;
  std::string _defaultMessage = "Baixe agora o RED: ";

  void Share();
  void RequestHide() override;

  // The game's address: in a browser the page it is served from, else the
  // content's setting (`configured`, empty when unset).
  static std::string GameAddress(const std::string& configured);
  // The teacher's guide's address: beside the served page, else the setting.
  static std::string GuideAddress(const std::string& configured);

  // The shared text for a typed message and the state of the guide box.
  std::string ComposeText(const std::string& typed, bool includeGuide) const;

 private:
  Engine::Routine ShareAtEndOfFrame(std::string typed, bool includeGuide);
};

}  // namespace Core::UI::Popups
