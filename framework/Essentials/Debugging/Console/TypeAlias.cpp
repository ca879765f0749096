#include "framework/Essentials/Debugging/Console/TypeAlias.h"

namespace Essentials::Debugging::Console {

std::string TypeAlias::GetPrimitiveTypeAlias(ParameterType parameterType) {
  switch (parameterType) {
    case ParameterType::Bool:
      return "bool";
    case ParameterType::Byte:
      return "byte";
    case ParameterType::Char:
      return "char";
    case ParameterType::Decimal:
      return "decimal";
    case ParameterType::Double:
      return "double";
    case ParameterType::Float:
      return "float";
    case ParameterType::Int:
      return "int";
    case ParameterType::Long:
      return "long";
    case ParameterType::Object:
      return "object";
    case ParameterType::SByte:
      return "sbyte";
    case ParameterType::Short:
      return "short";
    case ParameterType::String:
      return "string";
    case ParameterType::UInt:
      return "uint";
    case ParameterType::ULong:
      return "ulong";
    case ParameterType::Void:
      return "void";
    // The unsigned 16-bit integer has no short name, nor has a type of the game.
    case ParameterType::UShort:
    case ParameterType::Other:
      return "";
  }
  return "";
}

}  // namespace Essentials::Debugging::Console
