#pragma once

#include <string>

#include "framework/Essentials/Debugging/Console/ParameterType.h"

namespace Essentials::Debugging::Console {

struct ParameterInfo {
  std::string Name;
  ParameterType Type;
};

}  // namespace Essentials::Debugging::Console
