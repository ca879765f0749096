#pragma once
// The music and sound-effect switches of the menus: each a button whose picture
// shows the switch's state ([0] on, [1] off), with a caption that says it in
// words. Flipping goes through the game audio, which keeps it in the profile.

#include <array>
#include <memory>
#include <string>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Render/Sprite.h"
#include "engine/UI/Button.h"
#include "engine/UI/Label.h"

namespace UI {

class AudioSwitches : public Engine::Component {
  JUROS_COMPONENT(AudioSwitches)
 public:
  AudioSwitches() = default;
  AudioSwitches(const AudioSwitches& other) = default;

  Engine::Ref<Engine::Button> BGMBtn;
  std::array<std::shared_ptr<Engine::Sprite>, 2> BGMSprites;
  Engine::Ref<Engine::Button> SFXButton;
  std::array<std::shared_ptr<Engine::Sprite>, 2> SFXSprites;
  Engine::Ref<Engine::Label> musicCaption;
  Engine::Ref<Engine::Label> soundCaption;

  void ToggleMusic();
  void ToggleSound();
  // Shows the switches as the game audio has them.
  void ShowSwitches();

  // While on screen, the switches follow the game audio: shown as it is on
  // being switched on, then whenever it changes (flipped here or anywhere
  // else, the settings popup above the side panel say, or read from the
  // profile).
  void OnEnable() override;
  void OnDisable() override;
  void RemapReferences(const Engine::CloneMap& map) override;
};

}  // namespace UI
