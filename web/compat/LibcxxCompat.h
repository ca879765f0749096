#pragma once
// What the browser build's C++ library lacks of C++20: Debian's Emscripten
// (3.1.6) ships libc++ 13, which has std::from_chars and std::to_chars only for
// integers and no std::bit_cast; the desktop's C++ library has them all, and
// the game's code uses them (culture-independent numbers, binary files). The
// browser build includes this header in every C++ file (cmake/Web.cmake), so
// the game's code stays one for both.
//
// The floating-point conversions follow the standard's contract as the standard: no leading white
// space or '+', "inf" and "nan" accepted, hexadecimal only for chars_format::hex, the end of the
// longest number-shaped prefix returned, result_out_of_range with the value untouched; to_chars
// gives the shortest text that reads back to the same value, in fixed or scientific form, whichever
// is shorter (fixed on a tie).
//
// Adding overloads to std is not something portable code does: this exists only
// because that library lacks them, and goes when the compiler's library has them.

#include <bit>
#include <charconv>
#include <type_traits>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace juros_compat {

inline bool IsDigit(char c, bool hex) {
  return (c >= '0' && c <= '9') || (hex && ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')));
}

inline bool StartsWithWord(const char* p, const char* last, const char* word) {
  for (; *word; ++p, ++word) {
    if (p == last) return false;
    char c = *p;
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != *word) return false;
  }
  return true;
}

// The end of the number-shaped text at `first`, or `first` when there is none.
inline const char* NumberEnd(const char* first, const char* last, std::chars_format fmt) {
  const char* p = first;
  if (p != last && *p == '-') ++p;
  if (StartsWithWord(p, last, "infinity")) return p + 8;
  if (StartsWithWord(p, last, "inf")) return p + 3;
  if (StartsWithWord(p, last, "nan")) {
    const char* q = p + 3;
    if (q != last && *q == '(') {
      const char* r = q + 1;
      while (r != last && (IsDigit(*r, true) || *r == '_' || (*r >= 'g' && *r <= 'z') ||
                           (*r >= 'G' && *r <= 'Z')))
        ++r;
      if (r != last && *r == ')') return r + 1;
    }
    return q;
  }
  const bool hex = fmt == std::chars_format::hex;
  int digits = 0;
  while (p != last && IsDigit(*p, hex)) ++p, ++digits;
  if (p != last && *p == '.') {
    const char* q = p + 1;
    int fraction = 0;
    while (q != last && IsDigit(*q, hex)) ++q, ++fraction;
    if (digits + fraction > 0) p = q;
    digits += fraction;
  }
  if (digits == 0) return first;
  const char mark = hex ? 'p' : 'e';
  const bool exponentAllowed = fmt != std::chars_format::fixed;
  if (exponentAllowed && p != last && (*p == mark || *p == mark - 'a' + 'A')) {
    const char* q = p + 1;
    if (q != last && (*q == '+' || *q == '-')) ++q;
    if (q != last && IsDigit(*q, false)) {
      while (q != last && IsDigit(*q, false)) ++q;
      p = q;
    } else if (fmt == std::chars_format::scientific) {
      return first;
    }
  } else if (fmt == std::chars_format::scientific) {
    return first;
  }
  return p;
}

template <typename F>
std::from_chars_result FromChars(const char* first, const char* last, F& value,
                                 std::chars_format fmt) {
  const char* end = NumberEnd(first, last, fmt);
  if (end == first) return {first, std::errc::invalid_argument};
  std::string text;
  if (fmt == std::chars_format::hex) {
    // strtod reads hexadecimal only after "0x".
    const bool negative = *first == '-';
    text = std::string(negative ? "-0x" : "0x") + std::string(first + negative, end);
  } else {
    text.assign(first, end);
  }
  errno = 0;
  char* stop = nullptr;
  F parsed;
  if constexpr (sizeof(F) == sizeof(float))
    parsed = std::strtof(text.c_str(), &stop);
  else
    parsed = static_cast<F>(std::strtod(text.c_str(), &stop));
  if (errno == ERANGE && (std::isinf(parsed) || parsed == 0))
    return {end, std::errc::result_out_of_range};
  value = parsed;
  return {end, std::errc()};
}

