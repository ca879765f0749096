#pragma once
// Numbers written for developers, with a point as decimal separator whatever
// the display culture is.

#include <string>

namespace Essentials::Debugging::Console {

class InvariantNumber {
 public:
  // The shortest text that reads back as the same float: 0.5, 1, 2.25, 13.5.
  static std::string ShortestFloat(float value);
};

}  // namespace Essentials::Debugging::Console
