#include "framework/Essentials/Debugging/Console/LoggerView.h"

#include <algorithm>

#include "engine/UI/Label.h"
#include "framework/Essentials/Debugging/Console/ConsoleEntryFormat.h"
#include "framework/Essentials/Debugging/Console/DebuggerView.h"
#include "framework/Essentials/Debugging/Loggers/TesselLogger.h"

namespace Essentials::Debugging::Console {

LoggerView::~LoggerView() {
  Unsubscribe();
}

void LoggerView::SetDebuggerView(DebuggerView* view) {
  m_debuggerView = view;
}

void LoggerView::Awake() {
  if (!m_debugSettings) m_debugSettings = Settings::DebugSettings::GetDebugSettings();
  if (!m_subscribed) {
    Loggers::TesselLogger::logMessageReceived().Add(
        Engine::Bind(this, &LoggerView::AddEntryToLogger));
    m_subscribed = true;
  }
}

void LoggerView::OnDestroy() {
  Unsubscribe();
}

void LoggerView::Unsubscribe() {
  if (!m_subscribed) return;
  m_subscribed = false;
  Loggers::TesselLogger::logMessageReceived().Remove(
      Engine::Bind(this, &LoggerView::AddEntryToLogger));
}

void LoggerView::AddEntryToLogger(const std::string& logMessage, Loggers::LogLevels logLevel) {
  m_loggerEntries.Append(FormatInputString(logLevel, logMessage));
  const auto limit = static_cast<std::size_t>(std::max(0, m_debugSettings->LogBufferSize()));
  if (m_loggerEntries.Count() > limit) m_loggerEntries.RemoveOldest();
  ShowText();
}

void LoggerView::ClearLog() {
  m_loggerEntries.Clear();
  ShowText();
}

std::string LoggerView::FormatInputString(Loggers::LogLevels entryType,
                                          const std::string& inputString) const {
  return ConsoleEntryFormat::FormatLoggerLine(inputString, GetColorFromConsoleEntry(entryType));
}

Engine::Color LoggerView::GetColorFromConsoleEntry(Loggers::LogLevels logLevel) const {
  return ConsoleEntryFormat::GetColorFromLogLevel(*m_debugSettings, logLevel);
}

void LoggerView::ShowText() {
  if (auto* field = m_loggerTextField.Get()) field->SetText(m_loggerEntries.Text());
  if (auto* debuggerView = m_debuggerView.Get()) debuggerView->ScrollToBottom();
}

}  // namespace Essentials::Debugging::Console
