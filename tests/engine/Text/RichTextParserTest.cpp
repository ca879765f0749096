/*
 * Checks how marked-up text becomes plain text plus a list of styled runs. Parse starts from a
 * base style and fills a ParsedText, whose runs hold byte ranges into its plain string; RunOf then
 * finds the run behind a piece of that string so a test can look at its style. Tags that are
 * understood vanish from the plain text and change the style of what follows, while anything else
 * in angle brackets stays as written. Several tests are tables of inputs, and each check prints
 * its input on failure.
 */
#include "engine/Text/RichTextParser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Engine {
namespace {

// A size of 40 gives the relative forms round results: 50% is 20, +5 is 45.
TextStyle Base() {
  TextStyle base;
  base.size = 40;
  return base;
}

ParsedText Parse(const std::string& text, const TextStyle& base = Base()) {
  ParsedText out;
  RichTextParser::Parse(text, base, out);
  return out;
}

// The run that covers the first occurrence of `needle` in the plain text.
const TextRun& RunOf(const ParsedText& p, const std::string& needle) {
  // Only the first occurrence counts, so a needle must not also appear earlier in the text. The
  // result points into p.runs, and p has to outlive it.
  std::size_t at = p.plain.find(needle);
  EXPECT_NE(at, std::string::npos) << needle;
  for (const TextRun& run : p.runs) {
    // The end is exclusive: a run of 0 to 1 covers byte 0 only. A missing needle gives npos, which
    // lies in no run, so the failure below is reported too.
    if (run.begin <= at && at < run.end) return run;
  }
  ADD_FAILURE() << "no run covers " << needle;
  return p.runs.front();
}

TEST(RichTextParser, PlainTextOfTagsTable) {
  struct Case {
    const char* input;
    const char* plain;
  };
  // The cases before the "Not tags" group also cover closing tags without an opening one, an
  // unclosed tag and upper-case names.
  const Case cases[] = {
      {"<b>(composto)</b>", "(composto)"},
      {"Fase 3 - <size=70%>Dívida inicial: $ 100.00</size>", "Fase 3 - Dívida inicial: $ 100.00"},
      {"M = C*(1 + i)<sup>t<sup>", "M = C*(1 + i)t"},
      {"Fórmula:\n <align=\"center\"><b>x</b></align>", "Fórmula:\n x"},
      {"<b>EF01</b> <font-weight=200>- descrição</font-weight>", "EF01 - descrição"},
      {"<color=#FF0000>> erro</color>\n", "> erro\n"},
      {"<color=#00FFFF80>ok</color>", "ok"},
      {"linha<br>outra", "linha\noutra"},
      {"<B>grande</B>", "grande"},
      {"</b>sem abrir", "sem abrir"},
      // Not tags: drawn as written.
      {"<foo>texto</foo>", "<foo>texto</foo>"},
      {"a < b > c", "a < b > c"},
      {"x<y", "x<y"},
      {"<<b>b</b>", "<b"},
      {"<>", "<>"},
      {"<size=abc>t", "<size=abc>t"},
      {"<color=#12345>t", "<color=#12345>t"},
      {"<align=middle>t", "<align=middle>t"},
      {"<b=1>t", "<b=1>t"},
      {"a\r\nb", "a\nb"},
      {"", ""},
  };
  for (const Case& c : cases) {
    // StripTags and Parse must agree on the plain text, so each input goes through both.
    EXPECT_EQ(RichTextParser::StripTags(c.input), c.plain) << c.input;
    EXPECT_EQ(Parse(c.input).plain, c.plain) << c.input;
  }
}

TEST(RichTextParser, RunsCoverThePlainTextWithoutGaps) {
  ParsedText p = Parse("a<b>b<size=50%>c</b>d</size>e<color=red>f</color>");
  ASSERT_EQ(p.plain, "abcdef");
  // Holds the end of the previous run. Each run must begin exactly there and not be empty, and the
  // last must end at the end of the text.
  std::uint32_t at = 0;
  for (const TextRun& run : p.runs) {
    EXPECT_EQ(run.begin, at);
    EXPECT_GT(run.end, run.begin);
    at = run.end;
  }
  EXPECT_EQ(at, p.plain.size());
  // Neighbouring runs always differ in style (equal ones are merged).
  for (std::size_t i = 1; i < p.runs.size(); ++i)
    EXPECT_FALSE(p.runs[i - 1].style == p.runs[i].style);
}

TEST(RichTextParser, BoldSizeAndColourApplyAndCloseIndependently) {
  // Closing tags undo their own kind even when they do not nest.
  ParsedText p = Parse("a<b>b<size=50%>c</b>d</size>e");
  // After </b> the 50% size is still open, so d is no longer bold but keeps 20; only </size>
  // brings e back to 40.
  EXPECT_FALSE(RunOf(p, "a").style.bold);
  EXPECT_TRUE(RunOf(p, "b").style.bold);
  EXPECT_FLOAT_EQ(RunOf(p, "b").style.size, 40);
  EXPECT_TRUE(RunOf(p, "c").style.bold);
  EXPECT_FLOAT_EQ(RunOf(p, "c").style.size, 20);
  EXPECT_FALSE(RunOf(p, "d").style.bold);
  EXPECT_FLOAT_EQ(RunOf(p, "d").style.size, 20);
  EXPECT_FLOAT_EQ(RunOf(p, "e").style.size, 40);
}

TEST(RichTextParser, NestedTagsOfOneKindUnwindInOrder) {
  ParsedText p = Parse("<color=#FF0000>r<color=#00FF00>g</color>r2</color>w");
  // Each </color> returns to the colour that was in force before its opening tag: green back to
  // red, then red back to no colour at all.
  EXPECT_EQ(RunOf(p, "r").style.color, Color(1, 0, 0));
  EXPECT_EQ(RunOf(p, "g").style.color, Color(0, 1, 0));
  EXPECT_EQ(RunOf(p, "r2").style.color, Color(1, 0, 0));
  EXPECT_FALSE(RunOf(p, "w").style.hasColor);

  ParsedText b = Parse("<b><b>x</b>y</b>z");
  EXPECT_TRUE(RunOf(b, "x").style.bold);
  // The first </b> closes only the inner <b>, so y is still bold.
  EXPECT_TRUE(RunOf(b, "y").style.bold);
  EXPECT_FALSE(RunOf(b, "z").style.bold);
}

TEST(RichTextParser, SizeForms) {
  struct Case {
    const char* tag;
    float size;
  };
  // Worked from the base of 40: 70% is 28, +5 is 45, -10 is 30 and 1.5em is 60. A plain number is
  // the size itself, with or without px or quotes.
  const Case cases[] = {{"<size=70%>", 28},    {"<size=20>", 20},  {"<size=20px>", 20},
                        {"<size=+5>", 45},     {"<size=-10>", 30}, {"<size=1.5em>", 60},
                        {"<size=\"50%\">", 20}};
  for (const Case& c : cases) {
    ParsedText p = Parse(std::string(c.tag) + "x");
    ASSERT_EQ(p.plain, "x") << c.tag;
    EXPECT_FLOAT_EQ(p.runs[0].style.size, c.size) << c.tag;
  }
  // Relative sizes are taken from the block's size, not from an enclosing tag.
  EXPECT_FLOAT_EQ(RunOf(Parse("<size=20><size=50%>x"), "x").style.size, 20);
  // A size that makes no sense is text.
  EXPECT_EQ(Parse("<size=0>x").plain, "<size=0>x");
  // A signed number is added to the base: 40 - 50 = -10 is no usable size, so the tag stays in the
  // text, while the -10 above leaves 30.
  EXPECT_EQ(Parse("<size=-50>x").plain, "<size=-50>x");
}

TEST(RichTextParser, ColourForms) {
  struct Case {
    const char* tag;
    Color color;
  };
  // Hex digits may be in either case, and a fourth pair is the alpha: 80 is 128.
  const Case cases[] = {
      {"<color=#FFA600>", Color::FromRGBA8(255, 166, 0)},
      {"<color=#ffa600>", Color::FromRGBA8(255, 166, 0)},
      {"<color=#00FFFF80>", Color::FromRGBA8(0, 255, 255, 128)},
      {"<color=\"#FF0000\">", Color(1, 0, 0)},
      {"<color=red>", Color(1, 0, 0)},
      {"<color=white>", Color(1, 1, 1)},
  };
  for (const Case& c : cases) {
    ParsedText p = Parse(std::string(c.tag) + "x");
    ASSERT_EQ(p.plain, "x") << c.tag;
    // Checked apart from the colour, since the value alone does not tell that a tag set it.
    EXPECT_TRUE(p.runs[0].style.hasColor) << c.tag;
    EXPECT_EQ(p.runs[0].style.color, c.color) << c.tag;
  }
}

TEST(RichTextParser, AlignAndWeight) {
  ParsedText p = Parse("<align=\"center\">c</align><align=right>r</align>l");
  EXPECT_EQ(RunOf(p, "c").style.align, TextAlignment::Center);
  EXPECT_EQ(RunOf(p, "r").style.align, TextAlignment::Right);
  EXPECT_EQ(RunOf(p, "l").style.align, TextAlignment::Left);

  struct Case {
    const char* text;
    FontFace face;
  };
  // The pairs 399/400 and 599/600 pin the limits between the faces. An open <b> wins over a light
  // weight.
  const Case cases[] = {
      {"<font-weight=200>x", FontFace::ExtraLight}, {"<font-weight=399>x", FontFace::ExtraLight},
      {"<font-weight=400>x", FontFace::Regular},    {"<font-weight=599>x", FontFace::Regular},
      {"<font-weight=600>x", FontFace::Bold},       {"<font-weight=200><b>x", FontFace::Bold},
      {"<font-weight=\"700\">x", FontFace::Bold},   {"x", FontFace::Regular}};
  for (const Case& c : cases) {
    ParsedText w = Parse(c.text);
    EXPECT_EQ(w.runs.back().style.Face(), c.face) << c.text;
  }
  ParsedText closed = Parse("<font-weight=200>a</font-weight>b");
  EXPECT_EQ(RunOf(closed, "b").style.Face(), FontFace::Regular);
}

TEST(RichTextParser, SuperscriptShrinksAndRaises) {
  ParsedText p = Parse("M = C*(1 + i)<sup>t</sup>x<sub>2</sub>");
  // A reference into p, so p must stay alive and unchanged while t is used.
  const TextStyle& t = RunOf(p, "t").style;
  EXPECT_FLOAT_EQ(t.size, 40 * RichTextParser::kScriptScale);
  // A positive offset raises the text, a negative one lowers it, and closing the tag puts both
  // size and offset back.
  EXPECT_GT(t.baselineOffset, 0);
  EXPECT_FLOAT_EQ(RunOf(p, "x").style.size, 40);
  EXPECT_FLOAT_EQ(RunOf(p, "x").style.baselineOffset, 0);
  EXPECT_LT(RunOf(p, "2").style.baselineOffset, 0);
  // The game's formula opens a second <sup> instead of closing: the text stays
  // drawable and the second one simply has no characters.
  ParsedText formula = Parse("M = C*(1 + i)<sup>t<sup>");
  EXPECT_EQ(formula.plain, "M = C*(1 + i)t");
  EXPECT_GT(RunOf(formula, "t").style.baselineOffset, 0);
}

TEST(RichTextParser, Utf8PassesThroughUnchangedAroundTags) {
  const std::string text = "á â ã ç é ê í ó ô õ ú <b>Você</b> Dívida: $ 10,00 Competências";
  ParsedText p = Parse(text);
  EXPECT_EQ(p.plain, "á â ã ç é ê í ó ô õ ú Você Dívida: $ 10,00 Competências");
  EXPECT_TRUE(RunOf(p, "Você").style.bold);
  // Run boundaries never split a multi-byte character.
  for (const TextRun& run : p.runs) {
    if (run.begin < p.plain.size()) {
      // In UTF-8 every byte after the first of a character has 10 as its top two bits. A run that
      // began on such a byte would cut a letter like ê in half.
      EXPECT_NE(static_cast<unsigned char>(p.plain[run.begin]) & 0xC0, 0x80);
    }
  }
}

TEST(RichTextParser, PlainModeKeepsTagsAsText) {
  ParsedText p;
  RichTextParser::ParsePlain("<b>x</b>", Base(), p);
  EXPECT_EQ(p.plain, "<b>x</b>");
  // With no tags read there is nothing to change the style, so one run in the base style covers
  // all 8 characters.
  ASSERT_EQ(p.runs.size(), 1u);
  EXPECT_FALSE(p.runs[0].style.bold);
}

TEST(RichTextParser, LongUnclosedBracketStaysText) {
  // 300 letters between the brackets: all 302 characters must come back, with neither bracket
  // lost.
  std::string text = "<" + std::string(300, 'a') + ">";
  EXPECT_EQ(RichTextParser::StripTags(text), text);
}

}  // namespace
}  // namespace Engine
