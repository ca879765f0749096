#pragma once
// Plays a named sound through the game's audio manager, if there is one. The
// level logic names sounds; the audio manager owns the table behind the names.

#include <functional>
#include <string>

namespace Gameplay {

class GameSounds {
 public:
  static void Play(const std::string& name) {
    if (Player()) Player()(name);
  }
  // Set by the game's start-up to the audio manager's PlayAudio.
  static std::function<void(const std::string&)>& Player() {
    static std::function<void(const std::string&)> s_player;
    return s_player;
  }
};

}  // namespace Gameplay
