#pragma once
// What the console's helper commands need from the window around the console:
// closing it ("close") and emptying its logger tab ("clearLogger").

namespace Essentials::Debugging::Console {

class IDebuggerView {
 public:
  virtual ~IDebuggerView() = default;
  virtual void CloseDebugger() = 0;
  // Empties the logger tab; the log file is left as it is.
  virtual void ClearLoggerView() = 0;
};

}  // namespace Essentials::Debugging::Console
