/*
 * Edits one sound record through setters that return the record itself, so calls can be chained.
 * The numeric setters pass through Checked, which throws on NaN or yields a value inside the
 * range, and assign only afterwards, so a refused value leaves the old one in place. Pointers and
 * flags are stored as given, null included.
 */
#include "framework/Essentials/Audio/AudioData.h"

#include <cmath>
#include <stdexcept>
#include <utility>

namespace Essentials::Audio {
namespace {

// NaN is tested before clamping because comparisons with NaN are false, so a range check cannot be
// relied on to catch it. The id serves only the message.
float Checked(float value, const Lib::Utils::MinMax& range, const char* what,
              const std::string& id) {
  if (std::isnan(value)) {
    throw std::invalid_argument(std::string("AudioData \"") + id + "\": " + what +
                                " is not a number");
  }
  return range.Clamp(value);
}

}  // namespace

AudioData::AudioData(std::string id, std::shared_ptr<Engine::AudioClip> clip)
    : m_id(std::move(id)), m_clips(std::move(clip)) {}

AudioData& AudioData::SetId(std::string id) {
  m_id = std::move(id);
  return *this;
}

AudioData& AudioData::SetClips(std::shared_ptr<Engine::AudioClip> clip) {
  m_clips = std::move(clip);
  return *this;
}

AudioData& AudioData::SetMixerGroup(std::shared_ptr<Engine::AudioMixerGroup> group) {
  m_mixerGroup = std::move(group);
  return *this;
}

AudioData& AudioData::SetVolume(float volume) {
  m_volume = Checked(volume, s_volumeRange, "volume", m_id);
  return *this;
}

AudioData& AudioData::SetPitch(float pitch) {
  m_pitch = Checked(pitch, s_pitchRange, "pitch", m_id);
  return *this;
}

AudioData& AudioData::SetRandomPitch(Lib::Utils::MinMax range) {
  // Both ends are checked before the assignment, so a NaN maximum leaves the old range whole; {-2,
  // 0.5} is stored as {-1, 0.5}.
  m_randomPitch = {Checked(range.min, s_randomPitchRange, "random pitch minimum", m_id),
                   Checked(range.max, s_randomPitchRange, "random pitch maximum", m_id)};
  return *this;
}

AudioData& AudioData::SetIs3d(bool is3d) {
  m_is3d = is3d;
  return *this;
}

AudioData& AudioData::SetMinDistance(float distance) {
  m_minDistance = Checked(distance, s_distanceRange, "minimum distance", m_id);
  return *this;
}

AudioData& AudioData::SetMaxDistance(float distance) {
  m_maxDistance = Checked(distance, s_distanceRange, "maximum distance", m_id);
  return *this;
}

AudioData& AudioData::SetLoop(bool loop) {
  m_loop = loop;
  return *this;
}

}  // namespace Essentials::Audio
