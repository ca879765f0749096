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
  // Money as the pupil reads it: two decimals with the thousands grouped,
  // 1234.5 -> "1,234.50" / "1.234,50".
  static std::string Amount(double value, NumberCulture culture);
  static std::string Amount(double value) { return Amount(value, s_display); }
  // An amount with the currency sign, "R$ 1.234,50".
  static std::string Money(double value, NumberCulture culture) {
    return "R$ " + Amount(value, culture);
  }
  static std::string Money(double value) { return Money(value, s_display); }
  // A rate given as a fraction in percent, as the level list has it: 0.3 ->
  // "30%", 0.025 -> "2.5%" / "2,5%" (scaled on its decimal text, so 0.15 is
  // "15%", never "15.000001%").
  static std::string Percent(double fraction, NumberCulture culture) {
    return General(ScaleDecimal(static_cast<float>(fraction), 2), culture) + "%";
  }
  static std::string Percent(double fraction) { return Percent(fraction, s_display); }
  // The shortest text that reads back as the same 32-bit float: 5, 2.5, 0.1.
  static std::string General(float value, NumberCulture culture);
  static std::string General(float value) { return General(value, s_display); }
  // `value` times 10^powerOfTen, computed on its shortest decimal text rather
  // than in binary: ScaleDecimal(0.15f, 2) is 15 exactly, where 0.15f * 100 is
  // 15.000001. For a rate of the level list shown in percent.
  static float ScaleDecimal(float value, int powerOfTen);

 private:
  static inline NumberCulture s_display = NumberCulture::PtBR;
};

}  // namespace Engine
