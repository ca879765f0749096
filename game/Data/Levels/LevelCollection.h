#pragma once
// The level list: the levels in play order and, optionally, the movement tuning
// of the player of every level.

#include <optional>
#include <vector>

#include "game/Data/Levels/LevelData.h"
#include "game/Data/PlayerMovementData.h"

namespace Data::Levels {

struct LevelCollection {
  std::vector<LevelData> levels;
  // Absent: the player keeps the settings of its template.
  std::optional<PlayerMovementData> playerMovementData;

  bool operator==(const LevelCollection&) const = default;
};

}  // namespace Data::Levels
