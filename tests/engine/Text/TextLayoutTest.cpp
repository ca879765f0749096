#include "engine/Text/TextLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "engine/Log/Debug.h"
#include "engine/Text/RichTextParser.h"
#include "engine/Text/TextBlock.h"
#include "support/LogCapture.h"

namespace Engine {
namespace {

class TextLayoutTest : public ::testing::Test {
 protected:
  const TextLayout& Lay(const std::string& text, float width, bool wrap = true, float size = 30,
                        TextAlignment align = TextAlignment::Left) {
    TextStyle base;
    base.size = size;
    base.align = align;
    RichTextParser::Parse(text, base, m_parsed);
    m_layout.Build(m_parsed, FontLibrary::Default(), width, wrap);
    return m_layout;
  }
  // The drawn text of each line, runs joined.
  std::vector<std::string> LineTexts() const {
    std::vector<std::string> lines(m_layout.Lines().size());
    for (const PlacedRun& run : m_layout.Runs()) {
      lines[run.line] += m_parsed.plain.substr(run.begin, run.end - run.begin);
    }
    return lines;
  }
  const PlacedRun& RunWith(const std::string& needle) const {
    for (const PlacedRun& run : m_layout.Runs()) {
      if (m_parsed.plain.substr(run.begin, run.end - run.begin).find(needle) != std::string::npos)
        return run;
    }
    ADD_FAILURE() << "no run with " << needle;
    return m_layout.Runs().front();
  }

