/*
 * Rebuilds the set from property names alone, so a value that differs from its name has no effect
 * on the result.
 */
#include "game/Persistence/CustomHashsetConverter.h"

#include <stdexcept>

namespace Persistence {

std::set<std::string> CustomHashsetConverter::ReadJson(const Json& reader) {
  if (!reader.is_object())
    throw std::invalid_argument("A set of strings is read from a JSON object");
  std::set<std::string> set;
  for (const auto& [name, value] : reader.items()) set.insert(name);
  return set;
}

}  // namespace Persistence
