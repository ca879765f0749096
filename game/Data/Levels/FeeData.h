#pragma once
// One interest rule of the level list: its kind, starting amount and rate per
// growth step (0.1 is 10 % a step).

#include "game/Data/FeeType.h"

namespace Data::Levels {

struct FeeData {
  FeeType type = FeeType::Simple;
  float initialValue = 0;
  float interestRate = 0;

  bool operator==(const FeeData&) const = default;
};

}  // namespace Data::Levels
