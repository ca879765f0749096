#include "engine/Audio/AudioMixerGroup.h"

#include "engine/Audio/Decibels.h"

namespace Engine {

AudioMixerGroup::AudioMixerGroup(std::string name, std::shared_ptr<AudioMixerGroup> parent,
                                 const AudioMixer* mixer)
    : m_name(std::move(name)), m_parent(std::move(parent)), m_mixer(mixer) {}

void AudioMixerGroup::SetVolumeDecibels(float db) {
  m_volumeDb = Decibels::Clamp(db);
}

float AudioMixerGroup::Gain() const {
  float gain = 1;
  for (const AudioMixerGroup* g = this; g; g = g->m_parent.get())
    gain *= Decibels::ToLinear(g->m_volumeDb);
  return gain;
}

}  // namespace Engine
