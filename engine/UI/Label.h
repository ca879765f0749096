#pragma once
// A rich-text field on the UI: text with the rich-text tags of engine/Text, a
// font size in canvas units, a colour, horizontal and vertical alignment and
// word wrapping inside its rectangle. Drawing lays the text out at the canvas's
// pixel size; the layout and the glyph pictures are cached by the text block
// until something changes.

#include <string>
#include <string_view>

#include "engine/Text/TextAlignment.h"
#include "engine/Text/TextBlock.h"
#include "engine/UI/Graphic.h"
#include "engine/UI/ILayoutElement.h"

namespace Engine {

class Label : public Graphic, public ILayoutElement {
  JUROS_COMPONENT(Label)
 public:
  Label() = default;
  explicit Label(std::string_view text) { m_block.SetText(text); }

  const std::string& Text() const { return m_block.Text(); }
  void SetText(std::string_view text) { m_block.SetText(text); }
  float FontSize() const { return m_fontSize; }
  // In canvas units; at least 1.
  void SetFontSize(float size);
  TextAlignment Alignment() const { return m_block.Alignment(); }
  void SetAlignment(TextAlignment align) { m_block.SetAlignment(align); }
  VerticalAlignment GetVerticalAlignment() const { return m_block.GetVerticalAlignment(); }
  void SetVerticalAlignment(VerticalAlignment align) { m_block.SetVerticalAlignment(align); }
  bool Wrap() const { return m_block.Wrap(); }
  void SetWrap(bool wrap) { m_block.SetWrap(wrap); }
  // A text that does not wrap and is wider than the rectangle is drawn smaller
  // to fit it, down to `minSize` canvas units (0, the default: never).
  void SetShrinkToFit(float minSize);
  float ShrinkToFit() const { return m_shrinkMin; }
  // The size the text is drawn at: the font size, or less when shrunk to fit.
  float DrawnFontSize() { return FitSize(Scale()); }
  bool RichText() const { return m_block.RichText(); }
  void SetRichText(bool rich) { m_block.SetRichText(rich); }
  void SetBold(bool bold) { m_block.SetBold(bold); }
  void SetFontWeight(int weight) { m_block.SetFontWeight(weight); }
  // The text as drawn, tags removed.
  const std::string& PlainText() { return m_block.PlainText(); }
  TextBlock& Block() { return m_block; }

  // Where the laid-out text lies on the screen (pixels, y up: the lines' glyph
  // boxes, not the label's box), and the smallest em size among its runs in
  // pixels (0 and an empty rectangle when nothing is drawn).
  Rect TextRect();
  float SmallestFontPixels();

  // Width of the text up to byte `end` of the plain text on one line, in
  // canvas units (an input field places its caret with it).
  float MeasurePrefix(std::size_t end);

  void Submit(RenderServer& server, const UIDrawContext& context) override;
  float MinSize(int) override { return 0; }
  float PreferredSize(int axis) override;

 private:
  float Scale() const;
  void ApplyScale(float scale);
  float FitSize(float scale);

  TextBlock m_block;
  TextBlock m_measure;  // prefixes for MeasurePrefix
  TextBlock m_fit;      // the whole text at the font size, for shrinking to fit
  float m_fontSize = 36;
  float m_shrinkMin = 0;
};

}  // namespace Engine
