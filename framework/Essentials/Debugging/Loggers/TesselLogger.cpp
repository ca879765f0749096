#include "framework/Essentials/Debugging/Loggers/TesselLogger.h"

#include "engine/Core/Application.h"
#include "framework/Essentials/Debugging/Loggers/FilePolicy.h"

namespace Essentials::Debugging::Loggers {

TesselLogger::TesselLogger(std::shared_ptr<Settings::DebugSettings> settings)
    : m_policy(std::make_unique<FilePolicy>(std::move(settings))),
      m_mainThread(std::this_thread::get_id()) {}

TesselLogger::~TesselLogger() {
  Engine::Debug::MessageReceived().Remove(&TesselLogger::AdaptLogCallback);
  Engine::Application::Quitting().Remove(&TesselLogger::OnQuit);
}

void TesselLogger::Initialize() {
  if (s_instance || Engine::Application::IsQuitting()) return;
  Initialize(Settings::DebugSettings::GetDebugSettings());
}

void TesselLogger::Initialize(std::shared_ptr<Settings::DebugSettings> settings) {
  if (s_instance || Engine::Application::IsQuitting()) return;
  s_instance = std::make_unique<TesselLogger>(std::move(settings));
  Engine::Debug::MessageReceived().Add(&TesselLogger::AdaptLogCallback);
  Engine::Application::Quitting().Add(&TesselLogger::OnQuit);
}

Engine::CallbackList<void(const std::string&, LogLevels)>& TesselLogger::logMessageReceived() {
  static Engine::CallbackList<void(const std::string&, LogLevels)> s_event;
  return s_event;
}

void TesselLogger::Log(LogLevels level, const std::string& msg) {
  TesselLogger* logger = s_instance.get();
  if (!logger) return;
  std::string line = logger->m_policy->Log(level, msg);

  // A handler that logs would come back here and raise the event again without
  // end; its messages still reach the log file, but not the handlers.
  auto& handlers = logMessageReceived();
  if (handlers.Empty() || logger->m_raising) return;
  logger->m_raising = true;
  struct Reset {
    TesselLogger* logger;
    ~Reset() {
      if (TesselLogger::s_instance.get() == logger) logger->m_raising = false;
    }
  } reset{logger};
  handlers.Invoke(line, level);
}

void TesselLogger::AdaptLogCallback(const std::string& logString, const std::string& stackTrace,
                                    Engine::LogType type) {
  TesselLogger* logger = s_instance.get();
  if (!logger) return;
  // The log stream calls back on the logging thread; only the main thread's
  // messages are taken, since the logger and its file belong to it.
  if (std::this_thread::get_id() != logger->m_mainThread) return;

  switch (type) {
    case Engine::LogType::Error:
    case Engine::LogType::Assert:
      Log(LogLevels::Error, logString);
      break;
    case Engine::LogType::Warning:
      Log(LogLevels::Warning, logString);
      break;
    case Engine::LogType::Log:
      Log(LogLevels::Debug, logString);
      break;
    case Engine::LogType::Exception: {
      // The trace ends in a line break pair; a shorter trace is dropped whole.
      std::string trace =
          stackTrace.size() >= 2 ? stackTrace.substr(0, stackTrace.size() - 2) : std::string();
      Log(LogLevels::Exception, logString + "\nStack Trace: " + trace);
      break;
    }
  }
}

void TesselLogger::OnQuit() {
  s_instance.reset();
}

}  // namespace Essentials::Debugging::Loggers
