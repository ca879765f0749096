#include "screenflow/Scenes/SoundTable.h"

namespace Core::Scenes {

const std::vector<SoundTableEntry>& GameSoundTable() {
  // Effects heard often get a small spread so repeats do not sound mechanical.
  // clang-format off
  static const std::vector<SoundTableEntry> s_table = {
      // name               file                      volume ±volume pitch ±pitch loop  music
      {"bgm",               "bgm.ogg",                 0.35f, 0.0f,   1.0f, 0.0f,  true, true},
      {"Click",             "Click.ogg",               0.6f,  0.0f,   1.0f, 0.0f,  false, false},
      {"Collect",           "Collect.ogg",             0.7f,  0.1f,   1.0f, 0.1f,  false, false},
      {"Hit",               "Hit.ogg",                 0.7f,  0.1f,   1.0f, 0.1f,  false, false},
      {"DebtIncrease",      "DebtIncrease.ogg",       0.6f,  0.0f,   1.0f, 0.0f,  false, false},
      {"ContractDisappear", "ContractDisappear.ogg",  0.5f,  0.0f,   1.0f, 0.0f,  false, false},
      {"ContractSpawn",     "ContractSpawn.ogg",      0.4f,  0.1f,   1.0f, 0.1f,  false, false},
      {"PlayerSpiked",      "PlayerSpiked.ogg",       0.6f,  0.1f,   1.0f, 0.1f,  false, false},
      {"PlayerFall",        "PlayerFall.ogg",         0.6f,  0.0f,   1.0f, 0.0f,  false, false},
      {"WinLevel",          "WinLevel.ogg",           0.7f,  0.0f,   1.0f, 0.0f,  false, false},
      {"LoseLevel",         "LoseLevel.ogg",          0.7f,  0.0f,   1.0f, 0.0f,  false, false},
  };
  // clang-format on
  return s_table;
}

}  // namespace Core::Scenes
