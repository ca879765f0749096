#pragma once
// The in-level display of the play scene, built in code: money, goal, day,
// days bar, the debt panel, and the won and lost panels.

#include <string>

namespace Managers {
class LevelManager;
}

namespace Scenes {

inline const std::string kContractRowTemplate = "UI/Contract Row";

void BuildGameDisplay(Managers::LevelManager* manager);

}  // namespace Scenes
