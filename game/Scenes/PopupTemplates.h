#pragma once
// The menu's popups, built in code under the popup manager's object (so they
// live across scene loads), filled in from the content file Popups/popups.json:
// the dialogs (confirmation, message, pause, brightness), settings, more games,
// the two information popups, sharing, the student area with its lessons and
// the teacher area with its curriculum pager.

namespace Engine {
class GameObject;
}

namespace Scenes {

// Canvas sorting order of the popups: above every screen, below the credits
// (which the settings open on top) and the console.
constexpr int kPopupsSortingOrder = 450;

// Builds every popup, hidden, under `manager`.
void BuildPopups(Engine::GameObject& manager);
// Registers "Singletons/PopupManager" (whose manager builds the popups when
// it is created).
void RegisterPopupTemplates();

}  // namespace Scenes
