#pragma once
// The engine log stream. Every message has one of five kinds; subscribers of
// MessageReceived() get (message, stack trace, kind) on the thread that logged.
// By default messages are also echoed to stderr; tools and tests can switch that.

#include <exception>
#include <string>
#include <string_view>

#include "engine/Core/CallbackList.h"

namespace Engine {

enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

const char* LogTypeName(LogType type);

namespace Debug {

using MessageHandler =
    Callback<void(const std::string& message, const std::string& stackTrace, LogType type)>;

void Log(std::string_view message);
void LogWarning(std::string_view message);
void LogError(std::string_view message);
void LogAssertion(std::string_view message);
// An exception with its stack trace; the trace of a C++ exception is the text
// the thrower recorded (see Engine::TracedError), or where it was caught.
void LogException(const std::exception& e, std::string_view stackTrace = {});
void LogMessage(LogType type, std::string_view message, std::string_view stackTrace = {});

CallbackList<void(const std::string&, const std::string&, LogType)>& MessageReceived();

enum class Echo { None, WarningsAndErrors, All };
void SetEcho(Echo echo);
Echo GetEcho();

}  // namespace Debug
}  // namespace Engine
