#pragma once
// Plays one clip at a time with its own settings: volume, pitch, loop, mute and
// the mixer group it is routed to. What is heard is volume times the group's
// gain (and its parents'), or nothing when muted; a muted player still plays
// and ends on time. The AudioSource component wraps one of these.
//
// Volume, mute and the group's volume apply at once, also while playing. Pitch,
// loop and clip apply at the next Play (setting another clip stops the current
// one), since a playing voice is a buffer already resampled to its pitch.

#include <memory>

#include "engine/Audio/AudioBackend.h"

namespace Engine {

class AudioClip;
class AudioMixerGroup;
class AudioServer;

class AudioPlayer {
 public:
  AudioPlayer() = default;
  // A copy has the settings, not the playing sound.
  AudioPlayer(const AudioPlayer& other);
  AudioPlayer& operator=(const AudioPlayer& other);
  ~AudioPlayer();

  const std::shared_ptr<AudioClip>& Clip() const { return m_clip; }
  void SetClip(std::shared_ptr<AudioClip> clip);
  float Volume() const { return m_volume; }
  // Clamped to [0, 1]; NaN throws std::invalid_argument.
  void SetVolume(float volume);
  float Pitch() const { return m_pitch; }
  // Clamped to [-3, 3]; a negative pitch plays backwards. NaN throws.
  void SetPitch(float pitch);
  bool Loop() const { return m_loop; }
  void SetLoop(bool loop) { m_loop = loop; }
  bool Mute() const { return m_mute; }
  void SetMute(bool mute);
  const std::shared_ptr<AudioMixerGroup>& OutputAudioMixerGroup() const { return m_group; }
  void SetOutputAudioMixerGroup(std::shared_ptr<AudioMixerGroup> group);

  // Starts the clip from its beginning (again, when already playing). Without a
  // clip it logs a warning and plays nothing.
  void Play();
  void Stop();
  bool IsPlaying() const;

  // What is heard, 0..1 before the device's limit: 0 when muted.
  float EffectiveVolume() const;
  // The back end's voice while playing, else 0.
  VoiceId Voice() const { return m_voice; }

 private:
  friend class AudioServer;
  void ApplyGain();
  void Detach() {
    m_voice = 0;
    m_server = nullptr;
  }

  std::shared_ptr<AudioClip> m_clip;
  std::shared_ptr<AudioMixerGroup> m_group;
  float m_volume = 1;
  float m_pitch = 1;
  bool m_loop = false;
  bool m_mute = false;

  AudioServer* m_server = nullptr;  // set while playing
  VoiceId m_voice = 0;
  float m_appliedGain = -1;
};

}  // namespace Engine
