#include "engine/Text/TextBlock.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/Core/LayoutInputs.h"
#include "engine/Log/Debug.h"
#include "engine/Text/RichTextParser.h"

namespace Engine {

namespace {

// `source` (32-bit ARGB) made `width` x `height` by averaging the pixels each
// new pixel covers, weighted by their alpha (so transparent edges do not darken
// the colours). Null when a surface cannot be made.
SDL_Surface* Resized(SDL_Surface* source, int width, int height) {
  SDL_Surface* src = SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!src) return nullptr;
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!out) {
    SDL_FreeSurface(src);
    return nullptr;
  }
  const float sx = static_cast<float>(src->w) / static_cast<float>(width);
  const float sy = static_cast<float>(src->h) / static_cast<float>(height);
  const auto* in = static_cast<const Uint8*>(src->pixels);
  auto* to = static_cast<Uint8*>(out->pixels);
  for (int y = 0; y < height; ++y) {
    const float y0 = static_cast<float>(y) * sy, y1 = y0 + sy;
    for (int x = 0; x < width; ++x) {
      const float x0 = static_cast<float>(x) * sx, x1 = x0 + sx;
      float a = 0, r = 0, g = 0, b = 0, area = 0;
      for (int v = static_cast<int>(y0); v < src->h && static_cast<float>(v) < y1; ++v) {
        const float wy = std::min(y1, v + 1.0f) - std::max(y0, static_cast<float>(v));
        const auto* row =
            reinterpret_cast<const Uint32*>(in + static_cast<std::ptrdiff_t>(v) * src->pitch);
        for (int u = static_cast<int>(x0); u < src->w && static_cast<float>(u) < x1; ++u) {
          const float w = wy * (std::min(x1, u + 1.0f) - std::max(x0, static_cast<float>(u)));
          const Uint32 p = row[u];
          const float pa = static_cast<float>(p >> 24) * w;
          a += pa;
          r += static_cast<float>((p >> 16) & 0xFF) * pa;
          g += static_cast<float>((p >> 8) & 0xFF) * pa;
          b += static_cast<float>(p & 0xFF) * pa;
          area += w;
        }
      }
      Uint32 pixel = 0;
      if (a > 0 && area > 0) {
        auto channel = [](float v) {
          return static_cast<Uint32>(std::clamp(v + 0.5f, 0.0f, 255.0f));
        };
        pixel =
            channel(a / area) << 24 | channel(r / a) << 16 | channel(g / a) << 8 | channel(b / a);
      }
      reinterpret_cast<Uint32*>(to + static_cast<std::ptrdiff_t>(y) * out->pitch)[x] = pixel;
    }
  }
  SDL_FreeSurface(src);
  return out;
}

}  // namespace

TextBlock::TextBlock(FontLibrary* fonts) : m_fonts(fonts ? fonts : &FontLibrary::Default()) {}

TextBlock::TextBlock(const TextBlock& other) : m_fonts(other.m_fonts) {
  *this = other;
}

TextBlock& TextBlock::operator=(const TextBlock& other) {
  if (this == &other) return *this;
  m_fonts = other.m_fonts;
  m_text = other.m_text;
  m_fontSize = other.m_fontSize;
  m_color = other.m_color;
  m_align = other.m_align;
  m_verticalAlign = other.m_verticalAlign;
  m_wrap = other.m_wrap;
  m_rich = other.m_rich;
  m_weight = other.m_weight;
  m_bold = other.m_bold;
  Invalidate(true);
  return *this;
}

TextBlock::~TextBlock() = default;

void TextBlock::Invalidate(bool reparse) {
  // What the text measures may have changed, and layouts ask for that.
  LayoutInputs::Changed();
  if (reparse) m_parseDirty = true;
  m_layoutDirty = true;
  m_reportedFailure = false;
}

void TextBlock::SetText(std::string_view text) {
  if (text == m_text) return;
  m_text.assign(text);
  Invalidate(true);
}

void TextBlock::SetFontSize(float size) {
  size = size >= 1.0f ? std::min(size, 1000.0f) : 1.0f;  // NaN becomes 1 too
  if (size == m_fontSize) return;
  m_fontSize = size;
  Invalidate(true);
}

void TextBlock::SetAlignment(TextAlignment align) {
  if (align == m_align) return;
  m_align = align;
  Invalidate(true);
}

void TextBlock::SetWrap(bool wrap) {
  if (wrap == m_wrap) return;
  m_wrap = wrap;
  Invalidate(false);
}

void TextBlock::SetRichText(bool rich) {
  if (rich == m_rich) return;
  m_rich = rich;
  Invalidate(true);
}

void TextBlock::SetFontWeight(int weight) {
  if (weight == m_weight) return;
  m_weight = weight;
  Invalidate(true);
}

void TextBlock::SetBold(bool bold) {
  if (bold == m_bold) return;
  m_bold = bold;
  Invalidate(true);
}

