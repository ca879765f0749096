#pragma once
// Standard Base64 (RFC 4648 alphabet, "=" padding; written without line breaks).

#include <string>
#include <string_view>

namespace Core::SaveSystem::Encryption {

class Base64 {
 public:
  static std::string Encode(std::string_view bytes);
  // Skips white space (space, tab, line breaks) anywhere in the text; the rest
  // is strict: its length must be a multiple of 4, only the alphabet and final
  // padding are allowed, and unused bits must be zero. Throws
  // std::invalid_argument otherwise.
  static std::string Decode(std::string_view text);
};

}  // namespace Core::SaveSystem::Encryption
