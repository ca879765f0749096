/*
 * Tells the kinds of console line apart, which decides their colour.
 */
#pragma once

#include <cstdint>

namespace Essentials::Debugging::Console {

enum class ConsoleEntryType : std::int32_t {
  ConsoleMessage = 0,
  UserInput = 1,
  Error = 2,
  Warning = 3
};

}  // namespace Essentials::Debugging::Console
