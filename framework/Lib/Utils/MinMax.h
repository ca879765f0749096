#pragma once
// A range marker for a pair-of-floats setting: the editor lets both values move
// between `min` and `max`. It changes nothing at run time; Clamp is there for
// tools that validate authored values the way the editor would.

#include <algorithm>

namespace Lib::Utils {

struct MinMax {
  float min = 0;
  float max = 0;

  constexpr MinMax(float min_, float max_) : min(min_), max(max_) {}

  constexpr float Clamp(float value) const { return std::min(std::max(value, min), max); }
  constexpr bool operator==(const MinMax&) const = default;
};

}  // namespace Lib::Utils
