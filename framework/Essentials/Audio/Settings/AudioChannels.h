#pragma once
// A data asset naming an audio mixer and the groups of it that settings screens
// control, one MixerGroupData each. The records are shared: the mixer
// controller and the asset see the same volume and mute state.
//
// The groups' state can be written out and read back (GroupsToJson,
// ApplyStoredGroups) so a game can keep the player's volumes between runs.

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Core/ScriptableObject.h"
#include "framework/Essentials/Audio/Settings/MixerGroupData.h"

namespace Engine {
class AudioMixer;
}

namespace Essentials::Audio::Settings {

class AudioChannels : public Engine::ScriptableObject {
 public:
  explicit AudioChannels(std::string name = "AudioChannels")
      : Engine::ScriptableObject(std::move(name)) {}

  const std::shared_ptr<Engine::AudioMixer>& Mixer() const { return m_mixer; }
  const std::vector<std::shared_ptr<MixerGroupData>>& GroupsData() const { return m_groupsData; }

  // Authoring.
  void SetMixer(std::shared_ptr<Engine::AudioMixer> mixer) { m_mixer = std::move(mixer); }
  std::shared_ptr<MixerGroupData> AddGroup(MixerGroupData group) {
    m_groupsData.push_back(std::make_shared<MixerGroupData>(std::move(group)));
    return m_groupsData.back();
  }

  // A JSON array with one record per group, in list order.
  MixerGroupData::Json GroupsToJson() const;
  // Takes the volume and mute state of every stored record whose parameter
  // name is one of this asset's groups; records of other names are skipped and
  // the scalers stay as authored. All or nothing: throws std::runtime_error,
  // changing no group, when `stored` is not an array of valid records. Returns
  // how many groups took a stored state.
  std::size_t ApplyStoredGroups(const MixerGroupData::Json& stored);

  std::string TypeName() const override { return "AudioChannels"; }

 private:
  std::shared_ptr<Engine::AudioMixer> m_mixer;
  std::vector<std::shared_ptr<MixerGroupData>> m_groupsData;
};

}  // namespace Essentials::Audio::Settings
