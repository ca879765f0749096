#include "screenflow/SaveSystem/SaveSystemManager.h"

#include <filesystem>
#include <stdexcept>

#include "engine/Core/Application.h"
#include "engine/Core/Time.h"
#include "engine/IO/SafeFile.h"
#include "engine/Log/Debug.h"
#include "screenflow/SaveSystem/JsonSaveLoader.h"
#include "screenflow/SaveSystem/ProfileFile.h"

namespace Core::SaveSystem {

void SaveSystemManager::RemapReferences(const Engine::CloneMap& map) {
  // A loader on the template points to the copy's loader; any other loader is
  // shared as it is.
  if (auto* component = dynamic_cast<Engine::Component*>(_saveloader))
    _saveloader = dynamic_cast<ISaveLoader*>(map.Remap(component));
}

void SaveSystemManager::Init() {
  Singleton::Init();
  _filepath = Engine::Application::PersistentDataPath().string() + kFileName;
  if (!_saveloader) _saveloader = GetComponent<ISaveLoader>();
  if (!_saveloader) {
    Engine::Debug::LogError(
        "SaveSystemManager has no save loader; the player profile is kept as plain JSON");
    _saveloader = gameObject()->AddComponent<JsonSaveLoader>();
  }
  Load();
}

void SaveSystemManager::Load() {
  Engine::SafeFile::RemoveLeftovers(_filepath);
  std::error_code ec;
  const bool exists = std::filesystem::exists(std::filesystem::symlink_status(_filepath, ec));
  if (!exists) {
    _data = PlayerData{};
    return;
  }
  std::string problem;
  try {
    if (std::optional<PlayerData> loaded = _saveloader->Load(_filepath)) {
      _data = std::move(*loaded);
      return;
    }
    problem = "it holds no player profile";
  } catch (const std::exception& e) {
    problem = e.what();
  }

  _data = PlayerData{};
  std::string kept;
  try {
    kept = ProfileFile::KeepAside(_filepath).string();
  } catch (const std::exception& e) {
    Engine::Debug::LogError("Player profile " + _filepath + " cannot be loaded (" + problem +
                            ") nor kept aside (" + e.what() + "); starting with a new profile");
    return;
  }
  Engine::Debug::LogError("Player profile " + _filepath + " cannot be loaded (" + problem +
                          "); it was kept as " + kept + " and a new profile replaces it");
  Save();
}

bool SaveSystemManager::Save() {
  if (!_saveloader) {
    Engine::Debug::LogError(
        "SaveSystemManager is not initialised; the player profile is not saved");
    return false;
  }
  if (Write()) return true;
  Engine::Debug::LogError("Player profile could not be saved: " + _saveFailure->message);
  return false;
}

bool SaveSystemManager::Write() {
  _retryIn = kRetrySeconds;
  try {
    _saveloader->Save(_data, _filepath);
    _saveFailure.reset();
    return true;
  } catch (const Engine::FileError& e) {
    _saveFailure = Failure{e.what(), e.Code()};
  } catch (const std::exception& e) {
    _saveFailure = Failure{e.what(), 0};
  }
  return false;
}

void SaveSystemManager::Update() {
  if (!_saveFailure || (_retryIn -= Engine::Time::UnscaledDeltaTime()) > 0) return;
  if (Write())
    Engine::Debug::Log("The player profile was saved again after a failed save");
  else
    Engine::Debug::LogWarning("The player profile still cannot be saved: " + _saveFailure->message);
}

void SaveSystemManager::OnApplicationQuit() {
  if (_saveFailure && _saveloader) Save();
}

}  // namespace Core::SaveSystem
