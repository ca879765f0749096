#pragma once
// An audio source on a scene object: an AudioPlayer that starts by itself when
// enabled (when it has a clip and PlayOnAwake is set, the default) and stops
// when the component or its object is disabled or destroyed. A copy
// (Instantiate) has the settings, not the playing sound.

#include <memory>

#include "engine/Audio/AudioPlayer.h"
#include "engine/Core/Component.h"

namespace Engine {

class AudioClip;
class AudioMixerGroup;

class AudioSource : public Component {
  JUROS_COMPONENT(AudioSource)

 public:
  AudioSource() = default;

  const std::shared_ptr<AudioClip>& Clip() const { return m_player.Clip(); }
  void SetClip(std::shared_ptr<AudioClip> clip) { m_player.SetClip(std::move(clip)); }
  float Volume() const { return m_player.Volume(); }
  void SetVolume(float volume) { m_player.SetVolume(volume); }
  float Pitch() const { return m_player.Pitch(); }
  void SetPitch(float pitch) { m_player.SetPitch(pitch); }
  bool Loop() const { return m_player.Loop(); }
  void SetLoop(bool loop) { m_player.SetLoop(loop); }
  bool Mute() const { return m_player.Mute(); }
  void SetMute(bool mute) { m_player.SetMute(mute); }
  const std::shared_ptr<AudioMixerGroup>& OutputAudioMixerGroup() const {
    return m_player.OutputAudioMixerGroup();
  }
  void SetOutputAudioMixerGroup(std::shared_ptr<AudioMixerGroup> group) {
    m_player.SetOutputAudioMixerGroup(std::move(group));
  }
  bool PlayOnAwake() const { return m_playOnAwake; }
  void SetPlayOnAwake(bool playOnAwake) { m_playOnAwake = playOnAwake; }

  // Plays from the start. A source that is not active and enabled logs a
  // warning and plays nothing.
  void Play();
  void Stop() { m_player.Stop(); }
  bool IsPlaying() const { return m_player.IsPlaying(); }

  const AudioPlayer& Player() const { return m_player; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  AudioPlayer m_player;
  bool m_playOnAwake = true;
};

}  // namespace Engine
