#pragma once
// Saves the level manager's three clocks (seconds) as part of the level
// manager's persistent object.

#include "framework/Essentials/Persistence/GameObjects/GameObjectSurrogate.h"

namespace Managers {
class LevelManager;
}

namespace Persistence {

class LevelManagerSurrogate : public Essentials::Persistence::GameObjects::GameObjectSurrogate {
  JUROS_COMPONENT(LevelManagerSurrogate)
 public:
  using Json = Essentials::Persistence::Json;
  void Awake() override;
  // {"contractsTimePassed", "goalTimePassed", "levelTimePassed"}.
  Json Save() override;
  // Throws std::invalid_argument when one of the three is missing.
  bool Load(const Json* saveable) override;
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  Managers::LevelManager* Manager();
  Managers::LevelManager* m_levelManager = nullptr;
};

}  // namespace Persistence
