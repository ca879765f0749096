/*
 * Pairs live level controllers with the JSON last loaded or saved. Deserialize only caches the
 * records; DeserializeSubscribers passes them on, so a controller must be added before that call
 * to receive its own. Serialize lays the live levels over the cache.
 */
#include "game/Persistence/LevelStore.h"

#include <algorithm>
#include <stdexcept>

#include "game/Gameplay/Levels/LevelController.h"

namespace Persistence {

void LevelStore::AddLevel(Gameplay::Levels::LevelController* ctrl) {
  if (!ctrl) return;
  const std::string id = ctrl->ObjectId();
  for (const auto& [existing, other] : m_levels)
    if (existing == id)
      throw std::invalid_argument("An item with the same key has already been added. Key: " + id);
  // The pointer is not owned, so a controller must be removed before it is destroyed.
  m_levels.emplace_back(id, ctrl);
}

void LevelStore::RemoveLevel(Gameplay::Levels::LevelController* ctrl) {
  if (!ctrl) return;
  // Only the entry of this very controller: a controller torn down late must
  // not take out the new run that registered the same identity.
  const std::string id = ctrl->ObjectId();
  m_levels.erase(std::remove_if(m_levels.begin(), m_levels.end(),
                                [&](const auto& entry) {
                                  return entry.first == id && entry.second == ctrl;
                                }),
                 m_levels.end());
}

LevelStore::Json LevelStore::Serialize() {
  Json levels = Json::object();
  for (const auto& [id, ctrl] : m_levels) levels[id] = ctrl->Serialize();
  // Live state wins: with level_1 running and both levels cached, level_0 comes from the cache and
  // level_1 from its controller.
  if (dataStoreCache.is_object())
    for (const auto& [name, record] : dataStoreCache.items())
      if (!levels.contains(name)) levels[name] = record;
  dataStoreCache = levels;
  return levels;
}

bool LevelStore::Deserialize(const Json* objectJson) {
  // A null argument leaves a null cache, on which DeserializeSubscribers throws.
  dataStoreCache = objectJson ? *objectJson : Json();
  return true;
}

void LevelStore::DeserializeSubscribers() {
  if (!dataStoreCache.is_object())
    throw std::logic_error("The level store has no saved levels to hand over");
  for (const auto& [name, record] : dataStoreCache.items())
    for (const auto& [id, ctrl] : m_levels)
      if (id == name) ctrl->Deserialize(record.is_object() ? &record : nullptr);
}

}  // namespace Persistence
