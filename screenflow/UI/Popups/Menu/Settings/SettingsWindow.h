#pragma once
// The popup that holds the settings controls (SettingsPopup).

#include "screenflow/UI/Popups/GenericPopup.h"

namespace Core::UI::Popups {

class SettingsWindow : public GenericPopup {
 public:
  void RequestHide() override;
};

}  // namespace Core::UI::Popups
