#include "engine/Audio/AudioSource.h"

#include "engine/Audio/AudioSystem.h"
#include "engine/Core/GameObject.h"
#include "engine/Log/Debug.h"

namespace Engine {

void AudioSource::Play() {
  if (!IsActiveAndEnabled()) {
    Debug::LogWarning("Can not play a disabled audio source");
    return;
  }
  m_player.Play();
}

void AudioSource::OnEnable() {
  if (m_playOnAwake && m_player.Clip()) m_player.Play();
}

void AudioSource::OnDisable() {
  m_player.Stop();
}

}  // namespace Engine
