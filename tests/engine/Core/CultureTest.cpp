#include <gtest/gtest.h>

#include <vector>

#include "engine/Core/Culture.h"

using Engine::Culture;
using Engine::NumberCulture;

TEST(CultureTest, FixedRoundsAMidpointAwayFromZeroAndEverythingElseToTheNearest) {
  struct Case {
    double value;
    int decimals;
    const char* text;
  };
  const std::vector<Case> cases = {
      {78.125, 2, "78.13"},  // exactly half way
      {78.135, 2, "78.14"},  // the double is just above 78.135
      {0.125, 2, "0.13"},
      {0.375, 2, "0.38"},
      {-78.125, 2, "-78.13"},
      {2.5, 0, "3"},
      {3.5, 0, "4"},
      {-2.5, 0, "-3"},
      {0.5, 0, "1"},
      {1.25, 1, "1.3"},
      {1.35, 1, "1.4"},
      // Not a midpoint: the float 2.675f is 2.67499995..., the double 1.005 is
      // 1.00499999...
      {2.675f, 2, "2.67"},
      {1.005, 2, "1.00"},
      {12.5, 2, "12.50"},
      {259.374246, 2, "259.37"},
      {-0.001, 2, "0.00"},
      {1e6 + 0.005, 2, "1000000.01"},
      {155.625f, 2, "155.63"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Culture::Fixed(c.value, c.decimals, NumberCulture::Invariant), c.text)
        << c.value << " with " << c.decimals;
  EXPECT_EQ(Culture::Fixed(78.125, 2, NumberCulture::PtBR), "78,13");
}

TEST(CultureTest, ScaleDecimalGivesTheRateOfTheListInPercent) {
  struct Case {
    float fraction;
    const char* percent;
  };
  const std::vector<Case> cases = {{0.15f, "15"},     {0.3f, "30"},  {0.05f, "5"},
                                   {0.1f, "10"},      {0.06f, "6"},  {0.08f, "8"},
                                   {0.2f, "20"},      {0.25f, "25"}, {0.125f, "12.5"},
                                   {0.0001f, "0.01"}, {1.5f, "150"}, {0, "0"}};
  for (const Case& c : cases)
    EXPECT_EQ(Culture::General(Culture::ScaleDecimal(c.fraction, 2), NumberCulture::Invariant),
              c.percent)
        << c.fraction;
  // Binary multiplication gives the noise the pupil must not see.
  EXPECT_NE(Culture::General(0.15f * 100.0f, NumberCulture::Invariant), "15");
  EXPECT_FLOAT_EQ(Culture::ScaleDecimal(15.0f, -2), 0.15f);
}

TEST(CultureTest, PercentOfARate) {
  struct Case {
    double fraction;
    const char* ptBR;
    const char* invariant;
  };
  const std::vector<Case> cases = {
      {0.1, "10%", "10%"},        {0.15, "15%", "15%"},      {0.05, "5%", "5%"},
      {0.025, "2,5%", "2.5%"},    {0.125, "12,5%", "12.5%"}, {1.5, "150%", "150%"},
      {0.0001, "0,01%", "0.01%"}, {0, "0%", "0%"},           {0.3f, "30%", "30%"},
      {-0.02, "-2%", "-2%"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Culture::Percent(c.fraction, NumberCulture::PtBR), c.ptBR) << c.fraction;
    EXPECT_EQ(Culture::Percent(c.fraction, NumberCulture::Invariant), c.invariant) << c.fraction;
  }
  const NumberCulture display = Culture::Display();
  Culture::SetDisplay(NumberCulture::PtBR);
  EXPECT_EQ(Culture::Percent(0.025), "2,5%");
  Culture::SetDisplay(display);
}

TEST(CultureTest, MoneyGroupsTheThousands) {
  struct Case {
    double value;
    const char* ptBR;
    const char* invariant;
  };
  const std::vector<Case> cases = {
      {0, "0,00", "0.00"},
      {999.995, "1.000,00", "1,000.00"},
      {1200, "1.200,00", "1,200.00"},
      {3484.41, "3.484,41", "3,484.41"},
      {123456789.5, "123.456.789,50", "123,456,789.50"},
      {-1234.5, "-1.234,50", "-1,234.50"},
      {-0.001, "0,00", "0.00"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Culture::Amount(c.value, NumberCulture::PtBR), c.ptBR) << c.value;
    EXPECT_EQ(Culture::Amount(c.value, NumberCulture::Invariant), c.invariant) << c.value;
  }
  EXPECT_EQ(Culture::Money(1200, NumberCulture::PtBR), "R$ 1.200,00");
}
