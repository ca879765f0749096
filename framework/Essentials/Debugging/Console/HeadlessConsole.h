#pragma once
// The developer console without a window: a console tab and a logger tab kept as
// text, for tools (`juros console`) and tests. It is set up as the debugger
// window sets up its console: the logger tab listens to the logger, the console
// model registers what it finds, then the helper commands are handed over.
// It starts closed, like the window.

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math/Math.h"
#include "framework/Essentials/Debugging/Console/ConsoleEntryType.h"
#include "framework/Essentials/Debugging/Console/ConsoleHelperCommandsContainer.h"
#include "framework/Essentials/Debugging/Console/ContainerCatalogue.h"
#include "framework/Essentials/Debugging/Console/FormattedTextQueue.h"
#include "framework/Essentials/Debugging/Console/IConsoleView.h"
#include "framework/Essentials/Debugging/Console/IDebuggerView.h"
#include "framework/Essentials/Debugging/Console/TesselConsole.h"
#include "framework/Essentials/Debugging/Loggers/LogLevels.h"
#include "framework/Essentials/Debugging/Settings/DebugSettings.h"

namespace Essentials::Debugging::Console {

class HeadlessConsole : public IConsoleView, public IDebuggerView {
 public:
  struct ShownEntry {
    std::string Text;
    ConsoleEntryType EntryType;
    Engine::Color Color;
  };

  // What a run of lines left in the console.
  struct RunResult {
    // The texts the console shows at the end, oldest first, without colour tags.
    std::vector<std::string> Entries;
    // One text per line whose command threw: "<line>: <what it threw>".
    std::vector<std::string> Failures;
  };

  explicit HeadlessConsole(std::shared_ptr<Settings::DebugSettings> settings);
  HeadlessConsole(std::shared_ptr<Settings::DebugSettings> settings,
                  const ContainerCatalogue& catalogue);
  ~HeadlessConsole() override;
  HeadlessConsole(const HeadlessConsole&) = delete;
  HeadlessConsole& operator=(const HeadlessConsole&) = delete;

  // Runs the lines one after the other as if typed and submitted, on a console
  // with DebugSettings::GetDebugSettings(). A line whose command throws is
  // logged as an engine exception and listed in Failures; the next line runs.
  static RunResult RunLines(const std::vector<std::string>& lines);
  static RunResult RunLines(const std::vector<std::string>& lines,
                            std::shared_ptr<Settings::DebugSettings> settings);

  // Handles one typed line; a failure thrown by the command travels on.
  void Submit(const std::string& line);

  const std::deque<ShownEntry>& Entries() const { return m_entries; }
  std::vector<std::string> EntryTexts() const;
  // What the console tab's text field holds (colour tags included).
  const std::string& ConsoleText() const { return m_consoleText.Text(); }
  // What the logger tab's text field holds, and its lines as the logger gave
  // them.
  const std::string& LoggerText() const { return m_loggerText.Text(); }
  const std::deque<std::string>& LoggerLines() const { return m_loggerLines; }
  int SubmittedCount() const { return m_submitted; }
  bool IsOpen() const { return m_isOpen; }
  void OpenDebugger() { m_isOpen = true; }

  TesselConsole& Console() { return *m_console; }

  // IConsoleView
  void OnEntrySubmitted() override { ++m_submitted; }
  void ConsoleEntryAdded(const std::string& logEntry, ConsoleEntryType entryType) override;
  void ConsoleQueueExceeded() override;
  void ConsoleCleared() override;

  // IDebuggerView
  void CloseDebugger() override { m_isOpen = false; }
  void ClearLoggerView() override;

  // The logger tab's handler of TesselLogger::logMessageReceived.
  void AddEntryToLogger(const std::string& logMessage, Loggers::LogLevels logLevel);

 private:
  std::shared_ptr<Settings::DebugSettings> m_settings;
  std::deque<ShownEntry> m_entries;
  FormattedTextQueue m_consoleText;
  FormattedTextQueue m_loggerText;
  std::deque<std::string> m_loggerLines;
  int m_submitted = 0;
  bool m_isOpen = false;
  std::unique_ptr<TesselConsole> m_console;
};

}  // namespace Essentials::Debugging::Console
