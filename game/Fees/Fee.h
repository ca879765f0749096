#pragma once
// An amount that grows by one step of its interest rule each time it is told
// to: a day of the level for the debt, a 5-second tick for a contract.
//
// The amount after n steps is the rule's formula, M = C·(1 + i·n) or
// M = C·(1 + i)^n, worked out from the decimal numbers of the level list (the
// shortest decimal text of the 32-bit C and i: 0.3f is 0.3) and rounded to the
// cent. Growing a 32-bit amount step by step drifts from the formula: 30 at
// 30 % is 318.1350 after 9 such steps, where the formula gives 318.13498, so
// the pupil who checks the value shown with the formula would find it a cent
// off. The amounts stay 32-bit floats, as the level's money is stored.

namespace Fees {

class Fee {
 public:
  Fee(float initialFee, float interestRate);
  virtual ~Fee() = default;

  float InitialFee() const { return initialFee; }
  float InterestRate() const { return interestRate; }
  float CurrentFee() const { return currentFee; }
  int DaysIncreasing() const { return daysIncreasing; }
  void SetDaysIncreasing(int days) { daysIncreasing = days; }
  // How many times the amount has grown.
  int Steps() const { return m_steps; }

  virtual void UpdateFee() = 0;
  // The rule's amount after `steps` steps, unrounded.
  virtual double AmountAfter(int steps) const = 0;

  // `value` rounded to the cent (a half cent up, away from zero), as a float.
  static float ToCents(double value);
  // The decimal number a float of the level list was written as: 0.3f is 0.3.
  static double Decimal(float value);

 protected:
  // One more step: the amount becomes the formula's after the new count.
  void Step();

  float interestRate;
  float currentFee;
  float initialFee;
  int daysIncreasing = 0;
  int m_steps = 0;
  double m_capital;  // C and i as the level list writes them
  double m_rate;
};

// Interest on the starting amount: M = C·(1 + i·t).
class SimpleFee final : public Fee {
 public:
  using Fee::Fee;
  void UpdateFee() override { Step(); }
  double AmountAfter(int steps) const override;
};

// Interest on the current amount: M = C·(1 + i)^t.
class CompoundFee final : public Fee {
 public:
  using Fee::Fee;
  void UpdateFee() override { Step(); }
  double AmountAfter(int steps) const override;
};

}  // namespace Fees
