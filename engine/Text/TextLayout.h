#pragma once
// Lays parsed rich text out in lines: greedy word wrap inside a width (a word
// longer than the whole width is broken between characters), explicit line
// breaks, per-line alignment, superscript baselines. The result is a list of
// runs, each one stretch of same-styled text on one line with its position
// relative to the block's top-left corner (y grows downwards).
//
// A line takes the alignment in force at its last visible character, so
// "Fórmula:\n <align=\"center\">x</align>" centres its second line although the
// line starts with a space before the tag. Spaces at a wrapped line's start or
// end are dropped; after an explicit line break leading spaces stay.
//
// A formula stays on one line: a space beside an operator standing alone
// ("M = C·(1 + i)") or after "R$" does not break, unless what it joins is
// wider than the whole line; then it breaks there as any space does.
//
// Pictographs are drawn from the colour emoji font: those shown as emoji by
// default, those asked to be (followed by U+FE0F) and those the text's font
// lacks, with what joins them (U+200D, skin tones, U+FE0F). Their runs carry
// the emoji face and are measured at the font library's scale.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math/Math.h"
#include "engine/Text/FontLibrary.h"
#include "engine/Text/ParsedText.h"

namespace Engine {

struct PlacedRun {
  std::uint32_t begin = 0;  // bytes into ParsedText::plain
  std::uint32_t end = 0;
  FontKey font;
  bool hasColor = false;
  Color color = Color::White();
  float x = 0, y = 0;  // top-left of the run's glyph box
  float width = 0;     // advance width
  float height = 0;    // font height
  int line = 0;
  bool visible = true;  // false for runs of spaces that draw nothing
};

struct LayoutLine {
  float top = 0;
  float height = 0;
  float ascent = 0;  // baseline distance from the top
  float width = 0;   // without trailing spaces
  TextAlignment align = TextAlignment::Left;
};

class TextLayout {
 public:
  // Lays `text` out for a box `width` pixels wide; with `wrap` false lines break
  // only at line breaks (the width still places aligned lines). Throws
  // std::runtime_error when a font cannot be opened.
  void Build(const ParsedText& text, FontLibrary& fonts, float width, bool wrap);
  void Clear();

  const std::vector<PlacedRun>& Runs() const { return m_runs; }
  const std::vector<LayoutLine>& Lines() const { return m_lines; }
  // Widest line and total height.
  Vector2 Size() const { return m_size; }

  static FontKey KeyFor(const TextStyle& style);

 private:
  enum class PieceKind { Word, Space, Newline };
  struct Piece {
    std::uint32_t begin, end;
    int run;
    PieceKind kind;
    int line;
    bool glue = false;  // a space inside a formula, laid out as part of a word
  };

  float Measure(FontLibrary& fonts, const FontKey& key, std::string_view text);
  // `text`, or a copy of it whose runs are split where emoji begin and end.
  const ParsedText& WithEmoji(const ParsedText& text, FontLibrary& fonts);
  void Tokenize(const ParsedText& text);
  void BreakLines(const ParsedText& text, FontLibrary& fonts, float width, bool wrap);
  void PlaceRuns(const ParsedText& text, FontLibrary& fonts, float width);

  std::vector<Piece> m_pieces;
  std::vector<Piece> m_placed;
  std::vector<PlacedRun> m_runs;
  std::vector<LayoutLine> m_lines;
  std::vector<bool> m_lineWrapped;
  Vector2 m_size;
  std::string m_scratch;
  ParsedText m_split;
};

}  // namespace Engine
