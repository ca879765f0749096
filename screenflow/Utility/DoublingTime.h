#pragma once
// A compound rate told as its doubling time, which people judge growth by far
// better than by the rate: at 10 % a day an amount doubles in about 7 days
// (ln 2 / ln(1 + i), rounded; 1 day from 100 % up).

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Core/Culture.h"

namespace Core::Utility {

inline int DoublingDays(double rate) {
  return std::max(1, static_cast<int>(std::lround(std::log(2.0) / std::log1p(rate))));
}

// "dobra em cerca de 7 dias"
inline std::string DoublesIn(double rate) {
  int days = DoublingDays(rate);
  return "dobra em cerca de " + std::to_string(days) + (days == 1 ? " dia" : " dias");
}

// "a 10% ao dia, dobra em cerca de 7 dias"
inline std::string DoublingLine(double rate) {
  return "a " + Engine::Culture::Percent(rate) + " ao dia, " + DoublesIn(rate);
}

}  // namespace Core::Utility