  ParsedText m_parsed;
  TextLayout m_layout;
};

TEST_F(TextLayoutTest, BoldWordIsWiderThanRegular) {
  float regular = Lay("Juros", 1000).Size().x;
  float bold = Lay("<b>Juros</b>", 1000).Size().x;
  float light = Lay("<font-weight=200>Juros</font-weight>", 1000).Size().x;
  EXPECT_GT(regular, 0);
  EXPECT_GT(bold, regular);
  EXPECT_LT(light, regular);
  EXPECT_EQ(Lay("<b>Juros</b>", 1000).Runs()[0].font.face, FontFace::Bold);
}

TEST_F(TextLayoutTest, WrapsAtWordsWithinTheWidth) {
  const std::string text = "Você conseguiu completar em 12 dias e acumulou $ 150,00 em contratos.";
  float oneLine = Lay(text, 10000).Size().x;
  ASSERT_EQ(m_layout.Lines().size(), 1u);
  for (float fraction : {0.8f, 0.5f, 0.3f}) {
    float width = oneLine * fraction;
    Lay(text, width);
    EXPECT_GE(m_layout.Lines().size(), static_cast<std::size_t>(1.0f / fraction)) << fraction;
    std::string joined;
    for (const LayoutLine& line : m_layout.Lines()) EXPECT_LE(line.width, width + 0.5f) << fraction;
    for (const std::string& line : LineTexts()) {
      ASSERT_FALSE(line.empty());
      EXPECT_NE(line.front(), ' ') << "wrapped line starts with a space";
      if (!joined.empty()) joined += ' ';
      joined += line;
    }
    // Breaking happens only between words: rejoining with single spaces gives the text.
    EXPECT_EQ(joined, text) << fraction;
    EXPECT_GT(m_layout.Size().y, m_layout.Lines()[0].height * 1.5f);
  }
  // Without wrapping only line breaks start lines.
  Lay(text, oneLine * 0.3f, false);
  EXPECT_EQ(m_layout.Lines().size(), 1u);
}

TEST_F(TextLayoutTest, WordLongerThanTheLineBreaksBetweenCharacters) {
  const std::string word = "ããããããããããããããããããããçççççççç";
  float full = Lay(word, 10000).Size().x;
  float width = full / 3.5f;
  Lay("ab " + word, width);
  std::vector<std::string> lines = LineTexts();
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[0], "ab");
  std::string rejoined;
  for (std::size_t i = 1; i < lines.size(); ++i) rejoined += lines[i];
  EXPECT_EQ(rejoined, word);
  for (const LayoutLine& line : m_layout.Lines()) EXPECT_LE(line.width, width + 0.5f);
  // No line ends inside a two-byte character.
  for (const PlacedRun& run : m_layout.Runs()) {
    EXPECT_NE(static_cast<unsigned char>(m_parsed.plain[run.begin]) & 0xC0, 0x80);
  }
  // A box narrower than one character still places every character.
  Lay("ção", 1);
  EXPECT_EQ(LineTexts(), (std::vector<std::string>{"ç", "ã", "o"}));
}

TEST_F(TextLayoutTest, WordsJoinedAcrossStylesWrapTogether) {
  float width = Lay("aaaa bbbbbb", 10000).Size().x;
  Lay("aaaa bbb<b>bbb</b>", width * 0.7f);
  EXPECT_EQ(LineTexts(), (std::vector<std::string>{"aaaa", "bbbbbb"}));
}

TEST_F(TextLayoutTest, LineBreaksAndEmptyLines) {
  Lay("um\n\ndois\n", 1000);
  ASSERT_EQ(m_layout.Lines().size(), 4u);
  EXPECT_EQ(LineTexts()[0], "um");
  EXPECT_EQ(LineTexts()[1], "");
  EXPECT_EQ(LineTexts()[2], "dois");
  for (const LayoutLine& line : m_layout.Lines()) EXPECT_GT(line.height, 0);
  EXPECT_FLOAT_EQ(m_layout.Lines()[2].top, m_layout.Lines()[0].height + m_layout.Lines()[1].height);
  // An explicit line break keeps the next line's leading spaces.
  Lay("a\n  b", 1000);
  EXPECT_EQ(LineTexts()[1], "  b");
  float indented = m_layout.Lines()[1].width;
  EXPECT_GT(indented, Lay("b", 1000).Lines()[0].width);
}

TEST_F(TextLayoutTest, AlignmentPlacesEachLine) {
  const float width = 600;
  float w = Lay("meio", width, true, 30, TextAlignment::Center).Lines()[0].width;
  EXPECT_NEAR(m_layout.Runs()[0].x, (width - w) / 2, 0.5f);
  Lay("fim", width, true, 30, TextAlignment::Right);
  EXPECT_NEAR(m_layout.Runs()[0].x + m_layout.Lines()[0].width, width, 0.5f);
  Lay("<align=right>dir</align>\nesq", width);
  EXPECT_NEAR(RunWith("dir").x + m_layout.Lines()[0].width, width, 0.5f);
  EXPECT_FLOAT_EQ(RunWith("esq").x, 0);
  // The debt panel's formula: the second line starts with a space before the tag
  // and is still centred.
  Lay("Fórmula:\n <align=\"center\"><b>M = C*(1 + i*t)</b></align>", width);
  EXPECT_FLOAT_EQ(RunWith("Fórmula").x, 0);
  const LayoutLine& second = m_layout.Lines()[1];
  EXPECT_EQ(second.align, TextAlignment::Center);
  float left = 10000;
  for (const PlacedRun& run : m_layout.Runs()) {
    if (run.line == 1) left = std::min(left, run.x);
  }
  EXPECT_NEAR(left, (width - second.width) / 2, 0.5f);
}

TEST_F(TextLayoutTest, SuperscriptSitsHigherAndSmaller) {
  Lay("(1 + i)<sup>t</sup>", 1000, true, 40);
  const PlacedRun& base = RunWith("(1");
  const PlacedRun& sup = RunWith("t");
  EXPECT_LT(sup.height, base.height);
  EXPECT_LT(sup.y, base.y);
  EXPECT_GE(sup.x, base.x + base.width - 0.5f);
  // Baseline of the superscript is above the base baseline.
  TTF_Font* baseFont = FontLibrary::Default().Get(base.font);
  TTF_Font* supFont = FontLibrary::Default().Get(sup.font);
  EXPECT_LT(sup.y + TTF_FontAscent(supFont), base.y + TTF_FontAscent(baseFont));
}

TEST_F(TextLayoutTest, SmallerSizeTagMakesSmallerRuns) {
  Lay("Fase 1 - <size=70%>Dívida inicial</size>", 2000, true, 40);
  const PlacedRun& big = RunWith("Fase");
  const PlacedRun& small = RunWith("Dívida");
  EXPECT_EQ(big.font.pixelSize, 40);
  EXPECT_EQ(small.font.pixelSize, 28);
  EXPECT_LT(small.height, big.height);
  // Both share one baseline.
  TTF_Font* bigFont = FontLibrary::Default().Get(big.font);
  TTF_Font* smallFont = FontLibrary::Default().Get(small.font);
  EXPECT_NEAR(big.y + TTF_FontAscent(bigFont), small.y + TTF_FontAscent(smallFont), 0.01f);
}

TEST_F(TextLayoutTest, EmptyTextHasNoLines) {
  Lay("", 100);
  EXPECT_TRUE(m_layout.Runs().empty());
  EXPECT_TRUE(m_layout.Lines().empty());
  EXPECT_EQ(m_layout.Size(), Vector2(0, 0));
  // Tags only: nothing to draw either.
  Lay("<b></b>", 100);
  EXPECT_TRUE(m_layout.Runs().empty());
}

// The texts of the runs drawn from the emoji font.
std::vector<std::string> EmojiRuns(const TextLayout& layout, const ParsedText& parsed) {
  std::vector<std::string> out;
  for (const PlacedRun& run : layout.Runs())
    if (run.font.face == FontFace::Emoji)
      out.push_back(parsed.plain.substr(run.begin, run.end - run.begin));
  return out;
}

TEST_F(TextLayoutTest, PictographsAreDrawnFromTheEmojiFont) {
  ASSERT_NE(FontLibrary::Default().Emoji(), nullptr)
      << "the colour emoji font (fonts-noto-color-emoji, scripts/setup.sh) is missing";
  struct Case {
    const char* text;
    std::vector<std::string> emoji;
  };
  const Case cases[] = {
      {"Olá, Ana: R$ 1.200,00 a 10% ao dia", {}},
      // Symbols the text's font has and shows as text stay in it.
      {"→ ← ✔ • ½ ™ ☺ ❤", {}},
      {"Ana 😀", {"😀"}},
      {"a😀b", {"😀"}},
      // Asked to be an emoji, by the variation selector.
      {"❤️ e ❤", {"❤️"}},
      {"⭐ 🎉🇧🇷!", {"⭐", "🎉🇧🇷"}},
      // A skin tone and a joined sequence stay with their emoji.
      {"👍🏽 👩‍🎓", {"👍🏽", "👩‍🎓"}},
      {"<b>Olá, 🐱</b>", {"🐱"}},
  };
  for (const Case& c : cases) {
    Lay(c.text, 1000, true, 30);
    EXPECT_EQ(EmojiRuns(m_layout, m_parsed), c.emoji) << c.text;
    // Every line is drawn whole: the runs cover every character.
    std::string joined;
    for (const std::string& line : LineTexts()) joined += line;
    EXPECT_EQ(joined, m_parsed.plain) << c.text;
  }
  // An emoji stands in its line as tall as the text and about as wide as
  // tall, on the same baseline.
  Lay("Ana 😀", 1000, true, 30);
  const PlacedRun& text = RunWith("Ana");
  const PlacedRun& face = RunWith("😀");
  EXPECT_NEAR(face.height, text.height, 1.5f);
  EXPECT_GT(face.width, 0.9f * 30);
  EXPECT_LT(face.width, 1.6f * 30);
  EXPECT_NEAR(face.y, text.y, 1.5f);
  EXPECT_EQ(m_layout.Lines().size(), 1u);
  EXPECT_NEAR(m_layout.Lines()[0].height, Lay("Ana", 1000, true, 30).Lines()[0].height, 1.5f);
}

TEST_F(TextLayoutTest, EmojiWrapLikeLettersOfTheirWord) {
  const std::string text = "Olá, Maria😀😀😀 e João🎉";
  const float word = Lay("Maria😀😀😀", 10000).Size().x;
  const float whole = Lay(text, 10000).Size().x;
  for (float width : {whole * 0.7f, word + 2}) {
    Lay(text, width);
    for (const LayoutLine& line : m_layout.Lines()) EXPECT_LE(line.width, width + 0.5f);
    std::vector<std::string> lines = LineTexts();
    EXPECT_GE(lines.size(), 2u) << width;
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
      return line.find("Maria😀😀😀") != std::string::npos;
    })) << width;
  }
}

