#pragma once
// The play scene's pause button (on the display) and pause menu with its alert.

namespace Engine {
class RectTransform;
}
namespace Managers {
class LevelManager;
}

namespace Scenes {

void BuildPauseMenu(Managers::LevelManager* manager, Engine::RectTransform* display);

}  // namespace Scenes
