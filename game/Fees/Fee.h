#pragma once
// An amount that grows by one step of its interest rule each time it is told
// to: a day of the level for the debt, a 5-second tick for a contract. All
// arithmetic is 32-bit float, the product rounded before the sum (the build
// forbids fused multiply-add).

namespace Fees {

class Fee {
 public:
  Fee(float initialFee, float interestRate)
      : interestRate(interestRate), currentFee(initialFee), initialFee(initialFee) {}
  virtual ~Fee() = default;

  float InitialFee() const { return initialFee; }
  float InterestRate() const { return interestRate; }
  float CurrentFee() const { return currentFee; }
  int DaysIncreasing() const { return daysIncreasing; }
  void SetDaysIncreasing(int days) { daysIncreasing = days; }

  virtual void UpdateFee() = 0;

 protected:
  float interestRate;
  float currentFee;
  float initialFee;
  int daysIncreasing = 0;
};

// Interest on the starting amount: M = C * (1 + i * t).
class SimpleFee final : public Fee {
 public:
  using Fee::Fee;
  void UpdateFee() override { currentFee = currentFee + initialFee * interestRate; }
};

// Interest on the current amount: M = C * (1 + i)^t.
class CompoundFee final : public Fee {
 public:
  using Fee::Fee;
  void UpdateFee() override { currentFee = currentFee + currentFee * interestRate; }
};

}  // namespace Fees
