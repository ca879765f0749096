#pragma once
// Where the level list and the maps come from.

#include <cstdint>

namespace Data::Levels {

enum class LoadType : std::int32_t { Resources = 0, Drive = 1 };

}  // namespace Data::Levels