TEST(TextBlock, EmojiKeepTheirColours) {
  TextBlock block;
  block.SetFontSize(40);
  block.SetColor(Color(0.1f, 0.2f, 0.3f, 0.5f));
  block.SetText("ab 😀");
  const TextLayout& layout = block.Layout(0);
  ASSERT_EQ(layout.Runs().size(), 2u);
  const PlacedRun& run = layout.Runs()[1];
  ASSERT_EQ(run.font.face, FontFace::Emoji);
  // Drawn untinted, at the size the layout gave it.
  EXPECT_EQ(block.RunColor(1), Color(1, 1, 1, 0.5f));
  EXPECT_EQ(block.RunColor(0), Color(0.1f, 0.2f, 0.3f, 0.5f));
  Texture* texture = block.RunTexture(1);
  ASSERT_NE(texture, nullptr);
  EXPECT_NEAR(texture->Width(), run.width, 2.0f);
  EXPECT_NEAR(texture->Height(), run.height, 2.0f);
  // The face is yellow: many opaque pixels with far more red than blue.
  SDL_Surface* s = texture->Surface();
  ASSERT_NE(s, nullptr);
  int yellow = 0;
  for (int y = 0; y < s->h; ++y) {
    for (int x = 0; x < s->w; ++x) {
      Uint8 r, g, b, a;
      const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
      SDL_GetRGBA(reinterpret_cast<const Uint32*>(row)[x], s->format, &r, &g, &b, &a);
      if (a > 200 && r > 180 && g > 120 && b < 100) ++yellow;
    }
  }
  EXPECT_GT(yellow, s->w * s->h / 5);
}

