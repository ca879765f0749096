/*
 * Keeps mixer parameters in step with the shared group records. The constructor checks and indexes
 * the groups, then sends each record out through SetVolume and SetMute; later calls look the group
 * up by name, change its record first and then send the derived value through Apply. The index is
 * filled only in the constructor, so a group added to the asset afterwards is unknown here.
 */
#include "framework/Essentials/Audio/Settings/AudioMixerController.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "engine/Audio/AudioMixer.h"

namespace Essentials::Audio::Settings {

AudioMixerController::AudioMixerController(std::shared_ptr<AudioChannels> channels)
    : m_channels(std::move(channels)) {
  if (!m_channels) throw std::invalid_argument("AudioMixerController needs audio channels");
  if (!m_channels->Mixer()) {
    throw std::invalid_argument("AudioChannels \"" + m_channels->Name() + "\" has no mixer");
  }
  const auto& groups = m_channels->GroupsData();
  for (std::size_t i = 0; i < groups.size(); ++i) {
    if (!groups[i]) {
      throw std::invalid_argument("AudioChannels \"" + m_channels->Name() +
                                  "\" has no group in slot " + std::to_string(i));
    }
    if (!m_hash.emplace(groups[i]->ParameterName(), groups[i]).second) {
      throw std::invalid_argument("AudioChannels \"" + m_channels->Name() + "\" has the group \"" +
                                  groups[i]->ParameterName() + "\" more than once");
    }
  }
  // A separate pass, so that a bad slot or a duplicate throws before the mixer is touched. For a
  // muted group SetVolume sends nothing and SetMute then sends the lowest value.
  for (const auto& group : groups) {
    SetVolume(group->ParameterName(), group->Volume());
    SetMute(group->ParameterName(), group->Mute());
  }
}

float AudioMixerController::GetScaledVolume(float value, float scaler) {
  // The floor keeps log10 away from 0, where it is minus infinity. With scaler 30, volume 0.1
  // gives -1 * 30 = -30 and volume 0 gives -90.
  return std::log10(std::max(value, s_minimumVolume)) * scaler;
}

MixerGroupData& AudioMixerController::GetGroupData(const std::string& groupName) {
  auto it = m_hash.find(groupName);
  if (it == m_hash.end()) {
    throw std::invalid_argument("Mixer group \"" + groupName +
                                "\" is not one of the audio channels");
  }
  return *it->second;
}

const MixerGroupData& AudioMixerController::GetGroupData(const std::string& groupName) const {
  // Sharing the lookup this way relies on the non-const overload changing nothing.
  return const_cast<AudioMixerController*>(this)->GetGroupData(groupName);
}

bool AudioMixerController::Apply(const MixerGroupData& group) {
  // -3 is log10(s_minimumVolume), so the two must change together.
  const float value = group.Mute() ? -3 * group.Scaler()  // the lowest a volume can give
                                   : GetScaledVolume(group.Volume(), group.Scaler());
  return m_channels->Mixer()->SetFloat(group.ParameterName(), value);
}

bool AudioMixerController::SetVolume(const std::string& groupName, float volume) {
  MixerGroupData& group = GetGroupData(groupName);
  // Stored before the mute check, so that a later SetMute(false) sends this volume; NaN throws
  // here, before the mixer is reached.
  group.SetVolume(volume);
  if (group.Mute()) return false;  // applies when the group is unmuted
  return Apply(group);
}

bool AudioMixerController::SetMute(const std::string& groupName, bool value) {
  MixerGroupData& group = GetGroupData(groupName);
  group.SetMute(value);
  return Apply(group);
}

}  // namespace Essentials::Audio::Settings
