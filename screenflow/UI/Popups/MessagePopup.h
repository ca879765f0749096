#pragma once
// A message with an OK button; OK closes the popup and then runs the close action.

#include <functional>
#include <string>

#include "engine/Core/Ref.h"
#include "engine/UI/Label.h"
#include "screenflow/UI/Popups/GenericPopup.h"

namespace Core::UI::Popups {

class MessagePopup : public GenericPopup {
 public:
  Engine::Ref<Engine::Label> messageTxt;

  void SetOnCloseAction(std::function<void()> action) { _onClose = std::move(action); }
  void SetMessage(const std::string& message);
  const std::string& Message() const;
  void OnOk();
  void RequestHide() override;

 private:
  std::function<void()> _onClose;
};

}  // namespace Core::UI::Popups
