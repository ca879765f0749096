#pragma once

namespace Lib::Grids {

// Kinds of grid distance. The path search always uses Manhattan, the step cost of
// a grid walked through edge-adjacent cells; nothing selects by this yet.
enum class DistanceFunction { Manhattan = 0, Euclidean = 1 };

}  // namespace Lib::Grids
