// The console settings file ("console settings.json").

#include <cmath>
#include <exception>

#include "framework/Essentials/Debugging/Settings/DebugSettings.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Fuzz::Quiet();
  Essentials::Debugging::Settings::DebugSettings settings;
  try {
    settings.ApplyStoredSettings(Fuzz::Text(data, size));
  } catch (const std::exception&) {
  }
  // Whatever the file held, the console gets numbers it can show.
  const float font = settings.FontSize();
  const auto consoleSize = settings.ConsoleSize();
  if (!(font >= 6 && font <= 72) || !std::isfinite(consoleSize.x) ||
      !std::isfinite(consoleSize.y) || consoleSize.x < 90 || consoleSize.y < 90)
    __builtin_trap();
  return 0;
}
