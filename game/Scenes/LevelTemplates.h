#pragma once
// The templates of what a level places on the map: contracts, spike traps,
// holes, doors and the player, built in code from the shipped pictures.

#include <memory>
#include <string>

#include "game/Data/LevelPrefabs.h"

namespace Scenes {

// Resource paths of the templates.
inline const std::string kContractTemplate = "Level/Contract";
inline const std::string kSpikesTemplate = "Level/Spikes";
inline const std::string kHoleTemplate = "Level/Hole";
inline const std::string kDoorTemplate = "Level/Door";
inline const std::string kPlayerTemplate = "Level/Player";
// Template elements of the saved objects (in the persistence settings' element folder).
inline const std::string kPlayerPrefabElement = "Persistence/Prefab Elements/Player";
inline const std::string kLevelManagerPrefabElement = "Persistence/Prefab Elements/LevelManager";

// Registers the five templates (again, when called again).
void RegisterLevelTemplates();
// The level prefabs asset over the registered templates.
std::shared_ptr<Data::LevelPrefabs> LoadLevelPrefabs();

}  // namespace Scenes
