#pragma once
// The level selection scene: pins on a path, the contracts modal and the side menu.

namespace Engine {
class Scene;
}

namespace Scenes {

inline constexpr const char* kContractCardTemplate = "LevelSelection/Contract Card";
inline constexpr int kLevelPins = 12;

void BuildLevelSelectionScene(Engine::Scene& scene);

}  // namespace Scenes
