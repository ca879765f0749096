#include <gtest/gtest.h>

#include <fmt/format.h>

#include <memory>
#include <string>
#include <vector>

#include "game/Fees/Fee.h"

using Fees::CompoundFee;
using Fees::SimpleFee;

namespace {
std::vector<std::string> Grow(Fees::Fee& fee, int steps) {
  std::vector<std::string> shown;
  for (int i = 0; i < steps; ++i) {
    fee.UpdateFee();
    shown.push_back(fmt::format("{:.2f}", fee.CurrentFee()));
  }
  return shown;
}
}  // namespace

TEST(FeeTest, SimpleContractGrowsOnItsStartingAmount) {
  SimpleFee fee(100, 0.1f);
  EXPECT_EQ(fee.CurrentFee(), 100);
  EXPECT_EQ(Grow(fee, 10),
            (std::vector<std::string>{"110.00", "120.00", "130.00", "140.00", "150.00", "160.00",
                                      "170.00", "180.00", "190.00", "200.00"}));
  EXPECT_EQ(fee.InitialFee(), 100);
}

TEST(FeeTest, CompoundContractGrowsOnItsCurrentAmount) {
  CompoundFee fee(100, 0.1f);
  EXPECT_EQ(Grow(fee, 10),
            (std::vector<std::string>{"110.00", "121.00", "133.10", "146.41", "161.05", "177.16",
                                      "194.87", "214.36", "235.79", "259.37"}));
}

// The amount shown is the formula's to the cent, worked out here from scratch
// in exact decimal arithmetic (Python's Decimal gave the same): growing a
// 32-bit amount step by step ends a cent off for the first two.
TEST(FeeTest, EveryStepIsTheFormulaToTheCent) {
  struct Case {
    bool compound;
    float capital, rate;
    int steps;
    const char* shown;
  };
  const Case cases[] = {
      {true, 30, 0.3f, 9, "318.13"},      // 318.134981..., stepwise 318.1350
      {true, 600, 0.07f, 12, "1351.31"},  // 1351.314953..., stepwise 1351.3151
      {true, 600, 0.07f, 26, "3484.41"},  // level 11's debt on its last day
      {true, 30, 0.3f, 10, "413.58"},
      {true, 1234.567f, 0.0731f, 40, "20754.99"},
      {false, 400, 0.025f, 18, "580.00"},
      {false, 10.05f, 0.5f, 1, "15.08"},  // exactly half a cent: up
      {false, 0.3f, 0.7f, 1, "0.51"},
      {true, 100, 0, 30, "100.00"},
  };
  for (const Case& c : cases) {
    std::unique_ptr<Fees::Fee> fee;
    if (c.compound)
      fee = std::make_unique<CompoundFee>(c.capital, c.rate);
    else
      fee = std::make_unique<SimpleFee>(c.capital, c.rate);
    for (int k = 0; k < c.steps; ++k) fee->UpdateFee();
    EXPECT_EQ(fmt::format("{:.2f}", fee->CurrentFee()), c.shown)
        << c.capital << " at " << c.rate << ", " << c.steps << " steps";
    EXPECT_EQ(fee->Steps(), c.steps);
    EXPECT_EQ(fee->InitialFee(), c.capital);
  }
}

// Whole cents stored as floats add up to whole cents: what a pupil adds up
// from the values shown is the total the level counts.
TEST(FeeTest, CentsAddUpAsTheyAreShown) {
  EXPECT_EQ(Fees::Fee::ToCents(double{Fees::Fee::ToCents(318.134981)} + 1351.31), 1669.44f);
  EXPECT_EQ(Fees::Fee::ToCents(-2.005), -2.01f);
  EXPECT_EQ(Fees::Fee::Decimal(0.3f), 0.3);
  EXPECT_EQ(Fees::Fee::Decimal(0.07f), 0.07);
}
