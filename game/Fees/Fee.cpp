#include "game/Fees/Fee.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdlib>

namespace Fees {

Fee::Fee(float initialFee, float interestRate)
    : interestRate(interestRate),
      currentFee(initialFee),
      initialFee(initialFee),
      m_capital(Decimal(initialFee)),
      m_rate(Decimal(interestRate)) {}

double Fee::Decimal(float value) {
  if (!std::isfinite(value)) return value;
  return std::strtod(fmt::format("{}", value).c_str(), nullptr);
}

float Fee::ToCents(double value) {
  if (!std::isfinite(value)) return static_cast<float>(value);
  // The formula's double carries an error of a few units in its last place: a
  // true half cent (15.075) may come out as 15.07499999999. The nudge, far
  // below a cent, puts it back on its side.
  double cents = value * 100.0 * (1 + 1e-12);
  return static_cast<float>(std::round(cents) / 100.0);
}

void Fee::Step() {
  ++m_steps;
  currentFee = ToCents(AmountAfter(m_steps));
}

double SimpleFee::AmountAfter(int steps) const {
  return m_capital * (1 + m_rate * steps);
}

double CompoundFee::AmountAfter(int steps) const {
  return m_capital * std::pow(1 + m_rate, steps);
}

}  // namespace Fees
