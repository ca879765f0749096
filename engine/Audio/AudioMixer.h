#pragma once
// An audio mixer: a tree of groups under "Master", and parameters exposed by
// name that set a group's volume in decibels. Settings screens and the audio
// code change a group's volume through its exposed parameter name.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Audio/AudioMixerGroup.h"

namespace Engine {

class AudioMixer {
 public:
  explicit AudioMixer(std::string name = "Mixer");
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;

  const std::string& Name() const { return m_name; }
  const std::shared_ptr<AudioMixerGroup>& Master() const { return m_groups.front(); }
  const std::vector<std::shared_ptr<AudioMixerGroup>>& Groups() const { return m_groups; }

  // A new group under `parent` (the master when null). Throws
  // std::invalid_argument for a name already used in this mixer, an empty name,
  // or a parent of another mixer.
  std::shared_ptr<AudioMixerGroup> AddGroup(std::string name,
                                            std::shared_ptr<AudioMixerGroup> parent = nullptr);
  // The group with exactly that name, or null.
  std::shared_ptr<AudioMixerGroup> FindGroup(const std::string& name) const;

  // Makes `group`'s volume settable as `parameter`. Throws std::invalid_argument
  // for a name already exposed or a group of another mixer.
  void ExposeParameter(std::string parameter, const std::shared_ptr<AudioMixerGroup>& group);
  bool HasParameter(const std::string& parameter) const {
    return m_parameters.count(parameter) != 0;
  }

  // Sets an exposed parameter, in decibels (clamped to [-80, 20]). False, and
  // nothing changed, when no parameter has that name or the value is not a number.
  bool SetFloat(const std::string& parameter, float db);
  // False, and `db` untouched, when no parameter has that name.
  bool GetFloat(const std::string& parameter, float& db) const;

 private:
  std::string m_name;
  std::vector<std::shared_ptr<AudioMixerGroup>> m_groups;
  std::map<std::string, std::shared_ptr<AudioMixerGroup>> m_parameters;
};

}  // namespace Engine
