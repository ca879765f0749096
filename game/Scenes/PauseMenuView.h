#pragma once
// The play scene's pause button (on the display) and pause menu with its alert.

namespace Engine {
class RectTransform;
}
namespace Managers {
class LevelManager;
}

namespace Scenes {

// Canvas sorting order of the level's dialogs (the pause menu, the won and
// lost panels): above the tutorial's steps (40), which go on showing while
// the level runs and must not cover a dialog's buttons; below the popups.
constexpr int kLevelDialogsSortingOrder = 60;

void BuildPauseMenu(Managers::LevelManager* manager, Engine::RectTransform* display);

}  // namespace Scenes
