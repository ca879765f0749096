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

// Registers the five templates (again, when called again).
void RegisterLevelTemplates();
// The level prefabs asset over the registered templates.
std::shared_ptr<Data::LevelPrefabs> LoadLevelPrefabs();

}  // namespace Scenes
