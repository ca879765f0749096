#pragma once
// Parses a typed line's arguments into a signature's parameter types and runs the
// command. Strings are taken as they are; booleans are "True"/"False" in any
// case; integers are read in the current culture; floats always in the
// invariant culture (a point as decimal separator).

#include <optional>
#include <string>
#include <vector>

#include "framework/Essentials/Debugging/Console/CommandArgument.h"
#include "framework/Essentials/Debugging/Console/ConsoleCommand.h"
#include "framework/Essentials/Debugging/Console/ConsoleEntry.h"
#include "framework/Essentials/Debugging/Console/NumberCulture.h"
#include "framework/Essentials/Debugging/Console/ParameterInfo.h"

namespace Essentials::Debugging::Console {

class CommandHandler {
 public:
  // Parses and invokes. `argumentsWereHandled` tells whether the arguments
  // parsed; when they did not, the result is a warning with the usage.
  static std::optional<ConsoleEntry> InvokeCommand(const ConsoleCommand& consoleCommand,
                                                   const std::vector<std::string>& consoleArgs,
                                                   bool& argumentsWereHandled);

  // One value per parameter; extra arguments are ignored, missing ones fail.
  static std::vector<CommandArgument> ParseArgs(const ConsoleCommand& consoleCommand, bool& success,
                                                const std::vector<std::string>& args);

  static CommandArgument ParseArgument(const std::string& str, const ParameterInfo& parameterInfo,
                                       bool& parseSuccessful);

  static NumberCulture CurrentCulture() { return s_currentCulture; }
  static void SetCurrentCulture(NumberCulture culture) { s_currentCulture = culture; }

 private:
  static inline NumberCulture s_currentCulture = NumberCulture::PtBR;
};

}  // namespace Essentials::Debugging::Console
