#pragma once
// The game's sound table: every name the game plays through the audio manager
// (its own fixed names, and the names set on the level manager and the level
// controller) with its file in the content folder "Sounds" and how it plays.

#include <vector>

namespace Core::Scenes {

struct SoundTableEntry {
  const char* name;
  const char* file;  // below <content>/Sounds
  float volume;
  float randomVolume;
  float pitch;
  float randomPitch;
  bool loop;
  bool isBgm;
};

const std::vector<SoundTableEntry>& GameSoundTable();

}  // namespace Core::Scenes
