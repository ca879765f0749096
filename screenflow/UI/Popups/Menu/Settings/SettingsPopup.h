#pragma once
// The settings window's controls: the music and sound switches (their buttons
// show the on or off picture), the credits and the other games.

#include <array>
#include <memory>
#include <string>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Render/Sprite.h"
#include "engine/UI/Button.h"

namespace Core::UI::Popups {

class SettingsPopup : public Engine::Component {
 public:
  std::string creditsSceneName = "Credits";
  Engine::Ref<Engine::Button> BGMBtn;
  // [0] music on, [1] music off.
  std::array<std::shared_ptr<Engine::Sprite>, 2> BGMSprites;
  Engine::Ref<Engine::Button> SFXButton;
  // [0] sound on, [1] sound off.
  std::array<std::shared_ptr<Engine::Sprite>, 2> SFXSprites;

  void Start() override;
  // Each time the window opens: the switches may have been flipped elsewhere
  // (the side panel, the pause menu) since it was last shown.
  void OnEnable() override;
  void ShowCredits();
  void ToggleSound();
  void ToggleMusic();
  void OpenMoreGames();
  // The brightness popup, from the same window.
  void OpenBrightness();
  // The pupil's name and age, and starting over.
  void OpenProfile();

 private:
  void RefreshSprites();
};

}  // namespace Core::UI::Popups