TEST(TextBlock, WithoutAnEmojiFontEmojiUseTheTextsFont) {
  const std::string system = FontLibrary::SystemEmojiPath();
  FontLibrary::SetSystemEmojiPath("/nonexistent/NotoColorEmoji.ttf");
  FontLibrary fonts(FontLibrary::DefaultDirectory());
  TextBlock block(&fonts);
  block.SetText("Ana 😀");
  LogCapture log;
  Debug::Echo echo = Debug::GetEcho();
  Debug::SetEcho(Debug::Echo::None);
  const TextLayout& layout = block.Layout(0);
  block.SetText("Ana 😀😀");
  block.Layout(0);
  Debug::SetEcho(echo);
  FontLibrary::SetSystemEmojiPath(system);
  const std::vector<std::string> warnings = log.Messages(LogType::Warning);
  ASSERT_EQ(layout.Runs().size(), 1u);
  EXPECT_EQ(layout.Runs()[0].font.face, FontFace::Regular);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("emoji"), std::string::npos);
}

TEST_F(TextLayoutTest, FormulasStayOnOneLine) {
  struct Case {
    const char* text;
    const char* formula;  // as it must stand, whole, on one line
  };
  const Case cases[] = {
      {"A fórmula dos juros compostos é M = C·(1 + i)<sup>t</sup>, e a dos simples também.",
       "M = C·(1 + i)t,"},
      {"Com juros simples, M = C·(1 + i·t) e o valor cresce igual todo dia.", "M = C·(1 + i·t)"},
      {"O contrato vale hoje R$ 1.200,00 e amanhã vale mais.", "R$ 1.200,00"},
      {"Capital C = R$ 100,00 com taxa i = 10% ao dia por t = 5 dias.", "C = R$ 100,00"},
  };
  for (const Case& c : cases) {
    const float whole = Lay(c.text, 10000, true, 24).Size().x;
    for (float fraction : {0.8f, 0.6f, 0.45f, 0.3f}) {
      Lay(c.text, whole * fraction, true, 24);
      std::vector<std::string> lines = LineTexts();
      const bool kept = std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.find(c.formula) != std::string::npos;
      });
      EXPECT_TRUE(kept) << c.text << " at " << fraction;
      for (const LayoutLine& line : m_layout.Lines())
        EXPECT_LE(line.width, whole * fraction + 0.5f) << c.text << " at " << fraction;
    }
  }
  // Wider than a whole line, a formula breaks at its spaces, not inside words.
  const std::string formula = "M = C·(1 + i)<sup>t</sup>";
  const float wide = Lay(formula, 10000, true, 24).Size().x;
  Lay(formula, wide * 0.6f, true, 24);
  std::vector<std::string> lines = LineTexts();
  ASSERT_GE(lines.size(), 2u);
  std::string joined;
  for (const std::string& line : lines) joined += (joined.empty() ? "" : " ") + line;
  EXPECT_EQ(joined, "M = C·(1 + i)t");
}

