#pragma once
// Small UTF-8 helpers for text editing: stepping by code point and cleaning
// typed text of broken sequences and control characters.

#include <cstddef>
#include <string>
#include <string_view>

namespace Engine::Utf8 {

// Length in bytes of the well-formed sequence starting at `text[i]`, or 0 when
// the bytes there do not start one (stray continuation, overlong form,
// surrogate, beyond U+10FFFF, cut short).
std::size_t SequenceLength(std::string_view text, std::size_t i);
// The byte index of the code point before `i` (0 at the start).
std::size_t Previous(std::string_view text, std::size_t i);
// The byte index after the code point at `i` (the size at the end).
std::size_t Next(std::string_view text, std::size_t i);
// Number of code points (broken bytes count one each).
std::size_t CodePointCount(std::string_view text);
// `text` without broken sequences and without control characters (below
// U+0020 and U+007F), at most `maxCodePoints` code points.
std::string Sanitize(std::string_view text, std::size_t maxCodePoints = std::string::npos);

}  // namespace Engine::Utf8
