#include <gtest/gtest.h>

#include <fmt/format.h>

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

TEST(FeeTest, ArithmeticIsThirtyTwoBitProductThenSum) {
  // Replays the rule in explicitly rounded steps: any wider or fused arithmetic drifts.
  CompoundFee fee(1234.567f, 0.0731f);
  float expected = 1234.567f;
  for (int i = 0; i < 40; ++i) {
    fee.UpdateFee();
    float product = expected * 0.0731f;
    expected = expected + product;
    ASSERT_EQ(fee.CurrentFee(), expected) << "step " << i;
  }
  SimpleFee simple(0.3f, 0.7f);
  simple.UpdateFee();
  float p = 0.3f * 0.7f;
  EXPECT_EQ(simple.CurrentFee(), 0.3f + p);
}
