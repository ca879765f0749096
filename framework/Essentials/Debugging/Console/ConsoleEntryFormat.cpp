/*
 * Picks a line's colour from the settings and wraps the text in a colour tag carrying it as hex.
 * The choice depends on the entry type for console lines and on the log level for logger lines;
 * both Format methods then share ColorHex. Nothing is stored between calls.
 */
#include "framework/Essentials/Debugging/Console/ConsoleEntryFormat.h"

#include <fmt/format.h>

#include <cmath>

namespace Essentials::Debugging::Console {
namespace {

// Rounds half to even, as the engine's colour-to-bytes conversion does.
int ChannelByte(float channel) {
  // Clamping first keeps the result in 0..255, which fits two hex digits. A channel of 0.5 gives
  // 127.5, which becomes 128, or 80 in hex.
  return static_cast<int>(std::nearbyint(Engine::Mathf::Clamp01(channel) * 255.0f));
}

}  // namespace

// Alpha is not written; red 1, green 0.5 and blue 0 give "FF8000".
std::string ConsoleEntryFormat::ColorHex(Engine::Color color) {
  return fmt::format("{:02X}{:02X}{:02X}", ChannelByte(color.r), ChannelByte(color.g),
                     ChannelByte(color.b));
}

Engine::Color ConsoleEntryFormat::GetColorFromConsoleEntry(const Settings::DebugSettings& settings,
                                                           ConsoleEntryType entryType) {
  switch (entryType) {
    case ConsoleEntryType::UserInput:
      return settings.UserEntryColor();
    case ConsoleEntryType::Error:
      return settings.ErrorMessageColor();
    case ConsoleEntryType::Warning:
      return settings.WarningMessageColor();
    case ConsoleEntryType::ConsoleMessage:
      return settings.ConsoleMessageColor();
  }
  // Reached only by a value outside the enumerators, such as one cast from an integer.
  return settings.ConsoleMessageColor();
}

Engine::Color ConsoleEntryFormat::GetColorFromLogLevel(const Settings::DebugSettings& settings,
                                                       Loggers::LogLevels logLevel) {
  switch (logLevel) {
    case Loggers::LogLevels::Warning:
      return settings.WarningMessageColor();
    case Loggers::LogLevels::Error:
    case Loggers::LogLevels::Exception:
      return settings.ErrorMessageColor();
    case Loggers::LogLevels::Debug:
      return settings.ConsoleMessageColor();
  }
  return settings.ConsoleMessageColor();
}

std::string ConsoleEntryFormat::FormatConsoleEntry(const std::string& text, Engine::Color color) {
  // The first ">" closes the tag; the second is part of the displayed text.
  return "<color=#" + ColorHex(color) + ">> " + text + "</color>\n";
}

std::string ConsoleEntryFormat::FormatLoggerLine(const std::string& line, Engine::Color color) {
  return "<color=#" + ColorHex(color) + ">> " + line + "</color>";
}

}  // namespace Essentials::Debugging::Console
