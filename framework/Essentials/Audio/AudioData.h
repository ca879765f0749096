#pragma once
// One configured sound of an audio collection: the clip, how loud and how high
// it plays, whether it loops, the mixer group it goes to and, for a sound placed
// in the world, its distances. The audio controller copies these records into
// its tables and makes one scene object per played sound from them.
//
// The setters keep every value in the range an authoring tool allows (a pitch
// of 5 becomes 3); a value that is not a number is refused with
// std::invalid_argument, since it can only come from a broken computation.

#include <memory>
#include <string>

#include "framework/Lib/Utils/MinMax.h"

namespace Engine {
class AudioClip;
class AudioMixerGroup;
}  // namespace Engine

namespace Essentials::Audio {

class AudioData {
 public:
  static constexpr Lib::Utils::MinMax s_volumeRange{0, 1};
  static constexpr Lib::Utils::MinMax s_pitchRange{-3, 3};
  static constexpr Lib::Utils::MinMax s_randomPitchRange{-1, 1};
  static constexpr Lib::Utils::MinMax s_distanceRange{0.1f, 30};

  AudioData() = default;
  AudioData(std::string id, std::shared_ptr<Engine::AudioClip> clip);

  const std::string& Id() const { return m_id; }
  const std::shared_ptr<Engine::AudioClip>& Clips() const { return m_clips; }
  const std::shared_ptr<Engine::AudioMixerGroup>& MixerGroup() const { return m_mixerGroup; }
  float Volume() const { return m_volume; }
  float Pitch() const { return m_pitch; }
  // Range of the random offset added to the pitch each time the sound plays.
  Lib::Utils::MinMax RandomPitch() const { return m_randomPitch; }
  bool Is3d() const { return m_is3d; }
  float MinDistance() const { return m_minDistance; }
  float MaxDistance() const { return m_maxDistance; }
  bool Loop() const { return m_loop; }
  // A sound has one clip; the name is kept for sounds that may get several.
  const std::shared_ptr<Engine::AudioClip>& GetRandomClip() const { return m_clips; }

  // Authoring.
  AudioData& SetId(std::string id);
  AudioData& SetClips(std::shared_ptr<Engine::AudioClip> clip);
  AudioData& SetMixerGroup(std::shared_ptr<Engine::AudioMixerGroup> group);
  AudioData& SetVolume(float volume);
  AudioData& SetPitch(float pitch);
  AudioData& SetRandomPitch(Lib::Utils::MinMax range);
  AudioData& SetIs3d(bool is3d);
  AudioData& SetMinDistance(float distance);
  AudioData& SetMaxDistance(float distance);
  AudioData& SetLoop(bool loop);

 private:
  std::string m_id;
  bool m_loop = false;
  float m_volume = 1;
  std::shared_ptr<Engine::AudioMixerGroup> m_mixerGroup;
  std::shared_ptr<Engine::AudioClip> m_clips;
  float m_pitch = 1;
  Lib::Utils::MinMax m_randomPitch{0, 0};
  bool m_is3d = false;
  float m_minDistance = 0;
  float m_maxDistance = 0;
};

}  // namespace Essentials::Audio
