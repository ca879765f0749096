#pragma once
// Severity of a logger line; the member names are written into the lines.

#include <cstdint>

namespace Essentials::Debugging::Loggers {

enum class LogLevels : std::int32_t { Debug = 0, Warning = 1, Error = 2, Exception = 3 };

constexpr const char* LogLevelsName(LogLevels level) {
  switch (level) {
    case LogLevels::Debug:
      return "Debug";
    case LogLevels::Warning:
      return "Warning";
    case LogLevels::Error:
      return "Error";
    case LogLevels::Exception:
      return "Exception";
  }
  return "Debug";
}

}  // namespace Essentials::Debugging::Loggers
