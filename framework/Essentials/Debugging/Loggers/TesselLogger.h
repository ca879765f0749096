#pragma once
// The process-wide logger. Started once before the first scene, it takes every
// message of the engine's log stream logged on the main thread, turns it into a
// timestamped line through its file policy and raises logMessageReceived with the
// line, which the console's logger view shows. After the application quits,
// messages are dropped.

#include <memory>
#include <string>
#include <thread>

#include "engine/Core/CallbackList.h"
#include "engine/Log/Debug.h"
#include "framework/Essentials/Debugging/Loggers/LogLevels.h"
#include "framework/Essentials/Debugging/Loggers/LogPolicy.h"
#include "framework/Essentials/Debugging/Settings/DebugSettings.h"

namespace Essentials::Debugging::Loggers {

// (str, lvl): the formatted line, trailing line break included, and its level.
using LogMessageReceived = Engine::Callback<void(const std::string& str, LogLevels lvl)>;

class TesselLogger {
 public:
  explicit TesselLogger(std::shared_ptr<Settings::DebugSettings> settings);
  ~TesselLogger();
  TesselLogger(const TesselLogger&) = delete;
  TesselLogger& operator=(const TesselLogger&) = delete;

  // Creates the logger with DebugSettings::GetDebugSettings(); does nothing when
  // a logger exists or the application is quitting.
  static void Initialize();
  // The same with the given settings.
  static void Initialize(std::shared_ptr<Settings::DebugSettings> settings);

  // Formats and dispatches one message; dropped when there is no logger.
  static void Log(LogLevels level, const std::string& msg);

  static Engine::CallbackList<void(const std::string&, LogLevels)>& logMessageReceived();

  // Handler of the engine's log stream.
  static void AdaptLogCallback(const std::string& logString, const std::string& stackTrace,
                               Engine::LogType type);
  // Handler of the quit notice: the logger goes, and its log file is closed.
  static void OnQuit();

  // The live logger, or null.
  static TesselLogger* Instance() { return s_instance.get(); }
  LogPolicy& Policy() { return *m_policy; }

 private:
  static inline std::unique_ptr<TesselLogger> s_instance;

  std::unique_ptr<LogPolicy> m_policy;
  std::thread::id m_mainThread;
  bool m_raising = false;
};

}  // namespace Essentials::Debugging::Loggers
