#pragma once
// How a UI image covers its rectangle.

namespace Engine {

// Simple stretches the sprite over the rectangle; Sliced keeps the sprite's
// nine-slice borders at their size and stretches the middle; Filled shows only
// the part given by the fill method, origin and amount.
enum class ImageType { Simple, Sliced, Filled };

enum class FillMethod { Horizontal, Vertical, Radial360 };

// Where filling starts. Horizontal: Left or Right. Vertical: Bottom or Top.
// Radial360: the edge the sweep starts from (Bottom, Right, Top, Left).
namespace FillOrigin {
constexpr int Left = 0;
constexpr int Right = 1;
constexpr int Bottom = 0;
constexpr int Top = 1;
constexpr int RadialBottom = 0;
constexpr int RadialRight = 1;
constexpr int RadialTop = 2;
constexpr int RadialLeft = 3;
}  // namespace FillOrigin

}  // namespace Engine
