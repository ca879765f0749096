/*
 * Keeps a console tab and a logger tab as data, fed by two routes. Submit passes a line to the
 * console model, which reports back through the IConsoleView calls, while the logger's event calls
 * AddEntryToLogger directly. Each tab has a list of raw entries and a queue of coloured text,
 * which must be extended, trimmed and cleared together. RunLines wraps this in a temporary console
 * and returns what is left in it.
 */
#include "framework/Essentials/Debugging/Console/HeadlessConsole.h"

#include <stdexcept>

#include "engine/Log/Debug.h"
#include "framework/Essentials/Debugging/Console/CommandRegistry.h"
#include "framework/Essentials/Debugging/Console/ConsoleEntryFormat.h"
#include "framework/Essentials/Debugging/Loggers/TesselLogger.h"

namespace Essentials::Debugging::Console {

HeadlessConsole::HeadlessConsole(std::shared_ptr<Settings::DebugSettings> settings)
    : HeadlessConsole(std::move(settings), ContainerCatalogue::Global()) {}

HeadlessConsole::HeadlessConsole(std::shared_ptr<Settings::DebugSettings> settings,
                                 const ContainerCatalogue& catalogue)
    : m_settings(std::move(settings)) {
  if (!m_settings) throw std::invalid_argument("HeadlessConsole needs debug settings");
  // Subscribed before the model is made, so that lines logged during its set-up reach the logger
  // tab.
  Loggers::TesselLogger::logMessageReceived().Add(
      Engine::Bind(this, &HeadlessConsole::AddEntryToLogger));
  m_console = std::make_unique<TesselConsole>(m_settings, *this, catalogue);
  CommandRegistry::RegisterContainer(
      std::make_shared<ConsoleHelperCommandsContainer>(*m_console, *this));
}

HeadlessConsole::~HeadlessConsole() {
  // The event holds a handler bound to this object, so it has to go before the object does.
  Loggers::TesselLogger::logMessageReceived().Remove(
      Engine::Bind(this, &HeadlessConsole::AddEntryToLogger));
  m_console.reset();
}

HeadlessConsole::RunResult HeadlessConsole::RunLines(const std::vector<std::string>& lines) {
  return RunLines(lines, Settings::DebugSettings::GetDebugSettings());
}

HeadlessConsole::RunResult HeadlessConsole::RunLines(
    const std::vector<std::string>& lines, std::shared_ptr<Settings::DebugSettings> settings) {
  HeadlessConsole console(std::move(settings));
  RunResult result;
  for (const std::string& line : lines) {
    try {
      console.Submit(line);
    } catch (const std::exception& e) {
      Engine::Debug::LogException(e);
      result.Failures.push_back(line + ": " + e.what());
    }
  }
  result.Entries = console.EntryTexts();
  return result;
}

void HeadlessConsole::Submit(const std::string& line) {
  m_console->HandleLogInputCommand(line);
}

std::vector<std::string> HeadlessConsole::EntryTexts() const {
  std::vector<std::string> texts;
  texts.reserve(m_entries.size());
  for (const ShownEntry& entry : m_entries) texts.push_back(entry.Text);
  return texts;
}

void HeadlessConsole::ConsoleEntryAdded(const std::string& logEntry, ConsoleEntryType entryType) {
  const Engine::Color color = ConsoleEntryFormat::GetColorFromConsoleEntry(*m_settings, entryType);
  // The colour is fixed on arrival; a later change of the settings does not recolour entries
  // already shown.
  m_entries.push_back({logEntry, entryType, color});
  m_consoleText.Append(ConsoleEntryFormat::FormatConsoleEntry(logEntry, color));
}

void HeadlessConsole::ConsoleQueueExceeded() {
  if (!m_entries.empty()) m_entries.pop_front();
  m_consoleText.RemoveOldest();
}

void HeadlessConsole::ConsoleCleared() {
  m_entries.clear();
  m_consoleText.Clear();
}

void HeadlessConsole::ClearLoggerView() {
  m_loggerLines.clear();
  m_loggerText.Clear();
}

void HeadlessConsole::AddEntryToLogger(const std::string& logMessage, Loggers::LogLevels logLevel) {
  const Engine::Color color = ConsoleEntryFormat::GetColorFromLogLevel(*m_settings, logLevel);
  m_loggerLines.push_back(logMessage);
  m_loggerText.Append(ConsoleEntryFormat::FormatLoggerLine(logMessage, color));
  // One line at most is dropped per call. With a buffer size of 3, the fourth line makes the count
  // 4 and the oldest goes; with 0, a line is removed as soon as it is added. The clamp keeps a
  // negative size from turning into a huge unsigned limit.
  if (m_loggerText.Count() > static_cast<std::size_t>(std::max(0, m_settings->LogBufferSize()))) {
    m_loggerLines.pop_front();
    m_loggerText.RemoveOldest();
  }
}

}  // namespace Essentials::Debugging::Console
