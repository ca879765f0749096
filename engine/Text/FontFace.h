#pragma once
// The three faces of the bundled font family and how a CSS-like weight picks one,
// and the colour emoji font that draws the pictographs the family lacks.

namespace Engine {

enum class FontFace { ExtraLight, Regular, Bold, Emoji };

// Weights below 400 draw light, 600 and above (or a bold tag) draw bold.
inline FontFace FaceForWeight(int weight, bool bold) {
  if (bold || weight >= 600) return FontFace::Bold;
  if (weight < 400) return FontFace::ExtraLight;
  return FontFace::Regular;
}

}  // namespace Engine
