#pragma once
// The object store: persistent objects registered per level index, and the
// saved records of every level's objects (the object section of the save
// file: level index -> object id -> record).

#include <string>
#include <utility>
#include <vector>

#include "engine/Core/Ref.h"
#include "framework/Essentials/Persistence/Interfaces/DataStore.h"

namespace Essentials::Persistence::GameObjects {

class PersistentGameObject;

class GameObjectStore : public Interfaces::DataStore {
 public:
  static constexpr const char* kStoreClassName =
      "Essentials.Persistence.GameObjects.GameObjectStore";
  static constexpr const char* kStoreModuleName = "HalvorinStudios.RoleplayingAPI";

  using ObjectMap = std::vector<std::pair<std::string, Engine::Ref<PersistentGameObject>>>;
  using LevelMap = std::vector<std::pair<int, ObjectMap>>;

  explicit GameObjectStore(SaveManager& saveManager) : DataStore(saveManager) {}

  // Adds the object under its id; an id already taken by another object in the
  // level is replaced by "<object name>_<new GUID>". Adding twice changes nothing.
  void AddGameObject(int levelIndex, PersistentGameObject* persistentGameObject);
  // True when it was registered; a level left without objects is removed.
  bool RemoveGameObject(int levelIndex, PersistentGameObject* persistentGameObject);

  // The cache with every registered object's record written in (records of
  // objects no longer registered stay).
  Json Serialize() override;
  // The cache becomes `objectJson` (null accepted); registered objects are not touched.
  bool Deserialize(const Json* objectJson) override;

  // Restores the level's objects from the cache: registered ones load their
  // record, missing ones are re-created from their templates, registered ones
  // without a record are destroyed. False when the level has no saved section.
  bool LoadScene(int levelIndex, bool levelIndexIsSceneIndex);
  void LoadOpenScenes();

  const LevelMap& Listeners() const { return m_listeners; }
  const ObjectMap* ObjectsOf(int levelIndex) const;

  // 32 lower-case hexadecimal digits in groups 8-4-4-4-12.
  static std::string NewGuid();

 private:
  ObjectMap* Find(int levelIndex);

  LevelMap m_listeners;
};

}  // namespace Essentials::Persistence::GameObjects
