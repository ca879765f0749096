#pragma once
// The look of one stretch of text after its rich-text tags have been applied.

#include "engine/Math/Math.h"
#include "engine/Text/FontFace.h"
#include "engine/Text/TextAlignment.h"

namespace Engine {

struct TextStyle {
  float size = 36.0f;  // em size in pixels
  int weight = 400;    // 100 (thin) .. 900 (black)
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikethrough = false;
  // A <color> tag's colour; when hasColor is false the block's own colour shows.
  bool hasColor = false;
  Color color = Color::White();
  // Pixels the baseline is raised (superscript) or lowered (negative, subscript).
  float baselineOffset = 0.0f;
  TextAlignment align = TextAlignment::Left;
  // Drawn from the colour emoji font (set by the layout for the pictographs
  // of the text, never by a tag).
  bool emoji = false;

  FontFace Face() const { return emoji ? FontFace::Emoji : FaceForWeight(weight, bold); }
  bool operator==(const TextStyle&) const = default;
};

}  // namespace Engine
