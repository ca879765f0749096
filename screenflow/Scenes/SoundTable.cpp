#include "screenflow/Scenes/SoundTable.h"

namespace Core::Scenes {

const std::vector<SoundTableEntry>& GameSoundTable() {
  // Effects heard often get a small spread so repeats do not sound mechanical.
  // clang-format off
  static const std::vector<SoundTableEntry> s_table = {
      // name               file                      volume ±volume pitch ±pitch loop  music
      {"bgm",               "bgm.ogg",                 0.35f, 0.0f,   1.0f, 0.0f,  true, true},
      {"Click",             "click.wav",               0.6f,  0.0f,   1.0f, 0.0f,  false, false},
      {"Collect",           "collect.wav",             0.7f,  0.1f,   1.0f, 0.1f,  false, false},
      {"Hit",               "hit.wav",                 0.7f,  0.1f,   1.0f, 0.1f,  false, false},
      {"DebtIncrease",      "debt-increase.wav",       0.6f,  0.0f,   1.0f, 0.0f,  false, false},
      {"ContractDisappear", "contract-disappear.wav",  0.5f,  0.0f,   1.0f, 0.0f,  false, false},
      {"ContractSpawn",     "contract-spawn.wav",      0.4f,  0.1f,   1.0f, 0.1f,  false, false},
      {"PlayerSpiked",      "player-spiked.wav",       0.6f,  0.1f,   1.0f, 0.1f,  false, false},
      {"PlayerFall",        "player-fall.wav",         0.6f,  0.0f,   1.0f, 0.0f,  false, false},
      {"WinLevel",          "win-level.wav",           0.7f,  0.0f,   1.0f, 0.0f,  false, false},
      {"LoseLevel",         "lose-level.wav",          0.7f,  0.0f,   1.0f, 0.0f,  false, false},
  };
  // clang-format on
  return s_table;
}

}  // namespace Core::Scenes
