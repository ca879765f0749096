#pragma once
// One block of (rich) text with its settings and caches: the parsed runs, the
// layout for the last box width, and one rendered glyph texture per drawn run.
// Nothing is redone while the text, size, style settings and box width stay the
// same, so a label that does not change costs only its draw calls per frame. A
// colour change costs nothing either: glyphs are rendered white and tinted when
// drawn. After a change, runs whose font and text are unchanged keep their
// texture (a console that appends a line renders only the new line).
//
// Copying a block copies its settings, not its caches.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Math/Math.h"
#include "engine/Render/Texture.h"
#include "engine/Text/FontLibrary.h"
#include "engine/Text/ParsedText.h"
#include "engine/Text/TextAlignment.h"
#include "engine/Text/TextLayout.h"

namespace Engine {

class TextBlock {
 public:
  // Uses `fonts`, or the default library when null.
  explicit TextBlock(FontLibrary* fonts = nullptr);
  TextBlock(const TextBlock& other);
  TextBlock& operator=(const TextBlock& other);
  ~TextBlock();

  void SetText(std::string_view text);
  const std::string& Text() const { return m_text; }
  // Em size in pixels, at least 1.
  void SetFontSize(float size);
  float FontSize() const { return m_fontSize; }
  // The colour of text outside <color> tags; a <color> keeps its own rgb and
  // takes this colour's alpha.
  void SetColor(Color color) { m_color = color; }
  Color GetColor() const { return m_color; }
  void SetAlignment(TextAlignment align);
  TextAlignment Alignment() const { return m_align; }
  void SetVerticalAlignment(VerticalAlignment align) { m_verticalAlign = align; }
  VerticalAlignment GetVerticalAlignment() const { return m_verticalAlign; }
  void SetWrap(bool wrap);
  bool Wrap() const { return m_wrap; }
  // When off, tags are shown as they are written.
  void SetRichText(bool rich);
  bool RichText() const { return m_rich; }
  void SetFontWeight(int weight);
  int FontWeight() const { return m_weight; }
  void SetBold(bool bold);
  bool Bold() const { return m_bold; }

  const ParsedText& Parsed();
  // The drawn characters, tags removed.
  const std::string& PlainText() { return Parsed().plain; }
  // The layout for a box `width` pixels wide (cached). A width of 0 or less
  // means no box: lines break only at line breaks.
  const TextLayout& Layout(float width);
  // Size of the laid-out text (widest line, total height) for a box width.
  Vector2 PreferredSize(float width) { return Layout(width).Size(); }
  // Distance from the box top to the first line for the vertical alignment.
  float VerticalOffset(float boxWidth, float boxHeight);

  // The glyph texture of run `index` of the current layout, rendered on first
  // use; null for runs that draw nothing or when rendering failed (logged).
  Texture* RunTexture(std::size_t index);
  // The colour run `index` is drawn with (before the draw call's own tint).
  Color RunColor(std::size_t index) const;

  // How many times the text was laid out and how many run textures were
  // rendered since the block was made (for tests and diagnostics).
  int LayoutCount() const { return m_layoutCount; }
  int RenderCount() const { return m_renderCount; }

 private:
  void Invalidate(bool reparse);
  std::string RunKey(const PlacedRun& run) const;

  FontLibrary* m_fonts;
  std::string m_text;
  float m_fontSize = 36.0f;
  Color m_color = Color::White();
  TextAlignment m_align = TextAlignment::Left;
  VerticalAlignment m_verticalAlign = VerticalAlignment::Top;
  bool m_wrap = true;
  bool m_rich = true;
  int m_weight = 400;
  bool m_bold = false;

  bool m_parseDirty = true;
  bool m_layoutDirty = true;
  float m_layoutWidth = 0;
  ParsedText m_parsed;
  TextLayout m_layout;
  std::vector<Texture*> m_runTextures;
  std::unordered_map<std::string, std::unique_ptr<Texture>> m_glyphRuns;
  int m_layoutCount = 0;
  int m_renderCount = 0;
  bool m_reportedFailure = false;
};

}  // namespace Engine
