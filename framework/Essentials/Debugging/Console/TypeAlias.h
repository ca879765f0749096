#pragma once
// Short names of parameter types for signatures and usage texts ("float",
// "string"). A type without a short name has the empty alias.

#include <string>

#include "framework/Essentials/Debugging/Console/ParameterType.h"

namespace Essentials::Debugging::Console {

class TypeAlias {
 public:
  static std::string GetPrimitiveTypeAlias(ParameterType parameterType);
};

}  // namespace Essentials::Debugging::Console
