#pragma once
// Other games of the same makers; its way back leaves the settings beneath.

#include "screenflow/UI/Popups/GenericPopup.h"

namespace Core::UI::Popups {

class MoreGamesPopup : public GenericPopup {
 public:
  void OpenSettings() { RequestHide(); }
  void RequestHide() override;
};

}  // namespace Core::UI::Popups
