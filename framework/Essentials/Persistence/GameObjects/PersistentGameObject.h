#pragma once
// Marks its scene object as saved. The saving components (surrogates) on the
// object and its active children each write one entry of the object's record;
// the object registers with the object store under a level index.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Core/Component.h"
#include "framework/Essentials/Persistence/Data/PrefabManagerElement.h"
#include "framework/Essentials/Persistence/Interfaces/IDataStoreElement.h"

namespace Essentials::Persistence::GameObjects {

class GameObjectStore;
class GameObjectSurrogate;

class PersistentGameObject : public Engine::Component,
                             public Interfaces::IDataStoreElement<GameObjectStore> {
  JUROS_COMPONENT(PersistentGameObject)
 public:
  using SurrogateMap = std::vector<std::pair<std::string, GameObjectSurrogate*>>;

  PersistentGameObject() = default;
  PersistentGameObject(const PersistentGameObject& other);

  // Registers under `levelIndex` (0 allowed); a negative index logs the error
  // "Level Index must be positive" and changes nothing.
  void SetIndexAndRegisterToStore(int levelIndex);
  void RegisterToDataStore() override;
  void RemoveFromDataStore() override;
  // The store it is registered with; none until registered.
  GameObjectStore* DataStore() const override;
  int LevelIndex() const { return m_levelIndex; }

  std::string ObjectId() const override { return m_componentId; }
  void SetObjectId(std::string id) { m_componentId = std::move(id); }
  const std::shared_ptr<Data::PrefabManagerElement>& PrefabManagerElement() const {
    return m_prefabManagerElement;
  }
  void SetPrefabManagerElement(std::shared_ptr<Data::PrefabManagerElement> element) {
    m_prefabManagerElement = std::move(element);
  }

  // {"prefabId": ..., "<surrogate key>": {...}, ...}. Throws std::logic_error
  // when no template element is set.
  Json Serialize() override;
  // True when every surrogate found its entry; entries for surrogates the
  // object lacks (and "prefabId") are ignored.
  bool Deserialize(const Json* componentJson) override;

  // The surrogates by key, in the order found (built on first use).
  const SurrogateMap& SaveableComponents();

  void RemapReferences(const Engine::CloneMap& map) override;
  void Awake() override;
  void OnDestroy() override;

 protected:
  void SetLevelIndex(int index) { m_levelIndex = index; }

 private:
  friend class GameObjectStore;
  void BuildSurrogateMap();

  std::string m_componentId;
  std::shared_ptr<Data::PrefabManagerElement> m_prefabManagerElement;
  SurrogateMap m_saveableComponents;
  bool m_surrogatesBuilt = false;
  GameObjectStore* m_dataStore = nullptr;
  int m_levelIndex = -1;
};

}  // namespace Essentials::Persistence::GameObjects
