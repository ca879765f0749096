#include "game/Data/FeeType.h"

#include <cctype>

namespace Data {
namespace {
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}
}  // namespace

std::optional<FeeType> FeeTypeFromName(std::string_view name) {
  if (EqualsIgnoreCase(name, "simple")) return FeeType::Simple;
  if (EqualsIgnoreCase(name, "compound")) return FeeType::Compound;
  return std::nullopt;
}

std::optional<FeeType> FeeTypeFromNumber(long long value) {
  if (value == 0) return FeeType::Simple;
  if (value == 1) return FeeType::Compound;
  return std::nullopt;
}

}  // namespace Data
