#pragma once
// Rich text after parsing: the text that is drawn (tags removed, <br> turned into
// line breaks) and the styled runs that cover it, in order and without gaps.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Text/TextStyle.h"

namespace Engine {

struct TextRun {
  std::uint32_t begin = 0;  // byte offsets into ParsedText::plain
  std::uint32_t end = 0;
  TextStyle style;
};

struct ParsedText {
  std::string plain;
  std::vector<TextRun> runs;

  std::string_view RunText(const TextRun& run) const {
    return std::string_view(plain).substr(run.begin, run.end - run.begin);
  }
  void Clear() {
    plain.clear();
    runs.clear();
  }
};

}  // namespace Engine
