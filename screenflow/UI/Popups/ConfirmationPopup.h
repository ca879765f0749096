#pragma once
// A yes/no question. Yes closes the popup and then runs the positive case;
// no closes it and forgets the positive case.

#include <functional>
#include <string>

#include "engine/Core/Ref.h"
#include "engine/UI/Label.h"
#include "screenflow/UI/Popups/GenericPopup.h"

namespace Core::UI::Popups {

class ConfirmationPopup : public GenericPopup {
 public:
  Engine::Ref<Engine::Label> descriptionText;

  void SetPositiveCase(std::function<void()> action) { _onPositiveCase = std::move(action); }
  void SetText(const std::string& text);
  const std::string& Text() const;
  void OnYes();
  void OnNo();
  void RequestHide() override;
  bool HasPositiveCase() const { return static_cast<bool>(_onPositiveCase); }

 private:
  std::function<void()> _onPositiveCase;
};

}  // namespace Core::UI::Popups
