#pragma once
// The console model: the command table, the entries shown (at most
// LogBufferSize of them) and the handling of a typed line. Its view shows what
// it adds; the model itself knows no widget.

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "framework/Essentials/Debugging/Console/CommandRegistry.h"
#include "framework/Essentials/Debugging/Console/CommandTable.h"
#include "framework/Essentials/Debugging/Console/ConsoleEntryType.h"
#include "framework/Essentials/Debugging/Console/ContainerCatalogue.h"
#include "framework/Essentials/Debugging/Console/IConsoleView.h"
#include "framework/Essentials/Debugging/Settings/DebugSettings.h"

namespace Essentials::Debugging::Console {

class TesselConsole {
 public:
  // Registers the containers waiting to be registered and those found in the
  // global catalogue; the view hears of every entry from the start.
  TesselConsole(std::shared_ptr<Settings::DebugSettings> debugSettings, IConsoleView& consoleView);
  // The same, discovering containers in `catalogue`.
  TesselConsole(std::shared_ptr<Settings::DebugSettings> debugSettings, IConsoleView& consoleView,
                const ContainerCatalogue& catalogue);
  ~TesselConsole();
  TesselConsole(const TesselConsole&) = delete;
  TesselConsole& operator=(const TesselConsole&) = delete;

  void AddEntryToLog(const std::string& logEntry, ConsoleEntryType entryType);
  // Echoes the line, runs the command it names and shows its result. A failure
  // thrown by the command travels to the caller.
  void HandleLogInputCommand(const std::string& commandString);
  void ClearConsole();
  // The first signature of `commandId` whose parameters take `args`, or null.
  const ConsoleCommand* FindCommandThatMatchesArgs(const std::string& commandId,
                                                   const std::vector<std::string>& args) const;

  const CommandTable& ConsoleCommands() const { return m_consoleCommands; }
  IConsoleView& View() const { return m_consoleView; }
  const std::deque<std::string>& ConsoleLogEntries() const { return m_consoleLogEntries; }
  const Settings::DebugSettings& DebugSettings() const { return *m_debugSettings; }
  CommandRegistry& Registry() { return *m_commandRegistry; }

 private:
  friend class CommandRegistry;

  std::shared_ptr<Settings::DebugSettings> m_debugSettings;
  std::deque<std::string> m_consoleLogEntries;
  CommandTable m_consoleCommands;
  IConsoleView& m_consoleView;
  std::unique_ptr<CommandRegistry> m_commandRegistry;
};

}  // namespace Essentials::Debugging::Console
