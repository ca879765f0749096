#include "engine/Text/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

bool IsSpace(char c) {
  return c == ' ' || c == '\t';
}

// Bytes taken by the first `count` code points of `text` (UTF-8).
std::size_t CodePointBytes(std::string_view text, int count) {
  std::size_t i = 0;
  while (i < text.size() && count > 0) {
    ++i;
    while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
    --count;
  }
  return i;
}

bool HasTab(std::string_view text) {
  return text.find('\t') != std::string_view::npos;
}

// The code point at `i` of `text` (UTF-8) and its length in bytes; a broken
// sequence reads as one byte of U+FFFD.
char32_t Decode(std::string_view text, std::size_t i, std::size_t& length) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char c = byte(i);
  std::size_t n = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 0;
  if (n == 0 || i + n > text.size()) {
    length = 1;
    return 0xFFFD;
  }
  char32_t cp = n == 1 ? c : c & (0x7F >> n);
  for (std::size_t k = 1; k < n; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) {
      length = 1;
      return 0xFFFD;
    }
    cp = (cp << 6) | (byte(i + k) & 0x3F);
  }
  length = n;
  return cp;
}

// Shown as an emoji unless asked otherwise: the pictographs of the planes above
// U+1F000 and the symbols of the first plane that Unicode presents as emoji.
bool EmojiByDefault(char32_t c) {
  if (c >= 0x1F000 && c <= 0x1FAFF) return true;
  static constexpr char32_t kRanges[][2] = {
      {0x231A, 0x231B}, {0x23E9, 0x23EC}, {0x23F0, 0x23F0}, {0x23F3, 0x23F3}, {0x25FD, 0x25FE},
      {0x2614, 0x2615}, {0x2648, 0x2653}, {0x267F, 0x267F}, {0x2693, 0x2693}, {0x26A1, 0x26A1},
      {0x26AA, 0x26AB}, {0x26BD, 0x26BE}, {0x26C4, 0x26C5}, {0x26CE, 0x26CE}, {0x26D4, 0x26D4},
      {0x26EA, 0x26EA}, {0x26F2, 0x26F3}, {0x26F5, 0x26F5}, {0x26FA, 0x26FA}, {0x26FD, 0x26FD},
      {0x2705, 0x2705}, {0x270A, 0x270B}, {0x2728, 0x2728}, {0x274C, 0x274C}, {0x274E, 0x274E},
      {0x2753, 0x2755}, {0x2757, 0x2757}, {0x2795, 0x2797}, {0x27B0, 0x27B0}, {0x27BF, 0x27BF},
      {0x2B1B, 0x2B1C}, {0x2B50, 0x2B50}, {0x2B55, 0x2B55}};
  for (const auto& r : kRanges)
    if (c >= r[0] && c <= r[1]) return true;
  return false;
}

// What belongs to the emoji before it: the emoji variation selector, the zero
// width joiner, skin tones, tag characters and the keycap.
bool JoinsEmoji(char32_t c) {
  return c == 0xFE0F || c == 0x200D || (c >= 0x1F3FB && c <= 0x1F3FF) ||
         (c >= 0xE0020 && c <= 0xE007F) || c == 0x20E3;
}

// A formula's operator standing alone between spaces.
bool IsOperator(std::string_view word) {
  static constexpr std::string_view kOperators[] = {"=", "+", "×", "·", "−", "÷",
                                                    "<", ">", "≤", "≥", "→"};
  for (std::string_view op : kOperators)
    if (word == op) return true;
  return false;
}

}  // namespace

FontKey TextLayout::KeyFor(const TextStyle& style) {
  FontKey key;
  key.face = style.Face();
  float size = style.size >= 1.0f ? std::min(style.size, 1000.0f) : 1.0f;  // NaN becomes 1 too
  key.pixelSize = std::round(size * 2.0f) / 2.0f;
  key.style = (style.italic ? TTF_STYLE_ITALIC : 0) | (style.underline ? TTF_STYLE_UNDERLINE : 0) |
              (style.strikethrough ? TTF_STYLE_STRIKETHROUGH : 0);
  if (style.emoji) key.style = 0;  // pictures: no slant, and lines in their colours would lie
  return key;
}

