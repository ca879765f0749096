#pragma once
// Where the save file lives and how it is encoded; a data asset at the
// resource path "Persistence Settings", or the defaults below when the game
// ships none.

#include <filesystem>
#include <memory>
#include <string>

#include "engine/Core/ScriptableObject.h"
#include "framework/Essentials/Persistence/EncryptionMode.h"

namespace Essentials::Persistence::Data {

class PersistenceSettings : public Engine::ScriptableObject {
 public:
  static inline const std::string settingsFileName = "Persistence Settings";
  static inline const std::string settingsSubFolderName = "";

  PersistenceSettings() : Engine::ScriptableObject(settingsFileName) {}

  // The asset, or a new one with the defaults (SettingsUtils::GetSettings).
  static std::shared_ptr<PersistenceSettings> GetPersistenceSettings();

  // The persistent data folder, joined with m_saveSubFolder when that is set.
  std::filesystem::path FileFolder() const;
  // FileFolder joined with m_fileName followed by m_fileExtension:
  // <data folder>/Persistence/save.json with the defaults.
  std::filesystem::path FilePath() const;
  const std::string& PrefabFolder() const { return m_prefabFolder; }
  const std::string& PrefabElementFolder() const { return m_prefabElementFolder; }
  std::string FullPrefabElementFolder() const {
    return (std::filesystem::path("Assets/Resources") / m_prefabElementFolder).string();
  }
  EncryptionMode GetEncryptionMode() const { return m_encryptionMode; }

  std::string m_saveSubFolder = "Persistence";
  std::string m_fileName = "save";
  std::string m_fileExtension = ".json";
  EncryptionMode m_encryptionMode = EncryptionMode::NoEncryption;
  std::string m_prefabFolder = "Assets/Prefabs";
  std::string m_prefabElementFolder = "Persistence/Prefab Elements";
};

}  // namespace Essentials::Persistence::Data
