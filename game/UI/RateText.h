#pragma once
// A rate given as a fraction (0.3) in percent as the level list has it: "30%",
// in the display culture's number format ("2,5%").

#include <string>

#include "engine/Core/Culture.h"

namespace UI {

inline std::string RateText(float fraction) {
  return Engine::Culture::General(Engine::Culture::ScaleDecimal(fraction, 2)) + "%";
}

}  // namespace UI
