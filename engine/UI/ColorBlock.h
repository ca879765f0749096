#pragma once
// The tints a control's target graphic takes in each of its states.

#include "engine/Math/Math.h"

namespace Engine {

struct ColorBlock {
  Color normal{1, 1, 1, 1};
  Color highlighted{0.96f, 0.96f, 0.96f, 1};
  Color pressed{0.78f, 0.78f, 0.78f, 1};
  Color selected{0.96f, 0.96f, 0.96f, 1};
  Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
  float colorMultiplier = 1;
  bool operator==(const ColorBlock&) const = default;
};

}  // namespace Engine
