#include "framework/Essentials/Persistence/GameObjects/PersistentGameObject.h"

#include <stdexcept>

#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "engine/Log/Debug.h"
#include "framework/Essentials/Persistence/GameObjects/GameObjectStore.h"
#include "framework/Essentials/Persistence/GameObjects/GameObjectSurrogate.h"
#include "framework/Essentials/Persistence/SaveManager.h"

namespace Essentials::Persistence::GameObjects {

namespace {
// The surrogates of `object` and its active descendants, depth first.
void Collect(Engine::GameObject* object, bool root, std::vector<GameObjectSurrogate*>& out) {
  if (!root && !object->ActiveSelf()) return;
  for (GameObjectSurrogate* s : object->GetComponents<GameObjectSurrogate>()) out.push_back(s);
  for (Engine::Transform* child : object->transform()->Children())
    Collect(child->gameObject(), false, out);
}
}  // namespace

// A copy is a new object: unregistered, with its own surrogates found again.
PersistentGameObject::PersistentGameObject(const PersistentGameObject& other)
    : Engine::Component(other),
      m_componentId(other.m_componentId),
      m_prefabManagerElement(other.m_prefabManagerElement) {}

void PersistentGameObject::RemapReferences(const Engine::CloneMap&) {
  m_saveableComponents.clear();
  m_surrogatesBuilt = false;
}

void PersistentGameObject::Awake() {
  m_levelIndex = -1;
  if (!m_surrogatesBuilt) BuildSurrogateMap();
}

void PersistentGameObject::BuildSurrogateMap() {
  std::vector<GameObjectSurrogate*> found;
  Collect(gameObject(), true, found);
  SurrogateMap map;
  for (GameObjectSurrogate* s : found) {
    std::string key = s->SurrogateKey();
    for (const auto& [existing, other] : map)
      if (existing == key)
        throw std::invalid_argument("An item with the same key has already been added. Key: " +
                                    key);
    map.emplace_back(std::move(key), s);
  }
  m_saveableComponents = std::move(map);
  m_surrogatesBuilt = true;
}

const PersistentGameObject::SurrogateMap& PersistentGameObject::SaveableComponents() {
  if (!m_surrogatesBuilt) BuildSurrogateMap();
  return m_saveableComponents;
}

void PersistentGameObject::SetIndexAndRegisterToStore(int levelIndex) {
  if (levelIndex < 0) {
    Engine::Debug::LogError("Level Index must be positive");
    return;
  }
  m_levelIndex = levelIndex;
  RegisterToDataStore();
}

void PersistentGameObject::RegisterToDataStore() {
  auto* store = SaveManager::Instance().GetDataStore<GameObjectStore>(true);
  if (!store) {
    Engine::Debug::LogWarning("Trying to register " + gameObject()->Name() + " to Data Store " +
                              GameObjectStore::kStoreClassName +
                              " but that store hasn't been registered");
    return;
  }
  store->AddGameObject(m_levelIndex, this);
  m_dataStore = store;
}

GameObjectStore* PersistentGameObject::DataStore() const {
  // The store lives with the save manager; a manager made anew (tests, tools)
  // has stores of its own.
  if (!m_dataStore || !SaveManager::HasInstance()) return nullptr;
  for (const auto& [key, store] : SaveManager::Instance().Stores())
    if (store.get() == m_dataStore) return m_dataStore;
  return nullptr;
}

void PersistentGameObject::RemoveFromDataStore() {
  if (GameObjectStore* store = DataStore()) store->RemoveGameObject(m_levelIndex, this);
}

void PersistentGameObject::OnDestroy() {
  if (m_levelIndex >= 0) RemoveFromDataStore();
  m_dataStore = nullptr;
}

Json PersistentGameObject::Serialize() {
  if (!m_prefabManagerElement)
    throw std::logic_error("The persistent object " + gameObject()->Name() +
                           " has no template element");
  Json record = Json::object();
  record["prefabId"] = m_prefabManagerElement->Id();
  for (const auto& [key, surrogate] : SaveableComponents()) record[key] = surrogate->Save();
  return record;
}

bool PersistentGameObject::Deserialize(const Json* componentJson) {
  bool result = true;
  for (const auto& [key, surrogate] : SaveableComponents()) {
    const Json* entry = nullptr;
    bool found = false;
    if (componentJson && componentJson->is_object()) {
      auto it = componentJson->find(key);
      if (it != componentJson->end()) {
        found = true;
        if (it->is_object()) entry = &*it;
      }
    }
    if (!found) {
      result = false;
      continue;
    }
    surrogate->Load(entry);
  }
  return result;
}

}  // namespace Essentials::Persistence::GameObjects
