#pragma once
// How the console and logger tabs show their lines: the colour each kind of line
// takes from the settings, and the rich-text form
// "<color=#RRGGBB>> text</color>" (the console adds a line break; a logger
// line already ends in one).

#include <string>

#include "engine/Math/Math.h"
#include "framework/Essentials/Debugging/Console/ConsoleEntryType.h"
#include "framework/Essentials/Debugging/Loggers/LogLevels.h"
#include "framework/Essentials/Debugging/Settings/DebugSettings.h"

namespace Essentials::Debugging::Console {

class ConsoleEntryFormat {
 public:
  // Six upper-case hex digits of the red, green and blue bytes (each channel
  // clamped to 0..1, times 255, rounded).
  static std::string ColorHex(Engine::Color color);

  static Engine::Color GetColorFromConsoleEntry(const Settings::DebugSettings& settings,
                                                ConsoleEntryType entryType);
  static Engine::Color GetColorFromLogLevel(const Settings::DebugSettings& settings,
                                            Loggers::LogLevels logLevel);

  static std::string FormatConsoleEntry(const std::string& text, Engine::Color color);
  static std::string FormatLoggerLine(const std::string& line, Engine::Color color);
};

}  // namespace Essentials::Debugging::Console
