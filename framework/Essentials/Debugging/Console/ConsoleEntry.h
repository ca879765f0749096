#pragma once
// One line of the console: its text and what kind of line it is.

#include <string>

#include "framework/Essentials/Debugging/Console/ConsoleEntryType.h"

namespace Essentials::Debugging::Console {

struct ConsoleEntry {
  ConsoleEntry(std::string description, ConsoleEntryType entryType)
      : Description(std::move(description)), EntryType(entryType) {}

  std::string Description;
  ConsoleEntryType EntryType;

  bool operator==(const ConsoleEntry&) const = default;
};

}  // namespace Essentials::Debugging::Console
