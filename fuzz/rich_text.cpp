// The rich-text parser behind every label (<b>, <size=70%>, <sup>, <align>, ...).

#include "engine/Text/RichTextParser.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Fuzz::Quiet();
  const std::string text = Fuzz::Text(data, size);
  Engine::ParsedText parsed;
  Engine::RichTextParser::Parse(text, Engine::TextStyle{}, parsed);
  // Every run lies within the plain text it describes.
  for (const auto& run : parsed.runs)
    if (run.begin > run.end || run.end > parsed.plain.size()) __builtin_trap();
  Engine::RichTextParser::StripTags(text);
  return 0;
}
