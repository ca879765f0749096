#include "engine/Audio/AudioPlayer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/Audio/AudioClip.h"
#include "engine/Audio/AudioMixerGroup.h"
#include "engine/Audio/AudioServer.h"
#include "engine/Audio/AudioSystem.h"
#include "engine/Log/Debug.h"

namespace Engine {

AudioPlayer::AudioPlayer(const AudioPlayer& other)
    : m_clip(other.m_clip),
      m_group(other.m_group),
      m_volume(other.m_volume),
      m_pitch(other.m_pitch),
      m_loop(other.m_loop),
      m_mute(other.m_mute) {}

AudioPlayer& AudioPlayer::operator=(const AudioPlayer& other) {
  if (this == &other) return *this;
  Stop();
  m_clip = other.m_clip;
  m_group = other.m_group;
  m_volume = other.m_volume;
  m_pitch = other.m_pitch;
  m_loop = other.m_loop;
  m_mute = other.m_mute;
  return *this;
}

AudioPlayer::~AudioPlayer() {
  Stop();
}

void AudioPlayer::SetClip(std::shared_ptr<AudioClip> clip) {
  if (clip == m_clip) return;
  Stop();
  m_clip = std::move(clip);
}

void AudioPlayer::SetVolume(float volume) {
  if (std::isnan(volume)) throw std::invalid_argument("audio volume must be a number");
  m_volume = std::clamp(volume, 0.0f, 1.0f);
  ApplyGain();
}

void AudioPlayer::SetPitch(float pitch) {
  if (std::isnan(pitch)) throw std::invalid_argument("audio pitch must be a number");
  m_pitch = std::clamp(pitch, -AudioClip::kMaxPitch, AudioClip::kMaxPitch);
}

void AudioPlayer::SetMute(bool mute) {
  m_mute = mute;
  ApplyGain();
}

void AudioPlayer::SetOutputAudioMixerGroup(std::shared_ptr<AudioMixerGroup> group) {
  m_group = std::move(group);
  ApplyGain();
}

float AudioPlayer::EffectiveVolume() const {
  if (m_mute) return 0;
  return m_volume * (m_group ? m_group->Gain() : 1.0f);
}

void AudioPlayer::ApplyGain() {
  if (!m_server || !m_voice) return;
  const float gain = EffectiveVolume();
  if (gain == m_appliedGain) return;
  m_server->Backend().SetGain(m_voice, gain);
  m_appliedGain = gain;
}

void AudioPlayer::Play() {
  Stop();
  if (!m_clip) {
    Debug::LogWarning("Audio player has no clip to play");
    return;
  }
  AudioSystem::Install();  // the frame loop keeps playing states current
  AudioServer& server = AudioServer::Instance();
  const float gain = EffectiveVolume();
  m_voice = server.Backend().Start(*m_clip, m_pitch, m_loop, gain);
  if (!m_voice) return;
  m_server = &server;
  m_appliedGain = gain;
  server.Track(this);
}

void AudioPlayer::Stop() {
  if (!m_server) return;
  m_server->Backend().Stop(m_voice);
  m_server->Untrack(this);
  Detach();
}

bool AudioPlayer::IsPlaying() const {
  return m_server && m_voice && m_server->Backend().IsPlaying(m_voice);
}

}  // namespace Engine
