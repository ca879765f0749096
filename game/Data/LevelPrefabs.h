#pragma once
// The templates of the map pieces a level places: doors, contracts, spike traps
// and holes. Authored with the level scene.

#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Core/ScriptableObject.h"

namespace Data {

class LevelPrefabs : public Engine::ScriptableObject {
 public:
  LevelPrefabs() : ScriptableObject("Level Prefabs") {}
  LevelPrefabs(Engine::GameObject* wallPrefab, Engine::GameObject* contractPrefab,
               Engine::GameObject* spikesPrefab, Engine::GameObject* holePrefab)
      : ScriptableObject("Level Prefabs"),
        m_wallPrefab(wallPrefab),
        m_contractPrefab(contractPrefab),
        m_spikesPrefab(spikesPrefab),
        m_holePrefab(holePrefab) {}

  Engine::GameObject* WallPrefab() const { return m_wallPrefab.Get(); }
  Engine::GameObject* ContractPrefab() const { return m_contractPrefab.Get(); }
  Engine::GameObject* SpikesPrefab() const { return m_spikesPrefab.Get(); }
  Engine::GameObject* HolePrefab() const { return m_holePrefab.Get(); }

 private:
  Engine::Ref<Engine::GameObject> m_wallPrefab;
  Engine::Ref<Engine::GameObject> m_contractPrefab;
  Engine::Ref<Engine::GameObject> m_spikesPrefab;
  Engine::Ref<Engine::GameObject> m_holePrefab;
};

}  // namespace Data
