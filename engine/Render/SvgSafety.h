#pragma once
// What an SVG file may ask the rasteriser to do. The rasteriser (SDL_image's
// vector reader) trusts its input: a gradient at x1="1e4000%" reads an
// infinite number and indexes its colour table with it (a crash), a long path
// with a dash of 0.001 cuts billions of dashes (a hang). So every SVG picture
// is rewritten before it is rasterised: only the elements and attributes the
// rasteriser draws are kept, every number in them must be finite and within
// the limits below, and what the drawing would cost (elements, path points,
// dashes) is counted and bounded. A file beyond a limit is refused with the
// reason, so `check` names it and the game draws nothing it could not draw.

#include <cstddef>
#include <string>

namespace Engine {

struct SvgLimits {
  // Any number in a coordinate, length, radius or transform.
  static constexpr double kMaxNumber = 1e5;
  // The exponent written in a number ("1e-7"), whatever the number's value.
  static constexpr int kMaxExponent = 30;
  // Product of the nested transforms: how much an element may be enlarged.
  static constexpr double kMaxScale = 1e3;
  // Elements kept, nesting depth, numbers in path data and point lists.
  static constexpr std::size_t kMaxElements = 10'000;
  static constexpr int kMaxDepth = 32;
  static constexpr std::size_t kMaxPathNumbers = 200'000;
  // Dashes over the whole picture (each dash is a shape of its own).
  static constexpr double kMaxDashes = 100'000;
  // Gradient references followed one to the next.
  static constexpr int kMaxGradientChain = 8;
  // Points of outline the rasteriser makes (curves flattened, strokes with
  // their joins and caps), at the largest size a picture is drawn.
  static constexpr double kMaxDrawnPoints = 2e6;
};

struct SafeSvg {
  std::string text;        // what the rasteriser is given
  std::size_t shapes = 0;  // shapes it will fill or stroke
};

// The SVG text rewritten with only what the rasteriser may be given. Throws
// std::runtime_error naming `name` and the reason when the picture breaks a
// limit or is not an SVG document.
SafeSvg SanitiseSvg(const std::string& text, const std::string& name);

}  // namespace Engine
