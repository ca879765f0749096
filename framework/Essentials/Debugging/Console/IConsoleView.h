#pragma once
// What shows a console model's entries: the debugger window's console tab, or a
// headless view for tools and tests.

#include <string>

#include "framework/Essentials/Debugging/Console/ConsoleEntryType.h"

namespace Essentials::Debugging::Console {

class IConsoleView {
 public:
  virtual ~IConsoleView() = default;
  // A typed line has been handled.
  virtual void OnEntrySubmitted() = 0;
  // One more entry to show.
  virtual void ConsoleEntryAdded(const std::string& logEntry, ConsoleEntryType entryType) = 0;
  // The oldest shown entry is to be dropped.
  virtual void ConsoleQueueExceeded() = 0;
  // Every entry is to be dropped.
  virtual void ConsoleCleared() = 0;
};

}  // namespace Essentials::Debugging::Console
