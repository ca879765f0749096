#pragma once
// The two interest rules. In JSON a rule is written by its name, "simple" or
// "compound"; the integers 0 and 1 are read as well.

#include <cstdint>
#include <optional>
#include <string_view>

namespace Data {

enum class FeeType : std::int32_t { Simple = 0, Compound = 1 };

// "simple" or "compound".
constexpr const char* FeeTypeJsonName(FeeType type) {
  return type == FeeType::Compound ? "compound" : "simple";
}

// The rule named `name`, ignoring letter case; none for any other text.
std::optional<FeeType> FeeTypeFromName(std::string_view name);
// The rule numbered `value` (0 or 1); none for any other number.
std::optional<FeeType> FeeTypeFromNumber(long long value);

}  // namespace Data
