#pragma once
// A parsed command argument and the result of a command method. Only strings,
// booleans, 32-bit integers and 32-bit floats are ever parsed from a typed line.

#include <cstdint>
#include <string>
#include <variant>

#include "framework/Essentials/Debugging/Console/ConsoleEntry.h"

namespace Essentials::Debugging::Console {

using CommandArgument = std::variant<std::string, bool, std::int32_t, float>;

// What a command method gave back: nothing (no result, or a result of a type
// the console does not show), a text, or a whole entry.
using CommandResult = std::variant<std::monostate, std::string, ConsoleEntry>;

}  // namespace Essentials::Debugging::Console
