#include "screenflow/Scenes/SoundTable.h"

namespace Core::Scenes {

const std::vector<SoundTableEntry>& GameSoundTable() {
  // Effects heard often get a small spread so repeats do not sound mechanical.
  // clang-format off
  static const std::vector<SoundTableEntry> s_table = {
      // name               file                      volume ±volume pitch ±pitch loop  music
      {"bgm",               "bgm.wav",                 0.35f, 0.0f,   1.0f, 0.0f,  true, true},
      {"Click",             "Click.wav",               0.6f,  0.0f,   1.0f, 0.0f,  false, false},
      {"Collect",           "Collect.wav",             0.7f,  0.1f,   1.0f, 0.1f,  false, false},
      {"Hit",               "Hit.wav",                 0.7f,  0.1f,   1.0f, 0.1f,  false, false},
      {"DebtIncrease",      "DebtIncrease.wav",       0.6f,  0.0f,   1.0f, 0.0f,  false, false},
      {"ContractDisappear", "ContractDisappear.wav",  0.5f,  0.0f,   1.0f, 0.0f,  false, false},
      {"ContractSpawn",     "ContractSpawn.wav",      0.4f,  0.1f,   1.0f, 0.1f,  false, false},
      {"PlayerSpiked",      "PlayerSpiked.wav",       0.6f,  0.1f,   1.0f, 0.1f,  false, false},
      {"PlayerFall",        "PlayerFall.wav",         0.6f,  0.0f,   1.0f, 0.0f,  false, false},
      {"WinLevel",          "WinLevel.wav",           0.7f,  0.0f,   1.0f, 0.0f,  false, false},
      {"LoseLevel",         "LoseLevel.wav",          0.7f,  0.0f,   1.0f, 0.0f,  false, false},
  };
  // clang-format on
  return s_table;
}

}  // namespace Core::Scenes
