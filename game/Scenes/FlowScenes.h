#pragma once
// The screens around the levels, built in code, and the game's scene list in
// build order: "Singletons", "TermsAndPrivacy", "Login", "MainMenu",
// "LevelSelection", "GameScene", "Loading", "Credits".

#include <string>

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

}  // namespace Scenes
