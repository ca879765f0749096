/*
 * Turns the state of the groups into JSON and takes it back by parameter name; only the records
 * change, and an AudioMixerController built afterwards passes them on to the mixer.
 */
#include "framework/Essentials/Audio/Settings/AudioChannels.h"

#include <stdexcept>

#include "engine/Audio/AudioMixer.h"

namespace Essentials::Audio::Settings {

MixerGroupData::Json AudioChannels::GroupsToJson() const {
  MixerGroupData::Json groups = MixerGroupData::Json::array();
  for (const auto& group : m_groupsData)
    if (group) groups.push_back(group->ToJson());
  return groups;
}

std::size_t AudioChannels::ApplyStoredGroups(const MixerGroupData::Json& stored) {
  if (!stored.is_array()) throw std::runtime_error("stored mixer groups are not a JSON array");
  // Every record is parsed before a group is touched, since FromJson throws on a bad one and would
  // otherwise leave the list half applied.
  std::vector<MixerGroupData> records;
  records.reserve(stored.size());
  for (const auto& record : stored) records.push_back(MixerGroupData::FromJson(record));

  std::size_t applied = 0;
  for (const auto& group : m_groupsData) {
    if (!group) continue;
    // The last record of a name wins, as it would when the records were applied in turn.
    for (auto it = records.rbegin(); it != records.rend(); ++it) {
      // With records Music 0.3 and then Music 0.8, the backward search meets 0.8 first, and the
      // break counts the group once.
      if (it->ParameterName() != group->ParameterName()) continue;
      group->SetVolume(it->Volume());
      group->SetMute(it->Mute());
      ++applied;
      break;
    }
  }
  return applied;
}

}  // namespace Essentials::Audio::Settings
