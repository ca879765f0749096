#pragma once
// What stays of a collected contract once its object is gone: its kind, its fee
// (initial amount, rate, current amount) and how many ticks it lived. The
// level's list of collected contracts and the won panel read these.

#include <algorithm>
#include <memory>

#include "game/Data/FeeType.h"
#include "game/Fees/Fee.h"

namespace Gameplay {

// A contract grows on its first ten ticks only, then holds its value.
inline constexpr int kContractGrowingTicks = 10;

struct ContractRecord {
  Data::FeeType type = Data::FeeType::Simple;
  std::shared_ptr<const Fees::Fee> fee;
  int updateDays = 0;

  Data::FeeType FeeType() const { return type; }
  const Fees::Fee* Fee() const { return fee.get(); }
  int UpdateDays() const { return updateDays; }
  // The growth steps its value went through (at most ten; the ticks go on to 12).
  int GrowthSteps() const { return std::clamp(updateDays, 0, kContractGrowingTicks); }
};

}  // namespace Gameplay
