#pragma once
// Applies the volume and mute state of the groups named by an AudioChannels
// asset to its mixer. A linear volume becomes the value of the group's exposed
// mixer parameter by
//   value = log10(max(volume, 0.001)) * scaler
// (with scaler 20: volume 1 gives 0 dB, 0.5 gives -6.02 dB, 0.001 and below
// -60 dB); a muted group gets the lowest value, -3 * scaler, and keeps its
// volume for when it is unmuted.
//
// Groups are named by their parameter name, compared exactly. A name that is
// not one of the asset's groups is a caller error (std::invalid_argument,
// nothing changes); a name the mixer does not expose updates the record and
// reports false.

#include <memory>
#include <string>
#include <unordered_map>

#include "framework/Essentials/Audio/Settings/AudioChannels.h"
#include "framework/Essentials/Audio/Settings/MixerGroupData.h"

namespace Essentials::Audio::Settings {

class AudioMixerController {
 public:
  // The volume below which a group is as low as it goes.
  static constexpr float s_minimumVolume = 0.001f;

  // Indexes the groups and brings the mixer in line with their records.
  // Throws std::invalid_argument for null channels, a missing mixer, an empty
  // group slot or two groups with the same parameter name.
  explicit AudioMixerController(std::shared_ptr<AudioChannels> channels);

  // Stores `volume` (kept within 0..1) in the group and, unless the group is
  // muted, sets the mixer. True when the mixer took the value; false when muted
  // or not exposed. A volume that is not a number throws std::invalid_argument.
  bool SetVolume(const std::string& groupName, float volume);
  // Stores the flag and sets the mixer to the lowest value (muted) or to the
  // stored volume (unmuted). True when the mixer took the value.
  bool SetMute(const std::string& groupName, bool value);
  MixerGroupData& GetGroupData(const std::string& groupName);
  const MixerGroupData& GetGroupData(const std::string& groupName) const;
  const std::shared_ptr<AudioChannels>& Channels() const { return m_channels; }

  static float GetScaledVolume(float value, float scaler);

 private:
  bool Apply(const MixerGroupData& group);

  std::shared_ptr<AudioChannels> m_channels;
  std::unordered_map<std::string, std::shared_ptr<MixerGroupData>> m_hash;
};

}  // namespace Essentials::Audio::Settings
