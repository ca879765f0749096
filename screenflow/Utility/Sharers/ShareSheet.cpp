#include "screenflow/Utility/Sharers/ShareSheet.h"

#include "engine/Log/Debug.h"
#include "engine/Platform/PlatformServices.h"
#include "screenflow/UI/Popups/Manager/PopupManager.h"
#include "screenflow/UI/Popups/MessagePopup.h"

namespace Core::Utility::Sharers {

void ShareSheet::Share(const std::string& subject, const std::string& title,
                       const std::string& text) {
  Engine::Debug::Log("Sharing \"" + title + "\" (" + subject + ")");
  Engine::Platform::Current().Share(title, text, [text](Engine::ShareOutcome outcome) {
    using Engine::ShareOutcome;
    if (outcome == ShareOutcome::Shared || outcome == ShareOutcome::Cancelled) return;
    using UI::Popups::MessagePopup;
    if (auto* manager = UI::Popups::PopupManager::GetInstance())
      if (auto* message = manager->ShowPopup<MessagePopup>())
        message->SetMessage(
            std::string(outcome == ShareOutcome::Copied ? kCopiedMessage : kNotCopiedMessage) +
            text);
  });
}

}  // namespace Core::Utility::Sharers