const ParsedText& TextBlock::Parsed() {
  if (m_parseDirty) {
    TextStyle base;
    base.size = m_fontSize;
    base.weight = m_weight;
    base.bold = m_bold;
    base.align = m_align;
    if (m_rich) {
      RichTextParser::Parse(m_text, base, m_parsed);
    } else {
      RichTextParser::ParsePlain(m_text, base, m_parsed);
    }
    m_parseDirty = false;
    m_layoutDirty = true;
  }
  return m_parsed;
}

std::string TextBlock::RunKey(const PlacedRun& run) const {
  std::string key;
  key.reserve(16 + (run.end - run.begin));
  key += std::to_string(static_cast<int>(run.font.face));
  key += ':';
  key += std::to_string(static_cast<int>(run.font.pixelSize * 2.0f));
  key += ':';
  key += std::to_string(run.font.style);
  key += '|';
  key.append(m_parsed.plain, run.begin, run.end - run.begin);
  return key;
}

const TextLayout& TextBlock::Layout(float width) {
  const ParsedText& parsed = Parsed();
  if (!m_layoutDirty && width == m_layoutWidth) return m_layout;
  m_layoutDirty = false;
  m_layoutWidth = width;
  ++m_layoutCount;
  try {
    // A box with no width cannot wrap: its lines run as long as they are.
    m_layout.Build(parsed, *m_fonts, width, m_wrap && width > 0);
  } catch (const std::exception& e) {
    m_layout.Clear();
    if (!m_reportedFailure) Debug::LogError(std::string("Text could not be laid out: ") + e.what());
    m_reportedFailure = true;
  }
  // Keep the glyph textures of runs that did not change; drop the rest.
  std::unordered_map<std::string, std::unique_ptr<Texture>> previous;
  previous.swap(m_glyphRuns);
  const auto& runs = m_layout.Runs();
  m_runTextures.assign(runs.size(), nullptr);
  for (std::size_t i = 0; i < runs.size(); ++i) {
    if (!runs[i].visible) continue;
    std::string key = RunKey(runs[i]);
    auto kept = m_glyphRuns.find(key);
    if (kept != m_glyphRuns.end()) {
      m_runTextures[i] = kept->second.get();
      continue;
    }
    auto old = previous.find(key);
    if (old != previous.end()) {
      m_runTextures[i] = old->second.get();
      m_glyphRuns.emplace(std::move(key), std::move(old->second));
      previous.erase(old);
    }
  }
  return m_layout;
}

float TextBlock::VerticalOffset(float boxWidth, float boxHeight) {
  float height = Layout(boxWidth).Size().y;
  switch (m_verticalAlign) {
    case VerticalAlignment::Middle:
      return (boxHeight - height) * 0.5f;
    case VerticalAlignment::Bottom:
      return boxHeight - height;
    case VerticalAlignment::Top:
      break;
  }
  return 0;
}

Texture* TextBlock::RunTexture(std::size_t index) {
  const auto& runs = m_layout.Runs();
  if (index >= runs.size() || index >= m_runTextures.size()) return nullptr;
  if (m_runTextures[index] || !runs[index].visible) return m_runTextures[index];
  const PlacedRun& run = runs[index];
  std::string key = RunKey(run);
  auto it = m_glyphRuns.find(key);
  if (it != m_glyphRuns.end()) return m_runTextures[index] = it->second.get();
  try {
    TTF_Font* font = m_fonts->Get(run.font);
    std::string text = m_parsed.plain.substr(run.begin, run.end - run.begin);
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    // Emoji come in one size: their pictures are scaled to the text's.
    const float scale = m_fonts->Scale(run.font);
    if (surface && scale != 1.0f) {
      const int w = std::max(1, static_cast<int>(std::lround(surface->w * scale)));
      const int h = std::max(1, static_cast<int>(std::lround(surface->h * scale)));
      SDL_Surface* sized = Resized(surface, w, h);
      SDL_FreeSurface(surface);
      surface = sized;
    }
    if (!surface) {
      if (!m_reportedFailure) {
        Debug::LogError("Text run '" + text + "' could not be rendered: " + TTF_GetError());
      }
      m_reportedFailure = true;
      return nullptr;
    }
    auto texture = std::make_unique<Texture>(surface, "text");
    ++m_renderCount;
    Texture* raw = texture.get();
    m_glyphRuns.emplace(std::move(key), std::move(texture));
    return m_runTextures[index] = raw;
  } catch (const std::exception& e) {
    if (!m_reportedFailure)
      Debug::LogError(std::string("Text run could not be rendered: ") + e.what());
    m_reportedFailure = true;
    return nullptr;
  }
}

Color TextBlock::RunColor(std::size_t index) const {
  const auto& runs = m_layout.Runs();
  // Emoji keep their own colours.
  if (index < runs.size() && runs[index].font.face == FontFace::Emoji)
    return Color(1, 1, 1, m_color.a);
  if (index >= runs.size() || !runs[index].hasColor) return m_color;
  Color c = runs[index].color;
  c.a *= m_color.a;
  return c;
}

}  // namespace Engine
