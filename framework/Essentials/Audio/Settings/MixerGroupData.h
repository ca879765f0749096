#pragma once
// The volume and mute state of one controllable mixer group, with the name of
// the mixer's exposed parameter that sets the group's attenuation (also the
// group's key) and the factor from the volume's common logarithm to that
// parameter (20 gives decibels of amplitude).
//
// The volume is linear, 0 to 1; values outside are kept at the nearest end and
// the scaler within 1 to 30, the ranges the settings screens and authoring
// offer. A value that is not a number is refused with std::invalid_argument.
//
// A record reads and writes itself as the JSON object
//   {"parameterName": "Music", "mute": false, "volume": 0.8, "scaler": 20.0}
// so a game can keep the player's choices between runs.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "framework/Lib/Utils/MinMax.h"

namespace Essentials::Audio::Settings {

class MixerGroupData {
 public:
  // Numbers are the 32-bit values the record holds, so they are written in
  // their shortest form (0.8, not 0.800000011920929).
  using Json = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool,
                                    std::int64_t, std::uint64_t, float>;

  static constexpr Lib::Utils::MinMax s_volumeRange{0, 1};
  static constexpr Lib::Utils::MinMax s_scalerRange{1, 30};

  MixerGroupData() = default;
  explicit MixerGroupData(std::string parameterName, float volume = 1, bool mute = false,
                          float scaler = 20);

  const std::string& ParameterName() const { return m_parameterName; }
  float Scaler() const { return m_scaler; }
  float Volume() const { return m_volume; }
  void SetVolume(float volume);
  bool Mute() const { return m_mute; }
  void SetMute(bool mute) { m_mute = mute; }

  Json ToJson() const;
  // Throws std::runtime_error naming the field that is missing or not of its
  // type; numbers out of range are brought into it.
  static MixerGroupData FromJson(const Json& json);

 private:
  std::string m_parameterName;
  bool m_mute = false;
  float m_volume = 1;
  float m_scaler = 20;
};

}  // namespace Essentials::Audio::Settings
