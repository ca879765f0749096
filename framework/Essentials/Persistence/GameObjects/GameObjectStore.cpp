#include "framework/Essentials/Persistence/GameObjects/GameObjectStore.h"

#include <fmt/format.h>

#include <algorithm>
#include <random>

#include "engine/Core/GameObject.h"
#include "engine/Core/Scene.h"
#include "engine/Core/SceneManager.h"
#include "framework/Essentials/Persistence/Data/PrefabManager.h"
#include "framework/Essentials/Persistence/GameObjects/PersistentGameObject.h"
#include "framework/Essentials/Persistence/SaveManager.h"

namespace Essentials::Persistence::GameObjects {

std::string GameObjectStore::NewGuid() {
  static std::mt19937_64 s_random{std::random_device{}()};
  const std::uint64_t high = s_random(), low = s_random();
  // A version 4 GUID: random apart from the version and variant bits.
  const std::uint64_t h = (high & 0xFFFFFFFFFFFF0FFFull) | 0x0000000000004000ull;
  const std::uint64_t l = (low & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;
  return fmt::format("{:08x}-{:04x}-{:04x}-{:04x}-{:012x}", h >> 32, (h >> 16) & 0xFFFF,
                     h & 0xFFFF, l >> 48, l & 0xFFFFFFFFFFFFull);
}

GameObjectStore::ObjectMap* GameObjectStore::Find(int levelIndex) {
  for (auto& [index, objects] : m_listeners)
    if (index == levelIndex) return &objects;
  return nullptr;
}

const GameObjectStore::ObjectMap* GameObjectStore::ObjectsOf(int levelIndex) const {
  return const_cast<GameObjectStore*>(this)->Find(levelIndex);
}

namespace {
GameObjectStore::ObjectMap::iterator FindId(GameObjectStore::ObjectMap& map,
                                            const std::string& id) {
  return std::find_if(map.begin(), map.end(), [&](const auto& entry) { return entry.first == id; });
}
}  // namespace

void GameObjectStore::AddGameObject(int levelIndex, PersistentGameObject* object) {
  if (!object) return;
  ObjectMap* map = Find(levelIndex);
  if (!map) {
    m_listeners.emplace_back(levelIndex, ObjectMap{});
    map = &m_listeners.back().second;
  }
  auto it = FindId(*map, object->ObjectId());
  if (it != map->end() && it->second.Get() != object)
    object->SetObjectId(object->gameObject()->Name() + "_" + NewGuid());
  if (FindId(*map, object->ObjectId()) == map->end())
    map->emplace_back(object->ObjectId(), Engine::Ref<PersistentGameObject>(object));
}

bool GameObjectStore::RemoveGameObject(int levelIndex, PersistentGameObject* object) {
  if (!object) return false;
  ObjectMap* map = Find(levelIndex);
  if (!map) return false;
  auto it = FindId(*map, object->ObjectId());
  if (it == map->end()) return false;
  map->erase(it);
  if (map->empty())
    m_listeners.erase(std::find_if(m_listeners.begin(), m_listeners.end(),
                                   [&](const auto& entry) { return entry.first == levelIndex; }));
  return true;
}

Json GameObjectStore::Serialize() {
  if (!dataStoreCache.is_object()) dataStoreCache = Json::object();
  for (auto& [levelIndex, objects] : m_listeners) {
    const std::string name = std::to_string(levelIndex);
    Json& level = dataStoreCache[name];
    if (!level.is_object()) level = Json::object();
    for (auto& [id, ref] : objects)
      if (PersistentGameObject* object = ref.Get()) level[id] = object->Serialize();
  }
  return dataStoreCache;
}

bool GameObjectStore::Deserialize(const Json* objectJson) {
  dataStoreCache = objectJson ? *objectJson : Json();
  return true;
}

bool GameObjectStore::LoadScene(int levelIndex, bool levelIndexIsSceneIndex) {
  Engine::Scene* target = levelIndexIsSceneIndex
                              ? Engine::SceneManager::GetSceneByBuildIndex(levelIndex)
                              : Engine::SceneManager::GetActiveScene();
  const Json* saved = nullptr;
  if (dataStoreCache.is_object()) {
    auto it = dataStoreCache.find(std::to_string(levelIndex));
    if (it != dataStoreCache.end() && it->is_object()) saved = &*it;
  }
  if (!saved) return false;

  ObjectMap registered;
  if (ObjectMap* map = Find(levelIndex)) registered = *map;
  ObjectMap restored;
  for (const auto& [id, record] : saved->items()) {
    auto known = FindId(registered, id);
    if (known != registered.end()) {
      if (PersistentGameObject* object = known->second.Get()) {
        object->Deserialize(record.is_object() ? &record : nullptr);
        restored.emplace_back(id, known->second);
      }
      registered.erase(known);
      continue;
    }
    if (!record.is_object()) continue;
    Engine::GameObject* made = saveManager->PrefabManager().InstantiatePrefab(id, record);
    if (!made) continue;
    if (auto* persistent = made->GetComponent<PersistentGameObject>()) {
      if (target && made->scene() != target) Engine::SceneManager::MoveGameObjectToScene(made, target);
      restored.emplace_back(persistent->ObjectId(), Engine::Ref<PersistentGameObject>(persistent));
    }
  }
  for (auto& [id, ref] : registered)
    if (PersistentGameObject* object = ref.Get()) Engine::Object::Destroy(object->gameObject());

  if (ObjectMap* map = Find(levelIndex)) {
    *map = std::move(restored);
  } else {
    m_listeners.emplace_back(levelIndex, std::move(restored));
  }
  return true;
}

void GameObjectStore::LoadOpenScenes() {
  for (int i = 0; i < Engine::SceneManager::SceneCount(); ++i)
    if (Engine::Scene* scene = Engine::SceneManager::GetSceneAt(i))
      LoadScene(scene->BuildIndex(), false);
}

}  // namespace Essentials::Persistence::GameObjects