const ParsedText& TextLayout::WithEmoji(const ParsedText& text, FontLibrary& fonts) {
  // Every emoji's first byte is 0xE2 or above (U+2000 on); most texts have none.
  if (std::none_of(text.plain.begin(), text.plain.end(),
                   [](char c) { return static_cast<unsigned char>(c) >= 0xE2; }))
    return text;
  TTF_Font* emoji = fonts.Emoji();
  if (!emoji) return text;
  const std::string_view plain = text.plain;
  m_split.runs.clear();
  bool split = false;
  for (const TextRun& run : text.runs) {
    TTF_Font* own = fonts.Get(KeyFor(run.style));
    std::uint32_t start = run.begin;
    bool current = false, previous = false, joined = false;
    std::size_t length = 0;
    for (std::uint32_t i = run.begin; i < run.end; i += static_cast<std::uint32_t>(length)) {
      const char32_t cp = Decode(plain.substr(0, run.end), i, length);
      std::size_t nextLength = 0;
      const char32_t next =
          i + length < run.end ? Decode(plain.substr(0, run.end), i + length, nextLength) : 0;
      bool drawn = false;
      if (JoinsEmoji(cp)) {
        drawn = previous;
      } else if (cp >= 0x80 && next != 0xFE0E && TTF_GlyphIsProvided32(emoji, cp)) {
        drawn = next == 0xFE0F || (previous && joined) || EmojiByDefault(cp) ||
                !TTF_GlyphIsProvided32(own, cp);
      }
      joined = cp == 0x200D;
      if (drawn != current && i > start) {
        TextRun part = run;
        part.begin = start;
        part.end = i;
        part.style.emoji = current;
        m_split.runs.push_back(part);
        start = i;
      }
      split = split || drawn;
      current = previous = drawn;
    }
    TextRun part = run;
    part.begin = start;
    part.style.emoji = current;
    m_split.runs.push_back(part);
  }
  if (!split) return text;
  m_split.plain = text.plain;
  return m_split;
}

void TextLayout::Clear() {
  m_pieces.clear();
  m_placed.clear();
  m_runs.clear();
  m_lines.clear();
  m_lineWrapped.clear();
  m_size = {};
}

float TextLayout::Measure(FontLibrary& fonts, const FontKey& key, std::string_view text) {
  if (text.empty()) return 0;
  TTF_Font* font = fonts.Get(key);
  std::size_t tabs = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\t'));
  if (tabs > 0) {
    // A tab is as wide as four spaces; the font has no tab glyph.
    m_scratch.assign(text);
    std::erase(m_scratch, '\t');
    m_scratch.append(tabs * 4, ' ');
  } else {
    m_scratch.assign(text);
  }
  int w = 0, h = 0;
  if (TTF_SizeUTF8(font, m_scratch.c_str(), &w, &h) != 0) return 0;
  return static_cast<float>(w) * fonts.Scale(key);
}

void TextLayout::Tokenize(const ParsedText& text) {
  m_pieces.clear();
  for (std::size_t r = 0; r < text.runs.size(); ++r) {
    const TextRun& run = text.runs[r];
    std::uint32_t i = run.begin;
    while (i < run.end) {
      char c = text.plain[i];
      std::uint32_t j = i + 1;
      PieceKind kind;
      if (c == '\n') {
        kind = PieceKind::Newline;
      } else if (IsSpace(c)) {
        kind = PieceKind::Space;
        while (j < run.end && IsSpace(text.plain[j])) ++j;
      } else {
        kind = PieceKind::Word;
        while (j < run.end && text.plain[j] != '\n' && !IsSpace(text.plain[j])) ++j;
      }
      m_pieces.push_back({i, j, static_cast<int>(r), kind, 0});
      i = j;
    }
  }
  // Spaces inside a formula hold their words together.
  auto word = [&](const Piece& p) {
    return std::string_view(text.plain).substr(p.begin, p.end - p.begin);
  };
  for (std::size_t k = 1; k + 1 < m_pieces.size(); ++k) {
    Piece& p = m_pieces[k];
    const Piece& before = m_pieces[k - 1];
    const Piece& after = m_pieces[k + 1];
    if (p.kind != PieceKind::Space || before.kind != PieceKind::Word ||
        after.kind != PieceKind::Word || HasTab(word(p)))
      continue;
    if (IsOperator(word(before)) || IsOperator(word(after)) || word(before).ends_with("R$")) {
      p.kind = PieceKind::Word;
      p.glue = true;
    }
  }
}

