#pragma once
// The popup that holds the curriculum pager (BnccItemPopup).

#include "screenflow/UI/Popups/GenericPopup.h"

namespace Core::UI::Popups {

class BnccPopup : public GenericPopup {
 public:
  void RequestHide() override;
};

}  // namespace Core::UI::Popups
