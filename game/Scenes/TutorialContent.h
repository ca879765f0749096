#pragma once
// The tutorial's parts, steps and texts, built in code over the play scene and
// the level selection. A level's part (1 to 6) runs when the level starts, the
// first time the pupil plays it; which level holds which part follows the
// levels' own numbers (TutorialManager::PartsForLevels). The level selection
// shows a guide of its own under part 1's number (find level 1, open its
// contracts) and leaves the part open, so that level 1 goes on with it and
// finishes it; skipped, the guide leaves part 1 to level 1.

class TutorialManager;
namespace Engine {
class GameObject;
class RectTransform;
}  // namespace Engine

namespace Scenes {

// The tutorial tree of the play scene, on a canvas above the level's display.
TutorialManager* BuildLevelTutorial();

// The level selection's steps: `levelButton` is what the pupil taps to open
// level 1's contracts (its rectangle is cut out of the dimmed screen), `modal`
// the contracts modal's object (the step waits until it is open), and
// `playButton` its "Jogar" (Enter presses it while the last step shows).
TutorialManager* BuildLevelSelectionTutorial(Engine::RectTransform* levelButton,
                                             Engine::GameObject* modal,
                                             Engine::GameObject* playButton);

}  // namespace Scenes
