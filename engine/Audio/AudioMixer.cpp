#include "engine/Audio/AudioMixer.h"

#include <cmath>
#include <stdexcept>

namespace Engine {

AudioMixer::AudioMixer(std::string name) : m_name(std::move(name)) {
  m_groups.push_back(std::make_shared<AudioMixerGroup>("Master", nullptr, this));
}

std::shared_ptr<AudioMixerGroup> AudioMixer::AddGroup(std::string name,
                                                      std::shared_ptr<AudioMixerGroup> parent) {
  if (name.empty()) throw std::invalid_argument("audio mixer group needs a name");
  if (FindGroup(name))
    throw std::invalid_argument("audio mixer group \"" + name + "\" already exists");
  if (!parent) parent = Master();
  if (parent->Mixer() != this)
    throw std::invalid_argument("audio mixer group \"" + name +
                                "\" given a parent of another mixer");
  auto group = std::make_shared<AudioMixerGroup>(std::move(name), std::move(parent), this);
  m_groups.push_back(group);
  return group;
}

std::shared_ptr<AudioMixerGroup> AudioMixer::FindGroup(const std::string& name) const {
  for (const auto& g : m_groups)
    if (g->Name() == name) return g;
  return nullptr;
}

void AudioMixer::ExposeParameter(std::string parameter,
                                 const std::shared_ptr<AudioMixerGroup>& group) {
  if (!group || group->Mixer() != this)
    throw std::invalid_argument("exposed parameter \"" + parameter +
                                "\" needs a group of this mixer");
  if (parameter.empty()) throw std::invalid_argument("exposed parameter needs a name");
  if (m_parameters.count(parameter))
    throw std::invalid_argument("parameter \"" + parameter + "\" is already exposed");
  m_parameters.emplace(std::move(parameter), group);
}

bool AudioMixer::SetFloat(const std::string& parameter, float db) {
  auto it = m_parameters.find(parameter);
  if (it == m_parameters.end() || std::isnan(db)) return false;
  it->second->SetVolumeDecibels(db);
  return true;
}

bool AudioMixer::GetFloat(const std::string& parameter, float& db) const {
  auto it = m_parameters.find(parameter);
  if (it == m_parameters.end()) return false;
  db = it->second->VolumeDecibels();
  return true;
}

}  // namespace Engine
