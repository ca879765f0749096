#include "framework/Essentials/Persistence/Data/PrefabManager.h"

#include <stdexcept>

#include "engine/Core/GameObject.h"
#include "engine/Core/Resources.h"
#include "framework/Essentials/Persistence/GameObjects/PersistentGameObject.h"

namespace Essentials::Persistence::Data {

PrefabManager::PrefabManager(const PersistenceSettings& settings) {
  for (const std::string& path : Engine::Resources::AssetPathsIn(settings.PrefabElementFolder())) {
    auto element = Engine::Resources::Load<PrefabManagerElement>(path);
    if (!element) continue;
    if (!m_prefabHash.emplace(element->Id(), element).second)
      throw std::invalid_argument("An item with the same key has already been added. Key: " +
                                  element->Id());
  }
}

Engine::GameObject* PrefabManager::InstantiatePrefab(const std::string& jsonKey,
                                                     const Json& objectJson) const {
  auto id = objectJson.find("prefabId");
  if (id == objectJson.end() || !id->is_string()) return nullptr;
  auto it = m_prefabHash.find(id->get<std::string>());
  if (it == m_prefabHash.end()) return nullptr;
  Engine::GameObject* prefab = it->second->GameObject();
  if (!prefab) return nullptr;
  Engine::GameObject* copy = Engine::Instantiate(prefab);
  copy->SetName(jsonKey);
  if (auto* persistent = copy->GetComponent<GameObjects::PersistentGameObject>()) {
    persistent->SetObjectId(jsonKey);
    persistent->Deserialize(&objectJson);
  }
  return copy;
}

}  // namespace Essentials::Persistence::Data
