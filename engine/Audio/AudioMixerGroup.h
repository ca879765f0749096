#pragma once
// One group of an audio mixer: sources routed to it are attenuated by its volume
// in decibels and by the volumes of the groups above it (up to the master).

#include <memory>
#include <string>

namespace Engine {

class AudioMixer;

class AudioMixerGroup {
 public:
  AudioMixerGroup(std::string name, std::shared_ptr<AudioMixerGroup> parent,
                  const AudioMixer* mixer);

  const std::string& Name() const { return m_name; }
  const std::shared_ptr<AudioMixerGroup>& Parent() const { return m_parent; }
  const AudioMixer* Mixer() const { return m_mixer; }

  float VolumeDecibels() const { return m_volumeDb; }
  // Clamped to [-80, 20] dB; -80 is silence.
  void SetVolumeDecibels(float db);
  // The linear factor for a source routed here: this group's and its parents'.
  float Gain() const;

 private:
  std::string m_name;
  std::shared_ptr<AudioMixerGroup> m_parent;
  const AudioMixer* m_mixer;
  float m_volumeDb = 0;
};

}  // namespace Engine
