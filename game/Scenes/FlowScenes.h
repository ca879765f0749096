#pragma once
// The screens around the levels, built in code, and the game's scene list in
// build order: "Singletons", "TermsAndPrivacy", "Login", "MainMenu",
// "LevelSelection", "GameScene", "Loading", "Credits".

#include <functional>
#include <string>

namespace Core {
class MenuManager;
}
namespace Engine {
class RectTransform;
}

namespace Scenes {

inline constexpr const char* kSingletonsScene = "Singletons";
inline constexpr const char* kTermsScene = "TermsAndPrivacy";
inline constexpr const char* kLoginScene = "Login";
inline constexpr const char* kMainMenuScene = "MainMenu";
inline constexpr const char* kLevelSelectionScene = "LevelSelection";
inline constexpr const char* kLoadingScene = "Loading";
inline constexpr const char* kCreditsScene = "Credits";

// Registers every scene of the game in build order (the play scene included).
void RegisterScenes();

// The main menu's places for the buttons that open its popups.
struct MainMenuParts {
  Engine::RectTransform* canvas = nullptr;   // the whole screen (1280 x 720 reference)
  Engine::RectTransform* buttons = nullptr;  // a row below "Jogar": wide buttons, left to right
  Engine::RectTransform* side = nullptr;     // the side panel's content, below the switches
  Core::MenuManager* menu = nullptr;
};
using MainMenuPart = std::function<void(const MainMenuParts&)>;
// Adds a builder run each time the main menu is built, after its own parts (in
// the order added). Builders added again under the same name replace the old.
void AddMainMenuPart(const std::string& name, MainMenuPart build);

}  // namespace Scenes
