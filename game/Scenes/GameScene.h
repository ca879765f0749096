#pragma once
// The play scene "GameScene": camera, grid, level manager and the in-level
// display, wired to the shared assets.

#include <string>

#include "engine/Core/Scene.h"

namespace Scenes {

inline const std::string kGameScene = "GameScene";

// Registers the scene (and the templates it needs) with the scene manager.
void RegisterGameScene();
void BuildGameScene(Engine::Scene& scene);

}  // namespace Scenes
