#include "game/Data/Levels/LevelRules.h"

#include <cmath>

#include <fmt/format.h>

namespace Data::Levels::LevelRules {

namespace {

std::string Number(double v) {
  return fmt::format("{:.15g}", v);
}

void Range(std::vector<Break>& out, const std::string& key, double value, double max,
           const char* what) {
  if (value > max)
    out.push_back({key, "is " + Number(value) + ", more than " + Number(max) + " (" + what + ")"});
}

}  // namespace

double Grown(const FeeData& fee, double steps) {
  if (fee.type == FeeType::Compound)
    return fee.initialValue * std::pow(1.0 + fee.interestRate, steps);
  return fee.initialValue * (1.0 + static_cast<double>(fee.interestRate) * steps);
}

std::vector<Break> Check(const LevelData& level) {
  std::vector<Break> out;
  auto fee = [&](const FeeData& f, const std::string& key, const char* zeroProblem, double steps) {
    if (!(f.initialValue > 0))
      out.push_back({key + ".initialValue", zeroProblem});
    else
      Range(out, key + ".initialValue", f.initialValue, kMaxAmount, "reais at the start");
    if (f.interestRate < 0)
      out.push_back({key + ".interestRate", "must not be negative"});
    else
      Range(out, key + ".interestRate", f.interestRate, kMaxRate, "1000 % a step");
    if (f.initialValue > 0 && f.initialValue <= kMaxAmount && f.interestRate >= 0 &&
        f.interestRate <= kMaxRate && steps > 0 && !(Grown(f, steps) <= kMaxGrownAmount))
      out.push_back({key, fmt::format("grows to more than {} within the level ({:.0f} steps of "
                                      "its rule)",
                                      Number(kMaxGrownAmount), steps)});
  };
  const double day = level.timeBetweenGoalIncrease, length = level.levelDurationInSeconds;
  const bool timesUsable = day >= kMinDayLength && day <= kMaxSeconds && length > 0 &&
                           length <= kMaxSeconds && level.timeToStartIncreaseGoal >= 0 &&
                           level.timeToStartIncreaseGoal <= kMaxSeconds;
  // Days the debt grows in the whole level; steps a contract grows in it at most.
  const double days =
      timesUsable ? std::floor(std::max(0.0, length - level.timeToStartIncreaseGoal) / day) + 1 : 0;
  const double contractSteps = timesUsable ? std::floor(length / kContractStepSeconds) + 1 : 0;

  fee(level.moneyGoal, "moneyGoal", "must be above 0: a goal of 0 is reached at once", days);
  if (level.timeToStartIncreaseGoal < 0)
    out.push_back({"timeToStartIncreaseGoal", "must not be negative"});
  else
    Range(out, "timeToStartIncreaseGoal", level.timeToStartIncreaseGoal, kMaxSeconds,
          "seconds in a day of play");
  if (!(day >= kMinDayLength))
    out.push_back(
        {"timeBetweenGoalIncrease", "must be above 0: it is the length of a day, at least " +
                                        Number(kMinDayLength) + " seconds"});
  else
    Range(out, "timeBetweenGoalIncrease", day, kMaxSeconds, "seconds in a day of play");
  if (!(length > 0))
    out.push_back({"levelDurationInSeconds", "must be above 0: the level would be lost at once"});
  else
    Range(out, "levelDurationInSeconds", length, kMaxSeconds, "seconds in a day of play");
  if (level.maxConcurrentContracts < 1)
    out.push_back({"maxConcurrentContracts", "must be at least 1"});
  else
    Range(out, "maxConcurrentContracts", level.maxConcurrentContracts, kMaxConcurrentContracts,
          "contracts on the map at once");
  for (std::size_t k = 0; k < level.levelContracts.size(); ++k)
    fee(level.levelContracts[k], "levelContracts[" + std::to_string(k) + "]", "must be above 0",
        contractSteps);
  return out;
}

std::vector<Break> Check(const PlayerMovementData& m) {
  std::vector<Break> out;
  auto field = [&](const char* name, double value, double max, const char* negative) {
    std::string key = std::string("playerMovementData.") + name;
    if (value < 0)
      out.push_back({key, negative});
    else
      Range(out, key, value, max, "the ball could not be steered");
  };
  field("maxSpeedMagnitude", m.maxSpeedMagnitude, kMaxSpeed, "must not be negative");
  field("movementForce", m.movementForce, kMaxForce, "must not be negative");
  field("linearDrag", m.linearDrag, kMaxDrag,
        "must not be negative (it slows the ball down; 0 is no drag)");
  field("minimumMagnitudeAccelerometer", m.minimumMagnitudeAccelerometer, kMaxDeadZone,
        "must not be negative");
  field("accelerometerSensitivity", m.accelerometerSensitivity, kMaxSensitivity,
        "must not be negative");
  return out;
}

}  // namespace Data::Levels::LevelRules
