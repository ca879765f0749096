#include "engine/Core/Culture.h"

#include <fmt/format.h>

#include <cmath>

namespace Engine {
namespace {
std::string Localize(std::string text, NumberCulture culture) {
  if (culture == NumberCulture::PtBR)
    for (char& c : text)
      if (c == '.') c = ',';
  return text;
}
}  // namespace

std::string Culture::Fixed(double value, int decimals, NumberCulture culture) {
  std::string text = fmt::format("{:.{}f}", value, decimals < 0 ? 0 : decimals);
  // -0.00 reads as 0.00, as the fixed format of the platform does.
  if (text[0] == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
  return Localize(std::move(text), culture);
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

}  // namespace Engine
