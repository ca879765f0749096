#pragma once
// The running level's saved state (money collected, time of the last debt
// growth, open contracts), kept through the live level controllers under their
// ids ("level_0", ...). Records of levels saved earlier but not running are
// carried over by every save.

#include <string>
#include <utility>
#include <vector>

#include "framework/Essentials/Persistence/Interfaces/DataStore.h"
#include "game/Persistence/GameModule.h"

namespace Gameplay::Levels {
class LevelController;
}

namespace Persistence {

class LevelStore : public Essentials::Persistence::Interfaces::DataStore {
 public:
  using Json = Essentials::Persistence::Json;
  static constexpr const char* kStoreClassName = "Persistence.LevelStore";
  static constexpr const char* kStoreModuleName = kGameModuleName;

  explicit LevelStore(Essentials::Persistence::SaveManager& saveManager)
      : DataStore(saveManager) {}

  // Throws std::invalid_argument when a controller with that id is present.
  void AddLevel(Gameplay::Levels::LevelController* ctrl);
  // Nothing happens when there is none under the controller's id.
  void RemoveLevel(Gameplay::Levels::LevelController* ctrl);

  Json Serialize() override;
  bool Deserialize(const Json* objectJson) override;
  // Hands the cached records to the live controllers with the same ids.
  void DeserializeSubscribers();

  const std::vector<std::pair<std::string, Gameplay::Levels::LevelController*>>& Levels() const {
    return m_levels;
  }

 private:
  std::vector<std::pair<std::string, Gameplay::Levels::LevelController*>> m_levels;
};

}  // namespace Persistence
