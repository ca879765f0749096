#pragma once
// The in-level display of the play scene, built in code: money, goal, day,
// days bar, the debt panel, and the won and lost panels.

#include <string>

namespace Managers {
class LevelManager;
}
namespace Engine {
class RectTransform;
}

namespace Scenes {

inline const std::string kContractRowTemplate = "UI/Contract Row";

// Returns the strip at the top of the screen that the display covers.
Engine::RectTransform* BuildGameDisplay(Managers::LevelManager* manager);

}  // namespace Scenes
