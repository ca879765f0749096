#include "engine/UI/Utf8.h"

namespace Engine::Utf8 {

namespace {
unsigned char At(std::string_view t, std::size_t i) {
  return static_cast<unsigned char>(t[i]);
}
bool Continuation(unsigned char c) {
  return (c & 0xC0) == 0x80;
}
}  // namespace

std::size_t SequenceLength(std::string_view t, std::size_t i) {
  if (i >= t.size()) return 0;
  unsigned char c = At(t, i);
  std::size_t n;
  unsigned int cp;
  if (c < 0x80) return 1;
  if (c >= 0xC2 && c <= 0xDF) {
    n = 2;
    cp = c & 0x1F;
  } else if (c >= 0xE0 && c <= 0xEF) {
    n = 3;
    cp = c & 0x0F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 4;
    cp = c & 0x07;
  } else {
    return 0;
  }
  if (i + n > t.size()) return 0;
  for (std::size_t k = 1; k < n; ++k) {
    if (!Continuation(At(t, i + k))) return 0;
    cp = (cp << 6) | (At(t, i + k) & 0x3F);
  }
  if ((n == 3 && cp < 0x800) || (n == 4 && cp < 0x10000) || cp > 0x10FFFF ||
      (cp >= 0xD800 && cp <= 0xDFFF))
    return 0;
  return n;
}

std::size_t Previous(std::string_view t, std::size_t i) {
  if (i == 0 || t.empty()) return 0;
  if (i > t.size()) i = t.size();
  std::size_t j = i - 1;
  // Back over at most three continuation bytes to a lead byte that covers i.
  std::size_t limit = i >= 4 ? i - 4 : 0;
  while (j > limit && Continuation(At(t, j))) --j;
  return SequenceLength(t, j) == i - j ? j : i - 1;
}

std::size_t Next(std::string_view t, std::size_t i) {
  if (i >= t.size()) return t.size();
  std::size_t n = SequenceLength(t, i);
  return i + (n == 0 ? 1 : n);
}

std::size_t CodePointCount(std::string_view t) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < t.size(); i = Next(t, i)) ++count;
  return count;
}

std::string Sanitize(std::string_view t, std::size_t maxCodePoints) {
  std::string out;
  out.reserve(t.size());
  std::size_t count = 0;
  for (std::size_t i = 0; i < t.size() && count < maxCodePoints;) {
    std::size_t n = SequenceLength(t, i);
    if (n == 0) {
      ++i;
      continue;
    }
    unsigned char c = At(t, i);
    if (!(n == 1 && (c < 0x20 || c == 0x7F))) {
      out.append(t.substr(i, n));
      ++count;
    }
    i += n;
  }
  return out;
}

}  // namespace Engine::Utf8
