#pragma once
// Turns the text of a CSV cell into a field value: text as it is; integers as
// [spaces][sign]digits[spaces], range-checked for the field's type; floating-point
// numbers in the invariant format (a point before the decimals, optional
// exponent, "Infinity" and "NaN"); booleans "true" or "false" in any letter case,
// spaces around allowed. Each function returns false and says why in `error`.

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>

namespace Essentials::SpreadSheets {

namespace CellConversion {

bool ParseSigned(std::string_view text, std::int64_t min, std::int64_t max, std::int64_t& out,
                 std::string& error);
bool ParseUnsigned(std::string_view text, std::uint64_t max, std::uint64_t& out,
                   std::string& error);
bool ParseFloat(std::string_view text, float& out, std::string& error);
bool ParseDouble(std::string_view text, double& out, std::string& error);
bool ParseBool(std::string_view text, bool& out, std::string& error);

template <class M>
inline constexpr bool IsSupported = std::is_same_v<M, std::string> || std::is_same_v<M, bool> ||
                                    std::is_same_v<M, float> || std::is_same_v<M, double> ||
                                    (std::is_integral_v<M> && !std::is_same_v<M, char> &&
                                     !std::is_same_v<M, signed char> &&
                                     !std::is_same_v<M, unsigned char> &&
                                     !std::is_same_v<M, wchar_t> && !std::is_same_v<M, char8_t> &&
                                     !std::is_same_v<M, char16_t> && !std::is_same_v<M, char32_t>);

template <class M>
bool Convert(std::string_view text, M& out, std::string& error) {
  static_assert(IsSupported<M>,
                "a CSV field must be std::string, bool, an integer, float or double");
  if constexpr (std::is_same_v<M, std::string>) {
    out.assign(text);
    return true;
  } else if constexpr (std::is_same_v<M, bool>) {
    return ParseBool(text, out, error);
  } else if constexpr (std::is_same_v<M, float>) {
    return ParseFloat(text, out, error);
  } else if constexpr (std::is_same_v<M, double>) {
    return ParseDouble(text, out, error);
  } else if constexpr (std::is_signed_v<M>) {
    std::int64_t value = 0;
    if (!ParseSigned(text, std::numeric_limits<M>::min(), std::numeric_limits<M>::max(), value,
                     error))
      return false;
    out = static_cast<M>(value);
    return true;
  } else {
    std::uint64_t value = 0;
    if (!ParseUnsigned(text, std::numeric_limits<M>::max(), value, error)) return false;
    out = static_cast<M>(value);
    return true;
  }
}

}  // namespace CellConversion

}  // namespace Essentials::SpreadSheets
