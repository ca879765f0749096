#pragma once
// A yes/no question. Yes closes the popup and then runs the positive case;
// no closes it, forgets the positive case and runs the negative case, if the
// question has one (a question whose two answers both go on). Closing it
// otherwise runs neither.

#include <functional>
#include <string>

#include "engine/Core/Ref.h"
#include "engine/UI/Label.h"
#include "screenflow/UI/Popups/GenericPopup.h"

namespace Core::UI::Popups {

class ConfirmationPopup : public GenericPopup {
 public:
  Engine::Ref<Engine::Label> descriptionText;

  // A new question: the positive case, and no negative case until one is set.
  void SetPositiveCase(std::function<void()> action) {
    _onPositiveCase = std::move(action);
    _onNegativeCase = nullptr;
  }
  void SetNegativeCase(std::function<void()> action) { _onNegativeCase = std::move(action); }
  void SetText(const std::string& text);
  const std::string& Text() const;
  void OnYes();
  void OnNo();
  void RequestHide() override;
  bool HasPositiveCase() const { return static_cast<bool>(_onPositiveCase); }

 private:
  std::function<void()> _onPositiveCase;
  std::function<void()> _onNegativeCase;
};

}  // namespace Core::UI::Popups
