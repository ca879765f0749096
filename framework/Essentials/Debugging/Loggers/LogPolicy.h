#pragma once
// What the logger does with a message: formats it into a line, stores it where
// the policy says, and returns the line.

#include <memory>
#include <string>

#include "framework/Essentials/Debugging/Loggers/LogLevels.h"
#include "framework/Essentials/Debugging/Settings/DebugSettings.h"

namespace Essentials::Debugging::Loggers {

class LogPolicy {
 public:
  explicit LogPolicy(std::shared_ptr<Settings::DebugSettings> settings)
      : loggerSettings(std::move(settings)) {}
  virtual ~LogPolicy() = default;
  LogPolicy(const LogPolicy&) = delete;
  LogPolicy& operator=(const LogPolicy&) = delete;

  virtual std::string Log(LogLevels level, const std::string& logEntry) = 0;

 protected:
  std::shared_ptr<Settings::DebugSettings> loggerSettings;
};

}  // namespace Essentials::Debugging::Loggers
