#pragma once
// A slider for the screen's brightness; every change goes to the device at once.

#include "engine/Core/Ref.h"
#include "engine/UI/Slider.h"
#include "screenflow/UI/Popups/GenericPopup.h"

namespace Core::UI::Popups {

class BrightnessPopup : public GenericPopup {
 public:
  Engine::Ref<Engine::Slider> _brightness;

  // Shows the popup with the slider at the device's brightness now.
  void Show() override;
  void SetCurrentBrightness(float value);
  void ChangeBrightness(float value);
  void RequestHide() override;
};

}  // namespace Core::UI::Popups
