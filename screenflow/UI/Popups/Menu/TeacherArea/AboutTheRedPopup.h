#pragma once
// About the educational resource: what it teaches, to whom, how it was made.

#include "screenflow/UI/Popups/GenericPopup.h"

namespace Core::UI::Popups {

class AboutTheRedPopup : public GenericPopup {
 public:
  void RequestHide() override;
};

}  // namespace Core::UI::Popups
