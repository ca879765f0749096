#include "screenflow/Utility/Sharers/Sharer.h"

#include "screenflow/Utility/Sharers/ShareSheet.h"

namespace Core::Utility::Sharers {

void Sharer::Share() {
  StartRoutine(ShareAtEndOfFrame());
}

Engine::Routine Sharer::ShareAtEndOfFrame() {
  co_await Engine::Wait::EndOfFrame();
  ShareSheet::Share(subject, title, Text());
}

}  // namespace Core::Utility::Sharers
