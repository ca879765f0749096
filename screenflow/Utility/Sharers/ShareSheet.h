#pragma once
// The device's way of sharing a text. On a desktop there is no share sheet: the
// text goes to the clipboard and a message popup says so (or, when there is no
// clipboard, shows the text to copy by hand).

#include <string>

namespace Core::Utility::Sharers {

class ShareSheet {
 public:
  static constexpr const char* kCopiedMessage = "Convite copiado! Cole onde quiser compartilhar:\n";
  static constexpr const char* kNotCopiedMessage =
      "Não foi possível copiar. Compartilhe este texto:\n";

  // Returns whether the text was copied.
  static bool Share(const std::string& subject, const std::string& title, const std::string& text);
};

}  // namespace Core::Utility::Sharers
