#include "engine/Core/Culture.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace Engine {
namespace {
std::string Localize(std::string text, NumberCulture culture) {
  if (culture == NumberCulture::PtBR)
    for (char& c : text)
      if (c == '.') c = ',';
  return text;
}

// Whether `value` lies exactly half way between two numbers of `decimals`
// decimals. With value = m * 2^e (m odd), value * 10^d = m * 5^d * 2^(e + d) is
// an odd number of halves exactly when e + d = -1.
bool IsMidpoint(double value, int decimals) {
  if (!std::isfinite(value) || value == 0) return false;
  int exponent = 0;
  double mantissa = std::frexp(std::abs(value), &exponent);  // in [0.5, 1)
  auto m = static_cast<std::uint64_t>(std::ldexp(mantissa, 53));
  exponent -= 53;
  while ((m & 1) == 0) {
    m >>= 1;
    ++exponent;
  }
  return exponent + decimals == -1;
}
}  // namespace

std::string Culture::Fixed(double value, int decimals, NumberCulture culture) {
  decimals = decimals < 0 ? 0 : decimals;
  // A value half way between two texts rounds away from zero (78.125 is
  // "78.13"), as the platform's fixed format does; the formatter alone rounds
  // it to even. The next double away from zero is past the half and nowhere
  // near the next text.
  if (IsMidpoint(value, decimals)) value = std::nextafter(value, value > 0 ? HUGE_VAL : -HUGE_VAL);
  std::string text = fmt::format("{:.{}f}", value, decimals);
  // -0.00 reads as 0.00, as the fixed format of the platform does.
  if (text[0] == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
  return Localize(std::move(text), culture);
}

std::string Culture::Amount(double value, NumberCulture culture) {
  std::string text = Fixed(value, 2, NumberCulture::Invariant);
  const std::size_t digits = text[0] == '-' ? 1 : 0;
  const char group = culture == NumberCulture::PtBR ? '.' : ',';
  std::size_t point = text.find('.');
  if (point == std::string::npos) point = text.size();
  std::string grouped = text.substr(0, digits);
  for (std::size_t k = digits; k < point; ++k) {
    if (k > digits && (point - k) % 3 == 0) grouped += group;
    grouped += text[k];
  }
  if (point < text.size())
    grouped += (culture == NumberCulture::PtBR ? ',' : '.') + text.substr(point + 1);
  return grouped;
}

std::string Culture::General(float value, NumberCulture culture) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  std::string text = fmt::format("{}", value);
  // fmt writes large and small magnitudes with an exponent like 1e+20: keep it,
  // in the platform's form "1E+20".
  for (char& c : text)
    if (c == 'e') c = 'E';
  return Localize(std::move(text), culture);
}

float Culture::ScaleDecimal(float value, int powerOfTen) {
  if (!std::isfinite(value) || value == 0 || powerOfTen == 0) return value;
  // The shortest decimal text of the float ("0.15" for 0.15f) with its exponent
  // moved, read back as the float nearest to it.
  std::string shortest = fmt::format("{}", value);
  int exponent = powerOfTen;
  auto e = shortest.find('e');
  if (e != std::string::npos) {
    exponent += std::atoi(shortest.c_str() + e + 1);
    shortest.resize(e);
  }
  return std::strtof(fmt::format("{}e{}", shortest, exponent).c_str(), nullptr);
}

}  // namespace Engine
