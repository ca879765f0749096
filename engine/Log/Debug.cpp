#include "engine/Log/Debug.h"

#include <cstdio>

namespace Engine {

const char* LogTypeName(LogType type) {
  switch (type) {
    case LogType::Error:
      return "Error";
    case LogType::Assert:
      return "Assert";
    case LogType::Warning:
      return "Warning";
    case LogType::Log:
      return "Log";
    case LogType::Exception:
      return "Exception";
  }
  return "Log";
}

namespace Debug {
namespace {
Echo s_echo = Echo::All;
}

CallbackList<void(const std::string&, const std::string&, LogType)>& MessageReceived() {
  // Never destroyed: loggers held by other statics unsubscribe at exit, in any order.
  static auto* s_list = new CallbackList<void(const std::string&, const std::string&, LogType)>();
  return *s_list;
}

void SetEcho(Echo echo) {
  s_echo = echo;
}
Echo GetEcho() {
  return s_echo;
}

void LogMessage(LogType type, std::string_view message, std::string_view stackTrace) {
  bool echo = s_echo == Echo::All || (s_echo == Echo::WarningsAndErrors && type != LogType::Log);
  if (echo) {
    const char* prefix = type == LogType::Log ? "" : LogTypeName(type);
    std::fprintf(stderr, "%s%s%.*s\n", prefix, *prefix ? ": " : "",
                 static_cast<int>(message.size()), message.data());
  }
  auto& list = MessageReceived();
  if (list.Empty()) return;
  list.Invoke(std::string(message), std::string(stackTrace), type);
}

void Log(std::string_view message) {
  LogMessage(LogType::Log, message);
}
void LogWarning(std::string_view message) {
  LogMessage(LogType::Warning, message);
}
void LogError(std::string_view message) {
  LogMessage(LogType::Error, message);
}
void LogAssertion(std::string_view message) {
  LogMessage(LogType::Assert, message);
}
void LogException(const std::exception& e, std::string_view stackTrace) {
  LogMessage(LogType::Exception, e.what(), stackTrace);
}

}  // namespace Debug
}  // namespace Engine
