#pragma once
// One level of the level list. A level is known by its index in the list, 0 for
// the first; screens show the index plus 1.

#include <cstdint>
#include <string>
#include <vector>

#include "game/Data/Levels/FeeData.h"

namespace Data::Levels {

struct LevelData {
  std::string mapXmlDownloadLink;           // share link of the map on the file-hosting service
  FeeData moneyGoal;                        // the level's debt
  float timeToStartIncreaseGoal = 0;        // seconds of goal time before the debt grows
  float timeBetweenGoalIncrease = 0;        // seconds of one day of the level
  float levelDurationInSeconds = 0;         // time limit
  std::int32_t maxConcurrentContracts = 0;  // contracts on the map at once
  std::vector<FeeData> levelContracts;      // the kinds a new contract is drawn from
  // The kinds (indices into levelContracts) of the contracts the level starts
  // with, in map order; the initial contracts past its end are drawn.
  std::vector<std::int32_t> firstContracts;
  // The habits of play the level teaches and warns against, by name; the game
  // does not read them, the bot's tools do. Empty when the list does not say.
  std::string teaches;
  std::string warnsAgainst;

  bool operator==(const LevelData&) const = default;
};

}  // namespace Data::Levels
