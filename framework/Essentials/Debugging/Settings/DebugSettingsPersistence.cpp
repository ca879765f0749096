#include "framework/Essentials/Debugging/Settings/DebugSettingsPersistence.h"

#include "engine/Core/Application.h"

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

}  // namespace Essentials::Debugging::Settings
