#pragma once
// Where the console settings file lives: "Debug Console/console settings.json" in
// the application's persistent data folder; the log settings file sits beside it.

#include <filesystem>

namespace Essentials::Debugging::Settings {

class DebugSettingsPersistence {
 public:
  static std::filesystem::path persistenceFileFolder();
  static std::filesystem::path persistenceFilePath();
  // The log settings a player or teacher may write by hand: "Debug
  // Console/debug settings.json" in the persistent data folder.
  static std::filesystem::path logSettingsFilePath();
  // Whether that file switches the developer console on ("console": true). It
  // is off in the shipped game, for pupils; a missing or unreadable file, or
  // any other value, leaves it off.
  static bool consoleSwitchedOn();
};

}  // namespace Essentials::Debugging::Settings
