#include "framework/Essentials/Debugging/Settings/DebugSettingsPersistence.h"

#include <nlohmann/json.hpp>

#include "engine/Core/Application.h"
#include "engine/Platform/RegularFile.h"

namespace Essentials::Debugging::Settings {

// Both follow the persistent data folder, which is chosen once per run, so they
// stay the same for the whole run.
std::filesystem::path DebugSettingsPersistence::persistenceFileFolder() {
  return Engine::Application::PersistentDataPath() / "Debug Console";
}

std::filesystem::path DebugSettingsPersistence::persistenceFilePath() {
  return persistenceFileFolder() / "console settings.json";
}

std::filesystem::path DebugSettingsPersistence::logSettingsFilePath() {
  return persistenceFileFolder() / "debug settings.json";
}

bool DebugSettingsPersistence::consoleSwitchedOn() {
  std::error_code error;
  const std::filesystem::path path = logSettingsFilePath();
  if (!std::filesystem::exists(path, error)) return false;
  try {
    const nlohmann::json file = nlohmann::json::parse(Engine::ReadRegularFile(path, 64u << 10));
    auto it = file.is_object() ? file.find("console") : file.end();
    return file.is_object() && it != file.end() && it->is_boolean() && it->get<bool>();
  } catch (const std::exception&) {
    return false;  // the log settings' own reading names what is wrong with it
  }
}

}  // namespace Essentials::Debugging::Settings
