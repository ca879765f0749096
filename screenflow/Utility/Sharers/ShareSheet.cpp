#include "screenflow/Utility/Sharers/ShareSheet.h"

#include "engine/Log/Debug.h"
#include "engine/Platform/PlatformServices.h"
#include "screenflow/UI/Popups/Manager/PopupManager.h"
#include "screenflow/UI/Popups/MessagePopup.h"

namespace Core::Utility::Sharers {

bool ShareSheet::Share(const std::string& subject, const std::string& title,
                       const std::string& text) {
  Engine::Debug::Log("Sharing \"" + title + "\" (" + subject + ")");
  bool copied = Engine::Platform::Current().SetClipboardText(text);
  using UI::Popups::MessagePopup;
  if (auto* manager = UI::Popups::PopupManager::GetInstance())
    if (auto* message = manager->ShowPopup<MessagePopup>())
      message->SetMessage(std::string(copied ? kCopiedMessage : kNotCopiedMessage) + text);
  return copied;
}

}  // namespace Core::Utility::Sharers