void TextLayout::BreakLines(const ParsedText& text, FontLibrary& fonts, float width, bool wrap) {
  m_placed.clear();
  m_lineWrapped.assign(1, false);
  const std::string_view plain = text.plain;

  // The line's width is measured the way PlaceRuns will draw it: neighbouring
  // pieces of one run form one measured stretch, so kerning and glyph overhangs
  // count exactly as drawn and no line ends up wider than the box.
  struct LineState {
    float committed = 0;  // stretches already closed, measured
    int run = -1;         // the open stretch
    std::uint32_t begin = 0, end = 0;
    bool tab = false;
    bool hasContent = false;
  };
  auto stretchWidth = [&](const LineState& s) {
    if (s.run < 0) return 0.0f;
    return Measure(fonts, KeyFor(text.runs[s.run].style), plain.substr(s.begin, s.end - s.begin));
  };
  auto add = [&](LineState& s, const Piece& p) {
    bool tab = HasTab(plain.substr(p.begin, p.end - p.begin));
    if (s.run == p.run && s.end == p.begin && !s.tab && !tab) {
      s.end = p.end;
    } else {
      s.committed += stretchWidth(s);
      s.run = p.run;
      s.begin = p.begin;
      s.end = p.end;
      s.tab = tab;
    }
    if (p.kind == PieceKind::Word) s.hasContent = true;
  };
  auto widthOf = [&](const LineState& s) { return s.committed + stretchWidth(s); };

  int line = 0;
  LineState state;
  auto newLine = [&](bool wrapped) {
    ++line;
    state = LineState{};
    m_lineWrapped.push_back(wrapped);
  };
  auto place = [&](Piece p) {
    p.line = line;
    m_placed.push_back(p);
    add(state, p);
  };
  // Most words continue the line's open stretch (or start the line): one
  // measurement of the rest of the paragraph tells how far that stretch may go,
  // so a line costs a measurement or two instead of one per word. Near that
  // limit (a few characters either way) the line is measured exactly.
  struct Fit {
    int run = -1;
    std::uint32_t begin = 0;
    float committed = -1;
    std::uint32_t end = 0;  // bytes from `begin` up to here fit
    bool all = false;       // the whole paragraph fits
  } fit;
  auto fitsWith = [&](std::size_t from, std::size_t to) {
    int run = state.run;
    std::uint32_t begin = state.begin;
    std::uint32_t at = state.end;
    bool fast = !state.tab;
    if (run < 0) {  // the cluster starts the line
      run = m_pieces[from].run;
      begin = at = m_pieces[from].begin;
    }
    // Emoji are measured at their scale, exactly.
    fast = fast && !text.runs[run].style.emoji;
    for (std::size_t k = from; k < to && fast; ++k) {
      const Piece& q = m_pieces[k];
      fast = q.run == run && q.begin == at && !HasTab(plain.substr(q.begin, q.end - q.begin));
      at = q.end;
    }
    if (fast) {
      if (fit.run != run || fit.begin != begin || fit.committed != state.committed) {
        const TextRun& r = text.runs[run];
        std::size_t stop = plain.find('\n', begin);
        if (stop == std::string_view::npos || stop > r.end) stop = r.end;
        std::string_view rest = plain.substr(begin, stop - begin);
        m_scratch.assign(rest);
        int extent = 0, count = 0;
        int room = static_cast<int>(std::floor(width - state.committed));
        if (room <= 0 || TTF_MeasureUTF8(fonts.Get(KeyFor(r.style)), m_scratch.c_str(), room,
                                         &extent, &count) != 0) {
          count = 0;
        }
        fit.run = run;
        fit.begin = begin;
        fit.committed = state.committed;
        fit.end = begin + static_cast<std::uint32_t>(CodePointBytes(rest, count));
        fit.all = fit.end == stop && extent + 2 < room;
      }
      constexpr std::uint32_t kMargin = 8;
      if (fit.all || at + kMargin <= fit.end) return true;
      if (at > fit.end + kMargin) return false;
    }
    LineState trial = state;
    for (std::size_t k = from; k < to; ++k) add(trial, m_pieces[k]);
    return widthOf(trial) <= width;
  };

  std::size_t n = m_pieces.size();
  std::size_t i = 0;
  while (i < n) {
    const Piece& p = m_pieces[i];
    if (p.kind == PieceKind::Newline) {
      place(p);
      newLine(false);
      ++i;
      continue;
    }
    if (p.kind == PieceKind::Space) {
      bool lineStart = state.run < 0;
      if (!(m_lineWrapped[line] && lineStart)) place(p);
      ++i;
      continue;
    }
    // A cluster of word pieces with no space between them breaks as one word,
    // even when its styles differ ("(1 + i)<sup>t</sup>").
    std::size_t j = i;
    while (j < n && m_pieces[j].kind == PieceKind::Word) ++j;

    if (!wrap || fitsWith(i, j)) {
      for (std::size_t k = i; k < j; ++k) place(m_pieces[k]);
      i = j;
      continue;
    }
    LineState fresh;
    for (std::size_t k = i; k < j; ++k) add(fresh, m_pieces[k]);
    if (widthOf(fresh) <= width) {
      newLine(true);
      for (std::size_t k = i; k < j; ++k) place(m_pieces[k]);
      i = j;
      continue;
    }
    // A formula wider than a whole line breaks at its spaces after all.
    bool glued = false;
    for (std::size_t k = i; k < j; ++k) {
      if (!m_pieces[k].glue) continue;
      m_pieces[k].glue = false;
      m_pieces[k].kind = PieceKind::Space;
      glued = true;
    }
    if (glued) continue;
    // Longer than a whole line: break it between characters.
    if (state.hasContent) newLine(true);
    for (std::size_t k = i; k < j; ++k) {
      Piece piece = m_pieces[k];
      const FontKey key = KeyFor(text.runs[piece.run].style);
      TTF_Font* font = fonts.Get(key);
      const float scale = fonts.Scale(key);
      std::uint32_t b = piece.begin;
      while (b < piece.end) {
        std::string_view rest = plain.substr(b, piece.end - b);
        m_scratch.assign(rest);
        int extent = 0, count = 0;
        int room = std::max(0, static_cast<int>(std::floor((width - widthOf(state)) / scale)));
        if (TTF_MeasureUTF8(font, m_scratch.c_str(), room, &extent, &count) != 0) count = 0;
        Piece part = piece;
        part.begin = b;
        auto partFits = [&](int c) {
          part.end = b + static_cast<std::uint32_t>(CodePointBytes(rest, c));
          LineState trial = state;
          add(trial, part);
          return widthOf(trial) <= width;
        };
        while (count > 0 && !partFits(count)) --count;
        if (count == 0) {
          if (state.run >= 0) {
            newLine(true);
            continue;
          }
          count = 1;  // not even one character fits: it goes alone
        }
        part.end = b + static_cast<std::uint32_t>(CodePointBytes(rest, count));
        place(part);
        b = part.end;
        if (b < piece.end) newLine(true);
      }
    }
    i = j;
  }
}

