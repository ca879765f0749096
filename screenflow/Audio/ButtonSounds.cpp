#include "screenflow/Audio/ButtonSounds.h"

#include "engine/UI/Button.h"
#include "engine/UI/Toggle.h"
#include "screenflow/Audio/AudioManager.h"

namespace Core::Audio {

void ButtonSound::Awake() {
  if (auto* button = GetComponent<Engine::Button>())
    button->OnClick().Add(Engine::Bind(this, &ButtonSound::Play));
}
void ButtonSound::OnDestroy() {
  if (auto* button = GetComponent<Engine::Button>())
    button->OnClick().Remove(Engine::Bind(this, &ButtonSound::Play));
}
void ButtonSound::Play() {
  if (AudioManager* audio = AudioManager::GetInstance()) audio->PlayAudio(m_soundName);
}

void ToggleSound::Awake() {
  if (auto* toggle = GetComponent<Engine::Toggle>())
    toggle->OnValueChanged().Add(Engine::Bind(this, &ToggleSound::Play));
}
void ToggleSound::OnDestroy() {
  if (auto* toggle = GetComponent<Engine::Toggle>())
    toggle->OnValueChanged().Remove(Engine::Bind(this, &ToggleSound::Play));
}
void ToggleSound::Play(bool) {
  if (AudioManager* audio = AudioManager::GetInstance()) audio->PlayAudio(m_soundName);
}

}  // namespace Core::Audio
