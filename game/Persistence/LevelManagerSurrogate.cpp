/*
 * Copies a level manager's three elapsed times into a JSON object and sets them again on load.
 * Both directions go through Manager(), which repeats the component lookup while the cached
 * pointer is null and throws if the object has none.
 */
#include "game/Persistence/LevelManagerSurrogate.h"

#include <stdexcept>

#include "engine/Core/GameObject.h"
#include "game/Managers/LevelManager.h"

namespace Persistence {

void LevelManagerSurrogate::Awake() { m_levelManager = GetComponent<Managers::LevelManager>(); }

void LevelManagerSurrogate::RemapReferences(const Engine::CloneMap& map) {
  // Without this a cloned surrogate would go on reading and writing the manager of the object it
  // was copied from.
  m_levelManager = map.Remap(m_levelManager);
}

Managers::LevelManager* LevelManagerSurrogate::Manager() {
  if (!m_levelManager) m_levelManager = GetComponent<Managers::LevelManager>();
  if (!m_levelManager)
    throw std::logic_error(SurrogateKey() + ": " + gameObject()->Name() + " has no level manager");
  return m_levelManager;
}

LevelManagerSurrogate::Json LevelManagerSurrogate::Save() {
  Managers::LevelManager* manager = Manager();
  Json json = Json::object();
  json["contractsTimePassed"] = manager->ContractsTimePassed();
  json["goalTimePassed"] = manager->GoalTimePassed();
  json["levelTimePassed"] = manager->LevelTimePassed();
  return json;
}

bool LevelManagerSurrogate::Load(const Json* saveable) {
  Managers::LevelManager* manager = Manager();
  // All three are read before the first setter runs, so a missing number throws while the manager
  // still holds its old times.
  const float contracts = Number(saveable, "contractsTimePassed");
  const float goal = Number(saveable, "goalTimePassed");
  const float level = Number(saveable, "levelTimePassed");
  manager->SetContractsTimePassed(contracts);
  manager->SetGoalTimePassed(goal);
  manager->SetLevelTimePassed(level);
  return true;
}

}  // namespace Persistence
