#pragma once
// The type of a command parameter (or result), as the command table records it.
// ParameterTypeOf<T>() maps a C++ parameter type to it: the fixed-width integers,
// bool, char/char16_t, float, double, the string types and std::any (any
// object); every other type is Other, which has no short name. Decimal has no
// C++ type and is never deduced.

#include <any>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace Essentials::Debugging::Console {

enum class ParameterType {
  Bool,
  Byte,
  SByte,
  Char,
  Short,
  UShort,
  Int,
  UInt,
  Long,
  ULong,
  Float,
  Double,
  Decimal,
  String,
  Object,
  Void,
  Other,
};

// Primitive: boolean, the integer types, the character, the two floats.
constexpr bool IsPrimitive(ParameterType type) {
  switch (type) {
    case ParameterType::Bool:
    case ParameterType::Byte:
    case ParameterType::SByte:
    case ParameterType::Char:
    case ParameterType::Short:
    case ParameterType::UShort:
    case ParameterType::Int:
    case ParameterType::UInt:
    case ParameterType::Long:
    case ParameterType::ULong:
    case ParameterType::Float:
    case ParameterType::Double:
      return true;
    default:
      return false;
  }
}

template <class T>
constexpr ParameterType ParameterTypeOf() {
  using U = std::remove_cvref_t<T>;
  if constexpr (std::is_void_v<U>)
    return ParameterType::Void;
  else if constexpr (std::is_same_v<U, bool>)
    return ParameterType::Bool;
  else if constexpr (std::is_same_v<U, char> || std::is_same_v<U, char16_t>)
    return ParameterType::Char;
  else if constexpr (std::is_same_v<U, std::uint8_t>)
    return ParameterType::Byte;
  else if constexpr (std::is_same_v<U, std::int8_t>)
    return ParameterType::SByte;
  else if constexpr (std::is_same_v<U, std::int16_t>)
    return ParameterType::Short;
  else if constexpr (std::is_same_v<U, std::uint16_t>)
    return ParameterType::UShort;
  else if constexpr (std::is_same_v<U, std::int32_t>)
    return ParameterType::Int;
  else if constexpr (std::is_same_v<U, std::uint32_t>)
    return ParameterType::UInt;
  else if constexpr (std::is_same_v<U, std::int64_t> || std::is_same_v<U, long long>)
    return ParameterType::Long;
  else if constexpr (std::is_same_v<U, std::uint64_t> || std::is_same_v<U, unsigned long long>)
    return ParameterType::ULong;
  else if constexpr (std::is_same_v<U, float>)
    return ParameterType::Float;
  else if constexpr (std::is_same_v<U, double>)
    return ParameterType::Double;
  else if constexpr (std::is_same_v<U, std::string> || std::is_same_v<U, std::string_view>)
    return ParameterType::String;
  else if constexpr (std::is_same_v<U, std::any>)
    return ParameterType::Object;
  else
    return ParameterType::Other;
}

}  // namespace Essentials::Debugging::Console
