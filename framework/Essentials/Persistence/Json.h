#pragma once
// The JSON document of the save file: objects keep their properties in
// insertion order, and numbers are 32-bit floats, written in their shortest
// round-trip form with ".0" on whole numbers (42.5, 30.0, 0.1).

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace Essentials::Persistence {

using Json = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool,
                                  std::int64_t, std::uint64_t, float>;

}  // namespace Essentials::Persistence
