#include "framework/Essentials/Debugging/Console/TesselConsole.h"

#include <algorithm>
#include <stdexcept>

#include "framework/Essentials/Debugging/Console/CommandHandler.h"

namespace Essentials::Debugging::Console {

TesselConsole::TesselConsole(std::shared_ptr<Settings::DebugSettings> debugSettings,
                             IConsoleView& consoleView)
    : TesselConsole(std::move(debugSettings), consoleView, ContainerCatalogue::Global()) {}

TesselConsole::TesselConsole(std::shared_ptr<Settings::DebugSettings> debugSettings,
                             IConsoleView& consoleView, const ContainerCatalogue& catalogue)
    : m_debugSettings(std::move(debugSettings)), m_consoleView(consoleView) {
  if (!m_debugSettings) throw std::invalid_argument("TesselConsole needs debug settings");
  m_commandRegistry = std::make_unique<CommandRegistry>(*this, catalogue);
  m_commandRegistry->InitializeTesselCommands();
}

TesselConsole::~TesselConsole() = default;

void TesselConsole::AddEntryToLog(const std::string& logEntry, ConsoleEntryType entryType) {
  m_consoleView.ConsoleEntryAdded(logEntry, entryType);
  m_consoleLogEntries.push_back(logEntry);
  if (m_consoleLogEntries.size() >
      static_cast<std::size_t>(std::max(0, m_debugSettings->LogBufferSize()))) {
    m_consoleLogEntries.pop_front();
    m_consoleView.ConsoleQueueExceeded();
  }
}

void TesselConsole::HandleLogInputCommand(const std::string& commandString) {
  if (!commandString.empty()) {
    // Every single space splits: two in a row give an empty argument.
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (;;) {
      std::size_t space = commandString.find(' ', start);
      if (space == std::string::npos) {
        pieces.push_back(commandString.substr(start));
        break;
      }
      pieces.push_back(commandString.substr(start, space - start));
      start = space + 1;
    }
    const std::string commandId = pieces.front();
    std::vector<std::string> args(pieces.begin() + 1, pieces.end());

    AddEntryToLog(commandString, ConsoleEntryType::UserInput);
    const ConsoleCommand* command = FindCommandThatMatchesArgs(commandId, args);
    if (!command) {
      AddEntryToLog("No command matches the given signature", ConsoleEntryType::Error);
    } else {
      // A command may register more commands and so move the table's storage.
      const ConsoleCommand chosen = *command;
      bool argumentsWereHandled = false;
      auto entry = CommandHandler::InvokeCommand(chosen, args, argumentsWereHandled);
      if (entry) AddEntryToLog(entry->Description, entry->EntryType);
    }
  }
  m_consoleView.OnEntrySubmitted();
}

void TesselConsole::ClearConsole() {
  m_consoleLogEntries.clear();
  m_consoleView.ConsoleCleared();
}

const ConsoleCommand* TesselConsole::FindCommandThatMatchesArgs(
    const std::string& commandId, const std::vector<std::string>& args) const {
  const std::vector<ConsoleCommand>* signatures = m_consoleCommands.Find(commandId);
  if (!signatures) return nullptr;
  for (const ConsoleCommand& command : *signatures) {
    const auto& parameters = command.CommandMethod().Parameters();
    if (parameters.size() != args.size()) continue;
    bool allParse = true;
    for (std::size_t i = 0; i < args.size(); ++i) {
      bool ok = false;
      CommandHandler::ParseArgument(args[i], parameters[i], ok);
      allParse = allParse && ok;
    }
    if (allParse) return &command;
  }
  return nullptr;
}

}  // namespace Essentials::Debugging::Console
