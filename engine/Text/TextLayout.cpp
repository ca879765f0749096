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

}  // namespace

FontKey TextLayout::KeyFor(const TextStyle& style) {
  FontKey key;
  key.face = style.Face();
  float size = style.size >= 1.0f ? std::min(style.size, 1000.0f) : 1.0f;  // NaN becomes 1 too
  key.pixelSize = std::round(size * 2.0f) / 2.0f;
  key.style = (style.italic ? TTF_STYLE_ITALIC : 0) | (style.underline ? TTF_STYLE_UNDERLINE : 0) |
              (style.strikethrough ? TTF_STYLE_STRIKETHROUGH : 0);
  return key;
}

void TextLayout::Clear() {
  m_pieces.clear();
  m_placed.clear();
  m_runs.clear();
  m_lines.clear();
  m_lineWrapped.clear();
  m_size = {};
}

float TextLayout::Measure(TTF_Font* font, std::string_view text) {
  if (text.empty()) return 0;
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
  return static_cast<float>(w);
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
    return Measure(fonts.Get(KeyFor(text.runs[s.run].style)),
                   plain.substr(s.begin, s.end - s.begin));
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
    // Longer than a whole line: break it between characters.
    if (state.hasContent) newLine(true);
    for (std::size_t k = i; k < j; ++k) {
      Piece piece = m_pieces[k];
      TTF_Font* font = fonts.Get(KeyFor(text.runs[piece.run].style));
      std::uint32_t b = piece.begin;
      while (b < piece.end) {
        std::string_view rest = plain.substr(b, piece.end - b);
        m_scratch.assign(rest);
        int extent = 0, count = 0;
        int room = std::max(0, static_cast<int>(std::floor(width - widthOf(state))));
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
      TTF_Font* font = fonts.Get(KeyFor(style));
      float asc = static_cast<float>(TTF_FontAscent(font));
      float desc = static_cast<float>(-TTF_FontDescent(font));
      ascent = std::max(ascent, asc + style.baselineOffset);
      descent = std::max(descent, desc - style.baselineOffset);
      skip = std::max(skip, static_cast<float>(TTF_FontLineSkip(font)));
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
      run.width = Measure(font, plain.substr(run.begin, run.end - run.begin));
      run.height = static_cast<float>(TTF_FontHeight(font));
      run.hasColor = style.hasColor;
      run.color = style.color;
      run.x = cursor;
      run.y = top + ascent - (static_cast<float>(TTF_FontAscent(font)) + style.baselineOffset);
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
  Tokenize(text);
  BreakLines(text, fonts, width, wrap);
  PlaceRuns(text, fonts, width);
}

}  // namespace Engine