TEST(TextBlock, CachesLayoutAndGlyphRunsUntilSomethingChanges) {
  TextBlock block;
  block.SetFontSize(24);
  block.SetText("Dia: 1");
  block.Layout(300);
  for (std::size_t i = 0; i < block.Layout(300).Runs().size(); ++i)
    EXPECT_NE(block.RunTexture(i), nullptr);
  int rendered = block.RenderCount();
  EXPECT_EQ(block.LayoutCount(), 1);
  EXPECT_GE(rendered, 1);

  // Same text, same width, colour changes: nothing is redone.
  for (int frame = 0; frame < 10; ++frame) {
    block.SetText("Dia: 1");
    block.SetColor(Color(1, 0, 0, 0.5f));
    block.Layout(300);
    block.RunTexture(0);
  }
  EXPECT_EQ(block.LayoutCount(), 1);
  EXPECT_EQ(block.RenderCount(), rendered);

  block.SetText("Dia: 2");
  block.Layout(300);
  block.RunTexture(0);
  EXPECT_EQ(block.LayoutCount(), 2);
  EXPECT_EQ(block.RenderCount(), rendered + 1);
  block.Layout(200);
  EXPECT_EQ(block.LayoutCount(), 3);
}

TEST(TextBlock, AppendingALineRendersOnlyTheNewLine) {
  TextBlock block;
  block.SetFontSize(16);
  block.SetWrap(false);
  std::string text = "<color=#FFFFFF>> primeira</color>\n<color=#00FFFF>> segunda</color>\n";
  auto renderAll = [&] {
    const TextLayout& layout = block.Layout(500);
    for (std::size_t i = 0; i < layout.Runs().size(); ++i) block.RunTexture(i);
  };
  block.SetText(text);
  renderAll();
  int before = block.RenderCount();
  block.SetText(text + "<color=#FF0000>> terceira</color>\n");
  renderAll();
  EXPECT_EQ(block.RenderCount(), before + 1);
  // The tag colour is used for its run, with the block's alpha.
  block.SetColor(Color(1, 1, 1, 0.5f));
  const TextLayout& layout = block.Layout(500);
  ASSERT_EQ(layout.Runs().size(), 3u);
  EXPECT_EQ(block.RunColor(2), Color(1, 0, 0, 0.5f));
  EXPECT_EQ(block.PlainText(), "> primeira\n> segunda\n> terceira\n");
}

TEST(TextBlock, CopiesSettingsNotCaches) {
  TextBlock a;
  a.SetText("<b>x</b>");
  a.SetFontSize(20);
  a.SetAlignment(TextAlignment::Right);
  a.Layout(100);
  TextBlock b(a);
  EXPECT_EQ(b.Text(), "<b>x</b>");
  EXPECT_EQ(b.FontSize(), 20);
  EXPECT_EQ(b.Alignment(), TextAlignment::Right);
  EXPECT_EQ(b.LayoutCount(), 0);
  EXPECT_EQ(b.Layout(100).Runs().size(), 1u);
}

TEST(TextBlock, MissingFontsAreReportedNotFatal) {
  FontLibrary fonts("/nonexistent/fonts");
  TextBlock block(&fonts);
  block.SetText("olá");
  std::vector<std::string> errors;
  auto handler = Callback<void(const std::string&, const std::string&, LogType)>::Lambda(
      [&](const std::string& message, const std::string&, LogType type) {
        if (type == LogType::Error) errors.push_back(message);
      });
  Debug::MessageReceived().Add(handler);
  Debug::Echo echo = Debug::GetEcho();
  Debug::SetEcho(Debug::Echo::None);
  EXPECT_TRUE(block.Layout(100).Runs().empty());
  block.Layout(100);
  block.Layout(120);
  Debug::SetEcho(echo);
  Debug::MessageReceived().Remove(handler);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("/nonexistent/fonts"), std::string::npos);
  EXPECT_THROW(fonts.Get(FontKey{}), std::runtime_error);
}

}  // namespace
}  // namespace Engine

