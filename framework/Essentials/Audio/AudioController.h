#pragma once
// The framework's sound player. Given the game's tracks it indexes every sound
// by id, plays one background music at a time (with an optional fade from the
// old music to the new one) and plays sound effects, flat or at a place in the
// world, optionally picking one of several ids at random.
//
// Every played sound gets a scene object of its own, "Sound_" + id, with one
// audio source set up from its AudioData. A sound that does not loop removes its
// object once it has played out; a looping one stays until its owner destroys
// it (the returned source tells which object that is).
//
// Music and effects are looked up in two separate tables, so one id may name
// both a music and an effect. Ids are compared exactly. The tables are copies
// taken at construction: later edits of the tracks do not reach a controller.
//
// Fades and removals run on the tween engine in the frame loop (the constructor
// installs it); fades follow the game's time scale, so they stand still while
// the game is paused. A controller is used on the main thread only.

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Core/Ref.h"
#include "engine/Math/Math.h"
#include "engine/Tween/Sequence.h"
#include "framework/Essentials/Audio/AudioData.h"
#include "framework/Lib/Utils/MinMax.h"

namespace Engine {
class AudioSource;
}

namespace Essentials::Audio {

class GameTracks;

class AudioController {
 public:
  // Fade times up to this many seconds switch the music at once.
  static constexpr float s_minimumFadeTime = 0.01f;
  // Highest and lowest pitch a sound plays at, random offset included.
  static constexpr float s_maxPitch = 3.0f;

  // Builds both tables. Throws std::invalid_argument for null tracks, an empty
  // collection slot, or an id configured twice among the musics or among all
  // the effects.
  explicit AudioController(const GameTracks& gameTracks);
  // The same, with the random pitches and picks drawn from a generator seeded
  // with `seed`, so that a run can be repeated.
  AudioController(const GameTracks& gameTracks, std::uint32_t seed);
  // Stops a music change that is under way; sounds already playing go on.
  ~AudioController();
  AudioController(const AudioController&) = delete;
  AudioController& operator=(const AudioController&) = delete;

  // Starts the music `id`. With `fadeTime` above s_minimumFadeTime while a music
  // plays, the old music fades out over `fadeTime` seconds and the new one then
  // fades in over as long again; otherwise the old music stops at once and the
  // new one starts at its configured volume. A change still under way is
  // dropped and the music playing at that moment is the one that fades out.
  // Throws std::invalid_argument for an id that is not a configured music, or a
  // fade time that is not a number.
  void PlayBackgroundMusic(const std::string& id, float fadeTime);
  // The source of the music now playing (after a fade, the new one once the
  // old one has faded out), or null.
  Engine::AudioSource* CurrentBgm() const { return m_currentBgm.Get(); }

  // Plays the effect `id`, not placed in the world. Throws
  // std::invalid_argument for an id that is not a configured effect.
  Engine::AudioSource* PlaySound(const std::string& id);
  // Plays one of `ids`, picked uniformly at random. Throws
  // std::invalid_argument when `ids` is empty or the pick is not configured.
  Engine::AudioSource* PlaySound(const std::vector<std::string>& ids);
  // Plays the effect `id` from `position` in the world.
  Engine::AudioSource* PlaySoundAtLocation(const std::string& id, Engine::Vector3 position);
  Engine::AudioSource* PlaySoundAtLocation(const std::vector<std::string>& ids,
                                           Engine::Vector3 position);

  // A new scene object "Sound_" + id at the world origin with an audio source
  // set up from `data`, not yet playing. Throws std::invalid_argument when the
  // sound has no clip.
  Engine::AudioSource* CreateSound(const AudioData& data);
  // range.min + (range.max - range.min) * u, with u uniform in [0, 1).
  float RandomRange(const Lib::Utils::MinMax& range);

 private:
  AudioController(const GameTracks& gameTracks, std::mt19937 random);
  void InitializeAudioHash(const GameTracks& gameTracks);
  const AudioData& Music(const std::string& id) const;
  const AudioData& Effect(const std::string& id) const;
  const std::string& Pick(const std::vector<std::string>& ids);
  // Makes a sound from `data` the current music and starts it at `volume`.
  void StartMusic(const AudioData& data, float volume);
  static void Remove(Engine::AudioSource* source);

  std::unordered_map<std::string, AudioData> m_bgmHash;
  std::unordered_map<std::string, AudioData> m_collectionsHash;
  Engine::Ref<Engine::AudioSource> m_currentBgm;
  Engine::Sequence m_musicChange;
  std::mt19937 m_random;
};

}  // namespace Essentials::Audio
