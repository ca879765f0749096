#pragma once
// Number formats. Player-facing numbers follow one display culture: pt-BR (a
// comma as decimal separator, the default on the pupils' devices) or invariant
// (a point). Saved keys, logs and the console always use the invariant form.

#include <string>

namespace Engine {

enum class NumberCulture { Invariant, PtBR };

class Culture {
 public:
  static NumberCulture Display() { return s_display; }
  static void SetDisplay(NumberCulture culture) { s_display = culture; }

  // Fixed point with `decimals` decimals ("F2" is 2): 12.5 -> "12.50" / "12,50".
  static std::string Fixed(double value, int decimals, NumberCulture culture);
  static std::string Fixed(double value, int decimals) { return Fixed(value, decimals, s_display); }
  // The shortest text that reads back as the same 32-bit float: 5, 2.5, 0.1.
  static std::string General(float value, NumberCulture culture);
  static std::string General(float value) { return General(value, s_display); }

 private:
  static inline NumberCulture s_display = NumberCulture::PtBR;
};

}  // namespace Engine
