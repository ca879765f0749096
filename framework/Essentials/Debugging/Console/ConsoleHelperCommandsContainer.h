#pragma once
// The console's own commands: "close", "clearConsole", "clearLogger" and the two
// "help" signatures. It works on one console and its window, so the window
// creates it and hands it over with CommandRegistry::RegisterContainer.

#include <string>

#include "framework/Essentials/Debugging/Console/CommandsContainer.h"
#include "framework/Essentials/Debugging/Console/ConsoleEntry.h"
#include "framework/Essentials/Debugging/Console/IDebuggerView.h"

namespace Essentials::Debugging::Console {

class TesselConsole;

class ConsoleHelperCommandsContainer : public CommandsContainer {
  JUROS_COMMANDS_CONTAINER(ConsoleHelperCommandsContainer)

 public:
  ConsoleHelperCommandsContainer(TesselConsole& tesselConsole, IDebuggerView& debuggerView)
      : m_tesselConsole(tesselConsole), m_debuggerView(debuggerView) {}

  void CloseConsole();
  void ClearConsole();
  void ClearLogger();
  // One line per id: "timescale [2 available signatures]".
  void ShowAllCommands();
  ConsoleEntry GetCommandUsage(const std::string& commandId);

  const TesselConsole* BoundConsole() const override { return &m_tesselConsole; }

 private:
  TesselConsole& m_tesselConsole;
  IDebuggerView& m_debuggerView;
};

}  // namespace Essentials::Debugging::Console