namespace Engine {
namespace {

TEST(TextBlock, FontSizesKeepHalfPixelsAndStayInRange) {
  struct Case {
    float requested;
    float size;
  };
  const Case cases[] = {{13.5f, 13.5f},     {14.0f, 14.0f},
                        {0.0f, 1.0f},       {-5.0f, 1.0f},
                        {5000.0f, 1000.0f}, {std::numeric_limits<float>::quiet_NaN(), 1.0f}};
  for (const Case& c : cases) {
    TextBlock block;
    block.SetFontSize(c.requested);
    EXPECT_EQ(block.FontSize(), c.size) << c.requested;
    block.SetText("a");
    ASSERT_EQ(block.Layout(0).Runs().size(), 1u);
    EXPECT_EQ(block.Layout(0).Runs()[0].font.pixelSize, c.size) << c.requested;
  }
  // A half step is a different font, and a wider run.
  TextBlock a, b;
  a.SetFontSize(20);
  b.SetFontSize(20.5f);
  a.SetText("Contratos simples e compostos");
  b.SetText("Contratos simples e compostos");
  EXPECT_GT(b.PreferredSize(0).x, a.PreferredSize(0).x);
}

}  // namespace
}  // namespace Engine

namespace Engine {
namespace {

// Greedy wrapping: every line fits, and no line could have taken the next word.
TEST(TextLayoutWrap, LinesAreFullButNeverTooWide) {
  const std::string text =
      "A dívida cresce a cada dia pela regra dos juros compostos, e os contratos coletados "
      "precisam chegar à meta antes que o tempo acabe. Colete os contratos de juros simples "
      "primeiro quando a taxa for alta, porque eles crescem sobre o valor inicial apenas.";
  TextStyle base;
  base.size = 17;
  ParsedText parsed;
  RichTextParser::Parse(text, base, parsed);
  TTF_Font* font = FontLibrary::Default().Get(TextLayout::KeyFor(base));
  auto measure = [&](const std::string& s) {
    int w = 0, h = 0;
    TTF_SizeUTF8(font, s.c_str(), &w, &h);
    return static_cast<float>(w);
  };
  TextLayout layout;
  for (float width = 130; width <= 700; width += 37) {  // wider than any word
    layout.Build(parsed, FontLibrary::Default(), width, true);
    std::vector<std::string> lines(layout.Lines().size());
    for (const PlacedRun& run : layout.Runs()) {
      lines[run.line] += parsed.plain.substr(run.begin, run.end - run.begin);
    }
    std::string rejoined;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      EXPECT_LE(measure(lines[i]), width) << width << ": " << lines[i];
      if (i + 1 < lines.size()) {
        std::string next = lines[i + 1].substr(0, lines[i + 1].find(' '));
        EXPECT_GT(measure(lines[i] + " " + next), width)
            << width << ": " << lines[i] << " | " << next;
      }
      rejoined += (i ? " " : "") + lines[i];
    }
    EXPECT_EQ(rejoined, text) << width;
  }
}

TEST(TextLayoutWrap, MixedStylesStayInsideTheBox) {
  const std::string text =
      "<b>Fase 3</b> - <size=70%>Dívida inicial: $ 100,00</size> com <color=#FF0000>juros</color> "
      "<b>compostos</b> de <font-weight=200>5% ao dia</font-weight>, M = C*(1 + i)<sup>t</sup> e "
      "<b>vencimento</b> no dia <size=130%>7</size>.";
  TextStyle base;
  base.size = 20;
  ParsedText parsed;
  RichTextParser::Parse(text, base, parsed);
  TextLayout layout;
  for (float width = 60; width <= 600; width += 45) {
    layout.Build(parsed, FontLibrary::Default(), width, true);
    for (const LayoutLine& line : layout.Lines()) EXPECT_LE(line.width, width) << width;
    for (const PlacedRun& run : layout.Runs()) {
      EXPECT_GE(run.x, 0) << width;
      EXPECT_LE(run.x + run.width, width + 0.01f) << width;
    }
  }
}

}  // namespace
}  // namespace Engine
