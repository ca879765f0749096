/*
 * Implements the console's built-in commands by passing them on: window actions go to the debugger
 * view, log and table work to the console. BindCommands describes the methods in a table that
 * CommandRegistry reads to register them. Both objects are held by reference, so they must stay
 * alive as long as the commands can run.
 */
#include "framework/Essentials/Debugging/Console/ConsoleHelperCommandsContainer.h"

#include <fmt/format.h>

#include "framework/Essentials/Debugging/Console/TesselConsole.h"

namespace Essentials::Debugging::Console {

// Defines the table without a catalogue entry, since discovery cannot supply the console and the
// view that the constructor needs.
JUROS_DEFINE_CONTAINER_CLASS(ConsoleHelperCommandsContainer)

void ConsoleHelperCommandsContainer::BindCommands(
    ContainerClassBuilder<ConsoleHelperCommandsContainer>& table) {
  using Self = ConsoleHelperCommandsContainer;
  table.Constructor<TesselConsole&, IDebuggerView&>();
  table.Method("CloseConsole", &Self::CloseConsole).Attribute({"close", "Close the Debugger view"});
  table.Method("ClearConsole", &Self::ClearConsole)
      .Attribute({"clearConsole", "Clears every message logged to Debugger Console"});
  table.Method("ClearLogger", &Self::ClearLogger)
      .Attribute({"clearLogger",
                  "Clears every message logged to Debugger Logger View. Log file will not be "
                  "cleared"});
  // Shares the id "help" with the next method; the two coexist because one takes no parameter and
  // the other a string.
  table.Method("ShowAllCommands", &Self::ShowAllCommands)
      .Attribute({"help", "Prints every command alias registered to the Console"});
  table.Method("GetCommandUsage", &Self::GetCommandUsage, "commandId")
      .Attribute({"help", "Show the usage of a command"});
}

void ConsoleHelperCommandsContainer::CloseConsole() {
  m_debuggerView.CloseDebugger();
}

void ConsoleHelperCommandsContainer::ClearConsole() {
  m_tesselConsole.ClearConsole();
}

void ConsoleHelperCommandsContainer::ClearLogger() {
  m_debuggerView.ClearLoggerView();
}

void ConsoleHelperCommandsContainer::ShowAllCommands() {
  // Each line goes in as it is made; the table does not change meanwhile.
  for (const auto& [id, signatures] : m_tesselConsole.ConsoleCommands().Entries()) {
    m_tesselConsole.AddEntryToLog(
        fmt::format("{} [{} available signatures]", id, signatures.size()),
        ConsoleEntryType::ConsoleMessage);
  }
}

// Ids match exactly, so "Help" is not found and gives a warning. A found id gives one line per
// signature, such as "help commandId - Show the usage of a command".
ConsoleEntry ConsoleHelperCommandsContainer::GetCommandUsage(const std::string& commandId) {
  const std::vector<ConsoleCommand>* signatures = m_tesselConsole.ConsoleCommands().Find(commandId);
  if (!signatures) {
    return ConsoleEntry("Command <" + commandId + "> does not exist", ConsoleEntryType::Warning);
  }
  std::string text = "Registered Signatures for " + commandId + ": \n";
  for (std::size_t i = 0; i < signatures->size(); ++i) {
    if (i > 0) text += "\n";
    const ConsoleCommand& command = (*signatures)[i];
    text += command.GetNamedSignature() + " - " + command.Description();
  }
  return ConsoleEntry(text, ConsoleEntryType::ConsoleMessage);
}

}  // namespace Essentials::Debugging::Console
