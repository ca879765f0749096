#pragma once
// Money as the pupil reads it everywhere in a level: "R$ 85,68", in the display
// culture's number format (two decimals).

#include <string>

#include "engine/Core/Culture.h"

namespace UI {

inline std::string MoneyText(double value) {
  return "R$ " + Engine::Culture::Fixed(value, 2);
}

// A rate given as a fraction (0.3) in percent as the level list has it: "30%".
inline std::string RateText(float fraction) {
  return Engine::Culture::General(Engine::Culture::ScaleDecimal(fraction, 2)) + "%";
}

}  // namespace UI
