#include "framework/Essentials/Debugging/Console/InvariantNumber.h"

#include <charconv>

namespace Essentials::Debugging::Console {

std::string InvariantNumber::ShortestFloat(float value) {
  char buffer[32];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

}  // namespace Essentials::Debugging::Console
