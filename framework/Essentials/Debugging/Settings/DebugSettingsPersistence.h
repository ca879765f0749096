#pragma once
// Where the console settings file lives: "Debug Console/console settings.json" in
// the application's persistent data folder.

#include <filesystem>

namespace Essentials::Debugging::Settings {

class DebugSettingsPersistence {
 public:
  static std::filesystem::path persistenceFileFolder();
  static std::filesystem::path persistenceFilePath();
};

}  // namespace Essentials::Debugging::Settings
