#include "game/UI/AudioSwitches.h"

#include "engine/Core/GameObject.h"
#include "engine/UI/Image.h"
#include "screenflow/Audio/AudioManager.h"

namespace UI {
namespace {

void Show(Engine::Button* button, const std::array<std::shared_ptr<Engine::Sprite>, 2>& sprites,
          bool on, Engine::Label* caption, const char* onText, const char* offText) {
  if (button)
    if (auto* image = button->GetComponent<Engine::Image>()) image->SetSprite(sprites[on ? 0 : 1]);
  if (caption) caption->SetText(on ? onText : offText);
}

}  // namespace

void AudioSwitches::OnEnable() {
  Core::Audio::AudioManager::OnSwitchesChanged.Add(
      Engine::Bind(this, &AudioSwitches::ShowSwitches));
  ShowSwitches();
}

void AudioSwitches::OnDisable() {
  Core::Audio::AudioManager::OnSwitchesChanged.Remove(
      Engine::Bind(this, &AudioSwitches::ShowSwitches));
}

// Flipping raises the manager's change, which shows it here too.
void AudioSwitches::ToggleMusic() {
  if (auto* audio = Core::Audio::AudioManager::GetInstance()) audio->ToggleMusic();
}

void AudioSwitches::ToggleSound() {
  if (auto* audio = Core::Audio::AudioManager::GetInstance()) audio->ToggleSounds();
}

void AudioSwitches::ShowSwitches() {
  auto* audio = Core::Audio::AudioManager::Instance();
  Show(BGMBtn.Get(), BGMSprites, !audio || audio->IsMusicPlaying(), musicCaption.Get(),
       "Música ligada", "Música desligada");
  Show(SFXButton.Get(), SFXSprites, !audio || audio->IsSoundPlaying(), soundCaption.Get(),
       "Sons ligados", "Sons desligados");
}

void AudioSwitches::RemapReferences(const Engine::CloneMap& map) {
  BGMBtn.Remap(map);
  SFXButton.Remap(map);
  musicCaption.Remap(map);
  soundCaption.Remap(map);
}

}  // namespace UI
