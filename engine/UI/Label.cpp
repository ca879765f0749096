#include "engine/UI/Label.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/LayoutInputs.h"
#include "engine/Render/RenderServer.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/RectTransform.h"

namespace Engine {

void Label::SetFontSize(float size) {
  size = std::max(1.0f, size);
  if (size != m_fontSize) LayoutInputs::Changed();  // the text's size is a layout input
  m_fontSize = size;
}

float Label::Scale() const {
  Canvas* canvas = GetCanvas();
  return canvas ? canvas->ScaleFactor() : 1.0f;
}

void Label::SetShrinkToFit(float minSize) {
  minSize = std::max(0.0f, minSize);
  if (minSize != m_shrinkMin) LayoutInputs::Changed();
  m_shrinkMin = minSize;
}

float Label::FitSize(float scale) {
  RectTransform* rt = rectTransform();
  const float box = rt ? rt->Size().x : 0;
  if (m_shrinkMin <= 0 || m_block.Wrap() || box <= 0 || m_block.Text().empty() || scale <= 0)
    return m_fontSize;
  // Measured at the full size in a block of its own, which keeps its layout
  // while the text stays the same.
  m_fit.SetRichText(m_block.RichText());
  m_fit.SetWrap(false);
  m_fit.SetBold(m_block.Bold());
  m_fit.SetFontWeight(m_block.FontWeight());
  m_fit.SetFontSize(m_fontSize * scale);
  m_fit.SetText(m_block.Text());
  const float wide = m_fit.PreferredSize(0).x / scale;
  if (wide <= box) return m_fontSize;
  // In the half pixels fonts come in, rounded down so that it fits.
  const float pixels = std::floor(m_fontSize * scale * box / wide * 2.0f) / 2.0f;
  return std::max(m_shrinkMin, pixels / scale);
}

void Label::ApplyScale(float scale) {
  const float size = FitSize(scale) * scale;
  if (m_block.FontSize() != size) m_block.SetFontSize(size);
}

float Label::PreferredSize(int axis) {
  float scale = Scale();
  ApplyScale(scale);
  if (axis == 0) return m_block.PreferredSize(0).x / scale;
  RectTransform* rt = rectTransform();
  float width = m_block.Wrap() && rt ? rt->Size().x * scale : 0;
  return m_block.PreferredSize(width).y / scale;
}

float Label::MeasurePrefix(std::size_t end) {
  const std::string& plain = m_block.PlainText();
  end = std::min(end, plain.size());
  if (end == 0) return 0;
  float scale = Scale();
  m_measure.SetRichText(false);
  m_measure.SetWrap(false);
  m_measure.SetBold(m_block.Bold());
  m_measure.SetFontWeight(m_block.FontWeight());
  const float size = FitSize(scale) * scale;
  if (m_measure.FontSize() != size) m_measure.SetFontSize(size);
  std::string_view prefix(plain.data(), end);
  if (m_measure.Text() != prefix) m_measure.SetText(prefix);
  return m_measure.PreferredSize(0).x / scale;
}

Rect Label::TextRect() {
  Rect r = DrawRect();
  if (m_block.Text().empty() || r.width <= 0 || r.height <= 0) return {};
  ApplyScale(Scale());
  const TextLayout& layout = m_block.Layout(r.width);
  const float top = r.YMax() - m_block.VerticalOffset(r.width, r.height);
  float x0 = 0, x1 = 0, y0 = 0, y1 = 0;
  bool any = false;
  for (const PlacedRun& run : layout.Runs()) {
    if (!run.visible) continue;
    const float left = r.x + run.x, right = left + run.width;
    const float high = top - run.y, low = high - run.height;
    x0 = any ? std::min(x0, left) : left;
    x1 = any ? std::max(x1, right) : right;
    y0 = any ? std::min(y0, low) : low;
    y1 = any ? std::max(y1, high) : high;
    any = true;
  }
  return any ? Rect(x0, y0, x1 - x0, y1 - y0) : Rect();
}

float Label::SmallestFontPixels() {
  Rect r = DrawRect();
  if (m_block.Text().empty() || r.width <= 0) return 0;
  ApplyScale(Scale());
  float smallest = 0;
  for (const PlacedRun& run : m_block.Layout(r.width).Runs())
    if (run.visible && (smallest == 0 || run.font.pixelSize < smallest))
      smallest = run.font.pixelSize;
  return smallest;
}

void Label::Submit(RenderServer& server, const UIDrawContext& context) {
  if (m_block.Text().empty()) return;
  Rect r = DrawRect();
  if (r.width <= 0 || r.height <= 0) return;
  ApplyScale(context.scale);
  // The block keeps the colour (so <color> tags can take its alpha); the draw
  // call multiplies the tint, the fade and the groups' alpha in.
  m_block.SetColor(GetColor());
  Color multiply = Tint();
  multiply.a *= FadeAlpha() * context.alpha;
  if (GetColor().a * multiply.a <= 0) return;
  UIDrawItem item = UIDrawItem::Text(context.ToServer(r), &m_block, context.order);
  item.color = multiply;
  item.clip = context.clip;
  if (context.clip) item.clipRect = context.ToServer(context.clipRect);
  server.Submit(item);
}

}  // namespace Engine
