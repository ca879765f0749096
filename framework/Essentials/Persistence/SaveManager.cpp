#include "framework/Essentials/Persistence/SaveManager.h"

#include <filesystem>
#include <stdexcept>

#include "engine/Core/Application.h"
#include "engine/IO/SafeFile.h"
#include "engine/Log/Debug.h"
#include "framework/Essentials/Persistence/DataStoreRegistry.h"

namespace Essentials::Persistence {

SaveManager& SaveManager::Instance() {
  if (!s_instance) s_instance.reset(new SaveManager());
  return *s_instance;
}

bool SaveManager::HasInstance() {
  return s_instance != nullptr;
}

void SaveManager::ResetInstance() {
  s_instance.reset();
}

SaveManager::SaveManager() {
  m_settings = Data::PersistenceSettings::GetPersistenceSettings();
  m_prefabManager = std::make_unique<Data::PrefabManager>(*m_settings);
  // Temporary files of a save that was cut short by a kill or a power cut.
  Engine::SafeFile::RemoveLeftovers(m_settings->FilePath());
  const auto& registry = DataStoreRegistry::GetRegisteredStores();
  if (registry.empty())
    Engine::Debug::LogWarning(
        "There are no registered data stores in Save Manager. Nothing will be saved");
  for (const auto& [key, type] : registry) RegisterType(*type);
  DataStoreRegistry::OnStoreRegistered().Add(Engine::Bind(this, &SaveManager::OnStoreRegistered));
  Engine::Application::FocusChanged().Add(Engine::Bind(this, &SaveManager::OnFocusChanged));
  Engine::Application::Quitting().Add(Engine::Bind(this, &SaveManager::OnQuitting));
}

SaveManager::~SaveManager() {
  DataStoreRegistry::OnStoreRegistered().Remove(
      Engine::Bind(this, &SaveManager::OnStoreRegistered));
  Engine::Application::FocusChanged().Remove(Engine::Bind(this, &SaveManager::OnFocusChanged));
  Engine::Application::Quitting().Remove(Engine::Bind(this, &SaveManager::OnQuitting));
  m_writer.Stop();  // what waits is written
}

void SaveManager::OnFocusChanged(bool focused) {
  // A device may end an application it no longer shows without a word.
  if (!focused) Flush();
}

void SaveManager::OnQuitting() {
  Flush();
}

Interfaces::DataStore* SaveManager::Find(const std::string& key) const {
  for (const auto& [k, store] : m_dataStoreHash)
    if (k == key) return store.get();
  return nullptr;
}

void SaveManager::OnStoreRegistered(const StoreType& type) {
  RegisterType(type);
}

void SaveManager::RegisterType(const StoreType& type) {
  const std::string key = DataStoreRegistry::TypeToString(type);
  if (Find(key)) {
    Engine::Debug::LogWarning("There Are Duplicate Stores on Settings!!");
    return;
  }
  m_dataStoreHash.emplace_back(key, type.Create(*this));
}

Json SaveManager::SerializeStores() {
  Json file = Json::object();
  for (const auto& [key, store] : m_dataStoreHash) file[key] = store->Serialize();
  return file;
}

SaveWriter::Job SaveManager::Snapshot(bool behind) {
  if (!m_unkeptBrokenFile.empty())
    throw Engine::FileError("cannot write " + m_unkeptBrokenFile +
                            ": the unreadable save file there could not be kept aside, and "
                            "saving would destroy it");
  m_jsonEncrypter.SetEncryptionMode(m_settings->GetEncryptionMode());
  SaveWriter::Job job;
  job.file = SerializeStores();
  job.mode = m_jsonEncrypter.GetEncryptionMode();
  job.folder = m_settings->FileFolder();
  job.path = m_settings->FilePath();
  job.behind = behind;
  return job;
}

void SaveManager::Apply(const SaveWriter::Result& result) {
  if (result.ok) {
    m_saveFailure.reset();
    return;
  }
  m_saveFailure = Failure{result.message, result.code};
  // A save behind the frame has no caller to tell.
  if (result.behind) Engine::Debug::LogError("The game could not be saved: " + result.message);
}

void SaveManager::CollectWrites() {
  if (auto result = m_writer.TakeResult()) Apply(*result);
}

void SaveManager::HandOver(bool behind) {
  ++m_saveCount;
  CollectWrites();
  try {
    m_writer.Submit(Snapshot(behind));
  } catch (const std::exception& e) {
    // A state that cannot be taken fails this save.
    const auto* file = dynamic_cast<const Engine::FileError*>(&e);
    m_saveFailure = Failure{e.what(), file ? file->Code() : 0};
    throw;
  }
}

void SaveManager::Save() {
  HandOver(false);
  const SaveWriter::Result result = m_writer.Flush();
  Apply(result);
  if (!result.ok) throw Engine::FileError(result.message, result.code);
}

void SaveManager::SaveBehind() {
  try {
    HandOver(true);
  } catch (const std::exception& e) {
    Engine::Debug::LogError(std::string("The game could not be saved: ") + e.what());
  }
}

bool SaveManager::Flush() {
  if (m_writer.Busy()) Apply(m_writer.Flush());
  CollectWrites();
  return !m_saveFailure;
}

void SaveManager::KeepFileAside(const std::string& problem) {
  // A file the stores cannot take whole is never overwritten: it goes aside
  // under a new name, and the next save writes a new file beside it.
  const std::string path = m_settings->FilePath().string();
  try {
    const std::filesystem::path kept = Engine::SafeFile::KeepAside(m_settings->FilePath());
    m_unkeptBrokenFile.clear();
    m_keptAside = kept.string();
    Engine::Debug::LogError("Save file " + path + " cannot be loaded (" + problem +
                            "); it was kept as " + kept.string() +
                            " and the game goes on without it");
  } catch (const std::exception& aside) {
    m_unkeptBrokenFile = path;
    Engine::Debug::LogError("Save file " + path + " cannot be loaded (" + problem +
                            ") nor kept aside (" + aside.what() +
                            "); the game goes on without it and will not save over it");
  }
}

bool SaveManager::Load() {
  // The file is read only once it holds every save asked for.
  Flush();
  if (m_saveFailure) {
    // What the stores hold was won after the file was last written: reading
    // the file would take it back.
    Engine::Debug::LogWarning(
        "The save file is not read again: the last save failed, and the progress held now is "
        "newer than the file");
    return true;
  }
  m_loadAttempted = true;
  PreLoad.Invoke();
  m_jsonEncrypter.SetEncryptionMode(m_settings->GetEncryptionMode());
  std::optional<Json> file;
  try {
    file = m_jsonEncrypter.ReadFromDisk(*m_settings);
  } catch (const std::exception& e) {
    // Nothing of a broken file is handed to the stores.
    KeepFileAside(e.what());
    return false;
  }
  if (!file) return false;
  m_unkeptBrokenFile.clear();
  try {
    for (const auto& [name, value] : file->items()) {
      Interfaces::DataStore* store = Find(name);
      if (!store)
        throw std::out_of_range("The save file section \"" + name +
                                "\" belongs to no registered data store");
      store->Deserialize(value.is_object() ? &value : nullptr);
    }
  } catch (const std::exception& e) {
    // The stores after the failing section keep their state; a save over the
    // file would lose its sections from there on.
    KeepFileAside(e.what());
    throw;
  }
  PostLoad.Invoke(*file);
  return true;
}

}  // namespace Essentials::Persistence
