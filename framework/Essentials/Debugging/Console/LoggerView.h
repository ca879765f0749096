#pragma once
// The logger tab of the debugger window: the logger's lines, coloured by level,
// at most LogBufferSize of them. It listens from the moment it is created, so
// lines logged before the window exists are only in the log file.

#include <memory>
#include <string>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Math/Math.h"
#include "engine/UI/Label.h"
#include "framework/Essentials/Debugging/Console/FormattedTextQueue.h"
#include "framework/Essentials/Debugging/Loggers/LogLevels.h"
#include "framework/Essentials/Debugging/Settings/DebugSettings.h"

namespace Essentials::Debugging::Console {

class DebuggerView;

class LoggerView : public Engine::Component {
 public:
  LoggerView() = default;
  ~LoggerView() override;

  // Handler of TesselLogger::logMessageReceived.
  void AddEntryToLogger(const std::string& logMessage, Loggers::LogLevels logLevel);
  // Empties the tab; the log file stays as it is.
  void ClearLog();

  std::string FormatInputString(Loggers::LogLevels entryType, const std::string& inputString) const;
  Engine::Color GetColorFromConsoleEntry(Loggers::LogLevels logLevel) const;

  // The formatted lines shown, oldest first.
  const FormattedTextQueue& LoggerEntries() const { return m_loggerEntries; }

  // ---- template wiring ----
  void SetDebugSettings(std::shared_ptr<Settings::DebugSettings> settings) {
    m_debugSettings = std::move(settings);
  }
  void SetDebuggerView(DebuggerView* view);
  void SetLoggerTextField(Engine::Label* field) { m_loggerTextField = field; }

  void Awake() override;
  void OnDestroy() override;

 private:
  void Unsubscribe();
  void ShowText();

  Engine::Ref<DebuggerView> m_debuggerView;
  Engine::Ref<Engine::Label> m_loggerTextField;
  std::shared_ptr<Settings::DebugSettings> m_debugSettings;
  FormattedTextQueue m_loggerEntries;
  bool m_subscribed = false;
};

}  // namespace Essentials::Debugging::Console
