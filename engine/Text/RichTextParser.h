#pragma once
// The rich-text tags the game's texts use, in the style of the common game-engine
// text fields:
//
//   <b> <i> <u> <s>               bold, italic, underline, strikethrough
//   <size=70%> <size=20>          relative to the block's size, or absolute pixels;
//   <size=+4> <size=1.5em>        also offsets and em multiples of the block's size
//   <sup> <sub>                   smaller, raised or lowered
//   <align="center">              left, center, right (quotes optional)
//   <font-weight=200>             below 400 light, 600 and above bold
//   <color=#RRGGBB> <color=#RRGGBBAA> <color=red> (a few names), quotes optional
//   <br>                          a line break, like "\n"
//
// Every opening tag has its closing form (</b>, </size>, ...), which undoes the
// latest opening tag of the same name, whatever was opened after it. A closing
// tag with nothing open is consumed silently. Anything that is not one of these
// tags, a known name with a value it cannot read, or a '<' with no '>', is drawn
// as plain text. Tag names are not case-sensitive. Text is UTF-8 and passes
// through unchanged; carriage returns are dropped.

#include <string>
#include <string_view>

#include "engine/Text/ParsedText.h"
#include "engine/Text/TextStyle.h"

namespace Engine {

class RichTextParser {
 public:
  // Parses `text` starting from `base` into `out` (cleared first).
  static void Parse(std::string_view text, const TextStyle& base, ParsedText& out);
  // The same text with no tag interpretation at all: one run of `base`.
  static void ParsePlain(std::string_view text, const TextStyle& base, ParsedText& out);
  // The drawn text without its tags (the console's plain view).
  static std::string StripTags(std::string_view text);

  // How much a superscript or subscript shrinks the text.
  static constexpr float kScriptScale = 0.6f;
};

}  // namespace Engine
