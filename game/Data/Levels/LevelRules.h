#pragma once
// The values a level can be played with: one set of rules for the level list's
// reader, so that the game and `juros check` refuse the same levels with the
// same words. A level beyond them is not built (its pin says it cannot be
// played), and check names the key. Each bound lies far beyond what a level of
// this game uses (debts of a few thousand, days of 5 seconds, levels of 3
// minutes) and keeps every figure the level computes finite, and every
// conversion of a time to whole days or steps within a 32-bit integer.

#include <string>
#include <vector>

#include "game/Data/Levels/LevelData.h"
#include "game/Data/PlayerMovementData.h"

namespace Data::Levels::LevelRules {

inline constexpr double kMaxAmount = 1e9;      // a debt or a contract at the start
inline constexpr double kMaxRate = 10;         // 1000 % a step
inline constexpr double kMaxSeconds = 86'400;  // durations, waits, day lengths
inline constexpr double kMinDayLength = 0.1;   // seconds of one day of the level
inline constexpr int kMaxConcurrentContracts = 1000;
inline constexpr double kMaxGrownAmount = 1e12;    // what any amount may grow to in a level
inline constexpr double kContractStepSeconds = 5;  // a contract grows one step this often
// The ball's movement settings: [0, bound] each.
inline constexpr double kMaxSpeed = 1000, kMaxForce = 10'000, kMaxDrag = 1000, kMaxDeadZone = 10,
                        kMaxSensitivity = 1000;

struct Break {
  std::string key;      // as in the file: "moneyGoal.initialValue"
  std::string problem;  // "must be above 0: ..."
};

// What of `level` breaks the rules, in the order of the file's keys.
std::vector<Break> Check(const LevelData& level);
std::vector<Break> Check(const PlayerMovementData& movement);

// The amount `fee` reaches after `steps` steps of its rule.
double Grown(const FeeData& fee, double steps);

}  // namespace Data::Levels::LevelRules