void TextLayout::PlaceRuns(const ParsedText& text, FontLibrary& fonts, float width) {
  m_runs.clear();
  m_lines.assign(m_lineWrapped.size(), LayoutLine{});
  const std::string_view plain = text.plain;
  std::size_t a = 0;
  int lastRun = static_cast<int>(text.runs.size()) - 1;
  int previousRun = 0;
  float top = 0;
  float widest = 0;
  for (std::size_t L = 0; L < m_lines.size(); ++L) {
    std::size_t b = a;
    while (b < m_placed.size() && m_placed[b].line == static_cast<int>(L)) ++b;
    LayoutLine& line = m_lines[L];

    // The last visible piece ends the line; trailing spaces draw nothing.
    std::size_t lastWord = b;
    for (std::size_t k = a; k < b; ++k) {
      if (m_placed[k].kind == PieceKind::Word) lastWord = k;
    }
    int metricRun = a < b ? m_placed[a].run : (L + 1 == m_lines.size() ? lastRun : previousRun);
    int alignRun = lastWord < b ? m_placed[lastWord].run : metricRun;
    line.align = text.runs[alignRun].style.align;

    // Vertical metrics over everything on the line (spaces and the line break
    // included, so an empty line keeps its style's height).
    float ascent = 0, descent = 0, skip = 0;
    auto addMetrics = [&](int run) {
      const TextStyle& style = text.runs[run].style;
      const FontKey key = KeyFor(style);
      TTF_Font* font = fonts.Get(key);
      const float scale = fonts.Scale(key);
      float asc = static_cast<float>(TTF_FontAscent(font)) * scale;
      float desc = static_cast<float>(-TTF_FontDescent(font)) * scale;
      ascent = std::max(ascent, asc + style.baselineOffset);
      descent = std::max(descent, desc - style.baselineOffset);
      skip = std::max(skip, static_cast<float>(TTF_FontLineSkip(font)) * scale);
    };
    if (a == b) addMetrics(metricRun);
    for (std::size_t k = a; k < b; ++k) addMetrics(m_placed[k].run);
    line.top = top;
    line.ascent = ascent;
    line.height = std::max(skip, ascent + descent);

    // Merge neighbouring pieces of one run into a single drawn run.
    std::size_t firstRun = m_runs.size();
    float cursor = 0;
    std::size_t end = lastWord < b ? lastWord + 1 : a;
    std::size_t k = a;
    while (k < end) {
      const Piece& first = m_placed[k];
      if (first.kind == PieceKind::Newline) {
        ++k;
        continue;
      }
      std::size_t g = k + 1;
      bool words = first.kind == PieceKind::Word;
      bool tab = HasTab(plain.substr(first.begin, first.end - first.begin));
      while (!tab && g < end && m_placed[g].run == first.run &&
             m_placed[g].begin == m_placed[g - 1].end && m_placed[g].kind != PieceKind::Newline &&
             !HasTab(plain.substr(m_placed[g].begin, m_placed[g].end - m_placed[g].begin))) {
        words = words || m_placed[g].kind == PieceKind::Word;
        ++g;
      }
      const TextStyle& style = text.runs[first.run].style;
      PlacedRun run;
      run.begin = first.begin;
      run.end = m_placed[g - 1].end;
      run.font = KeyFor(style);
      TTF_Font* font = fonts.Get(run.font);
      const float scale = fonts.Scale(run.font);
      run.width = Measure(fonts, run.font, plain.substr(run.begin, run.end - run.begin));
      run.height = static_cast<float>(TTF_FontHeight(font)) * scale;
      run.hasColor = style.hasColor;
      run.color = style.color;
      run.x = cursor;
      run.y =
          top + ascent - (static_cast<float>(TTF_FontAscent(font)) * scale + style.baselineOffset);
      run.line = static_cast<int>(L);
      run.visible = !tab && (words || style.underline || style.strikethrough);
      m_runs.push_back(run);
      cursor += run.width;
      k = g;
    }
    line.width = cursor;
    float offset = 0;
    if (line.align == TextAlignment::Center) offset = (width - line.width) * 0.5f;
    if (line.align == TextAlignment::Right) offset = width - line.width;
    for (std::size_t r = firstRun; r < m_runs.size(); ++r) m_runs[r].x += offset;

    widest = std::max(widest, line.width);
    top += line.height;
    if (b > a) previousRun = m_placed[b - 1].run;
    a = b;
  }
  m_size = {widest, top};
}

void TextLayout::Build(const ParsedText& text, FontLibrary& fonts, float width, bool wrap) {
  Clear();
  if (text.runs.empty()) return;
  const ParsedText& laid = WithEmoji(text, fonts);
  Tokenize(laid);
  BreakLines(laid, fonts, width, wrap);
  PlaceRuns(laid, fonts, width);
}

}  // namespace Engine
