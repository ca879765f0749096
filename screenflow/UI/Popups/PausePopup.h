#pragma once
// The pause window: a way back to the menu, after a confirmation.

#include <string>

#include "screenflow/UI/Popups/GenericPopup.h"

namespace Core::UI::Popups {

class PausePopup : public GenericPopup {
 public:
  std::string menuSceneName = "MainMenu";

  // Asks "Deseja voltar para o menu?"; yes closes the pause window and loads
  // the menu scene (the time scale is left as it is).
  void BackToMenu();
  void RequestHide() override;

 private:
  void GoBackToMenu();
};

}  // namespace Core::UI::Popups
