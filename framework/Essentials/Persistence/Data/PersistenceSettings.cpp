#include "framework/Essentials/Persistence/Data/PersistenceSettings.h"

#include "engine/Core/Application.h"
#include "engine/Core/Resources.h"

namespace Essentials::Persistence::Data {

std::shared_ptr<PersistenceSettings> PersistenceSettings::GetPersistenceSettings() {
  return Engine::SettingsUtils::GetSettings<PersistenceSettings>(settingsSubFolderName,
                                                                 settingsFileName);
}

std::filesystem::path PersistenceSettings::FileFolder() const {
  const std::filesystem::path& root = Engine::Application::PersistentDataPath();
  return m_saveSubFolder.empty() ? root : root / m_saveSubFolder;
}

std::filesystem::path PersistenceSettings::FilePath() const {
  return FileFolder() / (m_fileName + m_fileExtension);
}

}  // namespace Essentials::Persistence::Data