template <typename F>
std::to_chars_result ToChars(char* first, char* last, F value) {
  char out[64];
  int n = 0;
  if (std::isnan(value)) {
    n = std::snprintf(out, sizeof out, "%s", std::signbit(value) ? "-nan" : "nan");
  } else if (std::isinf(value)) {
    n = std::snprintf(out, sizeof out, "%s", value < 0 ? "-inf" : "inf");
  } else if (value == 0) {
    n = std::snprintf(out, sizeof out, "%s", std::signbit(value) ? "-0" : "0");
  } else {
    // The fewest significant digits that read back as the same value.
    const int most = sizeof(F) == sizeof(float) ? 9 : 17;
    char sci[40];
    int digits = 1;
    for (; digits <= most; ++digits) {
      std::snprintf(sci, sizeof sci, "%.*e", digits - 1, static_cast<double>(value));
      F back;
      if constexpr (sizeof(F) == sizeof(float))
        back = std::strtof(sci, nullptr);
      else
        back = static_cast<F>(std::strtod(sci, nullptr));
      if (back == value) break;
    }
    if (digits > most) digits = most;
    // sci is [-]d[.ddd]e±XX: split it into its digits and exponent.
    const char* s = sci;
    const bool negative = *s == '-';
    if (negative) ++s;
    char d[24];
    int count = 0;
    for (; *s && *s != 'e'; ++s)
      if (*s != '.') d[count++] = *s;
    const int exponent = std::atoi(s + 1);
    char fixed[64], scientific[40];
    int f = 0, e = 0;
    if (negative) fixed[f++] = scientific[e++] = '-';
    if (exponent >= 0) {
      for (int i = 0; i <= exponent || i < count; ++i) {
        if (i == exponent + 1) fixed[f++] = '.';
        fixed[f++] = i < count ? d[i] : '0';
        if (f > 48) break;
      }
    } else {
      fixed[f++] = '0';
      fixed[f++] = '.';
      for (int i = 0; i < -exponent - 1 && f < 48; ++i) fixed[f++] = '0';
      for (int i = 0; i < count && f < 60; ++i) fixed[f++] = d[i];
    }
    scientific[e++] = d[0];
    if (count > 1) {
      scientific[e++] = '.';
      for (int i = 1; i < count; ++i) scientific[e++] = d[i];
    }
    e += std::snprintf(scientific + e, sizeof scientific - static_cast<std::size_t>(e), "e%c%02d",
                       exponent < 0 ? '-' : '+', exponent < 0 ? -exponent : exponent);
    const bool fixedFits = f <= 48;
    if (fixedFits && f <= e) {
      std::memcpy(out, fixed, static_cast<std::size_t>(f));
      n = f;
    } else {
      std::memcpy(out, scientific, static_cast<std::size_t>(e));
      n = e;
    }
  }
  if (n > last - first) return {last, std::errc::value_too_large};
  std::memcpy(first, out, static_cast<std::size_t>(n));
  return {first + n, std::errc()};
}

}  // namespace juros_compat

namespace std {
template <class To, class From>
requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> &&
         is_trivially_copyable_v<From>) constexpr To bit_cast(const From& from) noexcept {
  return __builtin_bit_cast(To, from);
}

inline from_chars_result from_chars(const char* first, const char* last, float& value,
                                    chars_format fmt = chars_format::general) {
  return juros_compat::FromChars(first, last, value, fmt);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format fmt = chars_format::general) {
  return juros_compat::FromChars(first, last, value, fmt);
}
inline to_chars_result to_chars(char* first, char* last, float value) {
  return juros_compat::ToChars(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, double value) {
  return juros_compat::ToChars(first, last, value);
}
}  // namespace std

#endif
