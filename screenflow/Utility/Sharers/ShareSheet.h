#pragma once
// The device's way of sharing a text: its share sheet where it has one (a
// phone's browser), else the clipboard. What the pupil is told follows what
// happened: nothing when the share sheet took the text or the pupil closed it
// (the sheet said all there was to say), "copied" only when the text is on the
// clipboard, and the text to copy by hand when neither worked.

#include <string>

namespace Core::Utility::Sharers {

class ShareSheet {
 public:
  static constexpr const char* kCopiedMessage = "Convite copiado! Cole onde quiser compartilhar:\n";
  static constexpr const char* kNotCopiedMessage =
      "Não foi possível copiar. Compartilhe este texto:\n";

  // Offers the text; the message (if any) shows once the device answers.
  static void Share(const std::string& subject, const std::string& title, const std::string& text);
};

}  // namespace Core::Utility::Sharers
