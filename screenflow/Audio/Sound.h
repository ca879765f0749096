#pragma once
// One entry of the audio manager's sound table: a named clip with its volume,
// pitch and their random spreads, and the source it plays on once played.

#include <memory>
#include <string>

#include "engine/Audio/AudioClip.h"
#include "engine/Audio/AudioSource.h"
#include "engine/Core/Ref.h"

namespace Core::Audio {

struct Sound {
  std::string name;
  std::shared_ptr<Engine::AudioClip> audioFile;
  float volume = 0.5f;
  // Widths of the random spreads around volume and pitch, for effects only.
  float RandomVolume = 0;
  float pitch = 1;
  float RandomPitch = 0;
  bool loop = false;
  // Background music (the music switch) rather than an effect (the sound switch).
  bool IsBGM = false;
  // Bound on first play.
  Engine::Ref<Engine::AudioSource> source;

  // Starts the bound source. An effect plays at volume + r - RandomVolume / 2
  // and pitch + r' - RandomPitch / 2, with r and r' uniform in [0, RandomVolume]
  // and [0, RandomPitch]; music plays with the source's settings. Without a
  // source nothing plays.
  void Play();
  // Sets the bound source's clip, pitch, volume and loop from this entry.
  void Configure();
};

}  // namespace Core::Audio
