/*
 * Holds, checks and serialises the state of one mixer group. Numbers passed to the constructor or
 * SetVolume go through InRange, so a stored volume or scaler lies in its range. FromJson checks
 * shape and types and then hands over to the constructor, which does the clamping; ToJson writes
 * the same four keys that FromJson requires.
 */
#include "framework/Essentials/Audio/Settings/MixerGroupData.h"

#include <cmath>
#include <stdexcept>
#include <utility>

namespace Essentials::Audio::Settings {
namespace {

float InRange(float value, const Lib::Utils::MinMax& range, const std::string& group,
              const char* what) {
  if (std::isnan(value)) {
    throw std::invalid_argument("Mixer group \"" + group + "\": " + what + " is not a number");
  }
  return range.Clamp(value);
}

// The result refers into json, so it is usable only as long as that object lives.
const MixerGroupData::Json& Field(const MixerGroupData::Json& json, const char* name) {
  auto it = json.find(name);
  if (it == json.end()) {
    throw std::runtime_error(std::string("mixer group record has no \"") + name + "\"");
  }
  return *it;
}

}  // namespace

MixerGroupData::MixerGroupData(std::string parameterName, float volume, bool mute, float scaler)
    : m_parameterName(std::move(parameterName)), m_mute(mute) {
  // The messages use m_parameterName, since the parameter has been moved from by now.
  m_volume = InRange(volume, s_volumeRange, m_parameterName, "volume");
  m_scaler = InRange(scaler, s_scalerRange, m_parameterName, "scaler");
}

void MixerGroupData::SetVolume(float volume) {
  m_volume = InRange(volume, s_volumeRange, m_parameterName, "volume");
}

MixerGroupData::Json MixerGroupData::ToJson() const {
  Json json = Json::object();
  json["parameterName"] = m_parameterName;
  json["mute"] = m_mute;
  json["volume"] = m_volume;
  json["scaler"] = m_scaler;
  return json;
}

MixerGroupData MixerGroupData::FromJson(const Json& json) {
  if (!json.is_object()) throw std::runtime_error("mixer group record is not a JSON object");
  // All four fields are looked up before any type is tested, so a missing field is reported ahead
  // of a wrongly typed one.
  const Json& name = Field(json, "parameterName");
  const Json& mute = Field(json, "mute");
  const Json& volume = Field(json, "volume");
  const Json& scaler = Field(json, "scaler");
  // Must come before get_ref, which throws the library's own exception type on a non-string.
  if (!name.is_string()) throw std::runtime_error("mixer group \"parameterName\" is not a string");
  const std::string& group = name.get_ref<const std::string&>();
  if (!mute.is_boolean()) {
    throw std::runtime_error("mixer group \"" + group + "\": \"mute\" is not a boolean");
  }
  if (!volume.is_number()) {
    throw std::runtime_error("mixer group \"" + group + "\": \"volume\" is not a number");
  }
  if (!scaler.is_number()) {
    throw std::runtime_error("mixer group \"" + group + "\": \"scaler\" is not a number");
  }
  // Whole numbers also pass is_number. Here a volume of 1.5 ends as 1, and a scaler of 0 ends as
  // 1.
  return MixerGroupData(group, volume.get<float>(), mute.get<bool>(), scaler.get<float>());
}

}  // namespace Essentials::Audio::Settings
