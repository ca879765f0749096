#pragma once
// The save service: one store per registered store class, all written into one
// JSON file (one section per store, in registration order) by Save and handed
// back to the stores by Load.
//
// The file is replaced crash-safely: a kill or a full disk in the middle of a
// save leaves the previous file. A file that exists but cannot be read or
// parsed is kept aside as "<file>.broken-<date>-<time>" (never over an earlier
// one), the problem is logged, and the stores keep what they hold.
//
// A save during play (SaveBehind) costs the frame only the taking of the
// stores' sections; the save writer forms the text and writes the file behind
// it. Load, Save, quitting and losing focus wait for what it still holds.

#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/Core/CallbackList.h"
#include "framework/Essentials/Persistence/Data/PersistenceSettings.h"
#include "framework/Essentials/Persistence/Data/PrefabManager.h"
#include "framework/Essentials/Persistence/Interfaces/DataStore.h"
#include "framework/Essentials/Persistence/JsonEncryption.h"
#include "framework/Essentials/Persistence/SaveWriter.h"
#include "framework/Essentials/Persistence/StoreType.h"

namespace Essentials::Persistence {

class SaveManager {
 public:
  using PreLoadCallback = Engine::Callback<void()>;
  using PostLoadCallback = Engine::Callback<void(const Json& dataStoreJson)>;
  using StoreMap = std::vector<std::pair<std::string, std::unique_ptr<Interfaces::DataStore>>>;

  // The single manager, created on first use.
  static SaveManager& Instance();
  // Whether it was created already.
  static bool HasInstance();
  // Tests and tools: forget the manager (its stores go with it).
  static void ResetInstance();

  ~SaveManager();
  SaveManager(const SaveManager&) = delete;
  SaveManager& operator=(const SaveManager&) = delete;

  Data::PrefabManager& PrefabManager() { return *m_prefabManager; }
  const Data::PersistenceSettings& Settings() const { return *m_settings; }

  // Writes every store's section and returns once the file is on disk.
  // Throws Engine::FileError (cause in the message) when the file cannot be
  // written; the old file is then kept, and until a later save succeeds the
  // stores hold progress the file lacks: Load then leaves them as they are
  // (see SaveFailure).
  void Save();
  // The same, behind the frame: the stores' sections are taken now, and the
  // text is formed and the file replaced by the save writer (SaveWriter)
  // while play goes on; only the newest state waiting is written. A failure
  // comes back later: it is logged and held by SaveFailure like a failed Save.
  void SaveBehind();
  // Returns once every save asked for so far is on disk (or failed, see
  // SaveFailure); true when no failure stands. Load, quitting and losing focus
  // wait this way, so nothing is read back or left behind that a save still
  // holds.
  bool Flush();
  // Whether a save is still waiting or being written.
  bool Writing() const { return m_writer.Busy(); }
  // Takes in the outcomes of saves written behind the frame (the frame loop's
  // screens ask through SaveFailure; cheap when there is none).
  void CollectWrites();
  // The failure of the last save written, while no save has succeeded since.
  struct Failure {
    std::string message;  // the file and the cause
    int code = 0;         // the system's error number (ENOSPC...), or 0
  };
  const std::optional<Failure>& SaveFailure() {
    CollectWrites();
    return m_saveFailure;
  }
  // Goes up on every save asked for, failed or not, so a screen can tell news apart.
  unsigned SaveCount() const { return m_saveCount; }
  // The writer behind SaveBehind (tests: its counts; a process about to fork
  // stops its thread).
  SaveWriter& Writer() { return m_writer; }
  // Where a broken save file was kept aside during this run (empty if none).
  const std::string& KeptAsideFile() const { return m_keptAside; }
  // The file object Save would write now.
  Json SerializeStores();
  // Waits for the saves still being written (Flush), then: true when a file
  // was read and every section handed over. False without a
  // file, and for a broken file (kept aside and logged, see above). After a
  // failed Save the file is older than the stores: it is not read, the stores
  // keep what they hold, and Load returns true. A section
  // named after no registered store throws std::out_of_range, and a store that
  // refuses its section throws what it threw; the stores before it keep what
  // they were handed and the file is kept aside as well.
  bool Load();
  // Whether Load was called on this manager.
  bool LoadAttempted() const { return m_loadAttempted; }

  void AddPreLoadEvent(const PreLoadCallback& onPreLoad) { PreLoad.Add(onPreLoad); }
  void RemovePreLoadEvent(const PreLoadCallback& onPreLoad) { PreLoad.Remove(onPreLoad); }
  void AddPostLoadEvent(const PostLoadCallback& onPostLoad) { PostLoad.Add(onPostLoad); }
  void RemovePostLoadEvent(const PostLoadCallback& onPostLoad) { PostLoad.Remove(onPostLoad); }

  // The store of class T; with `considerSubTypes` the first store whose class
  // is T or derives from it. Null when there is none.
  template <class T>
  T* GetDataStore(bool considerSubTypes = false) const {
    if (!considerSubTypes) return static_cast<T*>(Find(StoreType::Of<T>().Key()));
    for (const auto& [key, store] : m_dataStoreHash)
      if (auto* found = dynamic_cast<T*>(store.get())) return found;
    return nullptr;
  }
  const StoreMap& Stores() const { return m_dataStoreHash; }

 private:
  SaveManager();
  Interfaces::DataStore* Find(const std::string& key) const;
  void RegisterType(const StoreType& type);
  void OnStoreRegistered(const StoreType& type);
  void KeepFileAside(const std::string& problem);
  // The state to write now, or a failure that stops it.
  SaveWriter::Job Snapshot(bool behind);
  // Counts a save and hands its state to the writer; throws what taking it threw.
  void HandOver(bool behind);
  void Apply(const SaveWriter::Result& result);
  void OnFocusChanged(bool focused);
  void OnQuitting();

  JsonEncryption m_jsonEncrypter;
  StoreMap m_dataStoreHash;
  std::shared_ptr<Data::PersistenceSettings> m_settings;
  std::unique_ptr<Data::PrefabManager> m_prefabManager;
  Engine::CallbackList<void()> PreLoad;
  Engine::CallbackList<void(const Json&)> PostLoad;
  // Set when a broken file could not be kept aside: saving would destroy it.
  std::string m_unkeptBrokenFile;
  std::string m_keptAside;
  std::optional<Failure> m_saveFailure;
  unsigned m_saveCount = 0;
  bool m_loadAttempted = false;
  // Last: it goes first, writing what waits while the stores still stand.
  SaveWriter m_writer;

  static inline std::unique_ptr<SaveManager> s_instance;
};

}  // namespace Essentials::Persistence
