/*
 * Runs the CSV reader on literal sheets and compares the records, or the exact error text, with
 * what is expected. A record type lists in CSVFields() which column fills which member; ReadSheet
 * uses that list to build one record per line, and EntriesToClass builds a single record from name
 * and text pairs. A read gives either all its records or no value, and LogCapture holds the reason
 * for a failure. The CellConversion tests work one level lower, on single cells, where Convert
 * returns false and fills an error text.
 */
#include "framework/Essentials/SpreadSheets/SpreadsheetParser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/Support/LogCapture.h"

namespace {

using Essentials::SpreadSheets::CSVColumnAttribute;
using Essentials::SpreadSheets::CSVField;
using Essentials::SpreadSheets::SpreadsheetParser;
using FrameworkTests::LogCapture;

// Defaults other than zero and empty text let a test tell a skipped cell from a parsed one: after
// an empty HP cell, hitPoints is still 10.
struct EnemyRow {
  std::string name;
  int hitPoints = 10;
  float speed = 1.5f;
  bool boss = false;
  std::string note = "none";

  // The list is built on the first call and returned by reference from then on. A column name in
  // the attribute replaces the field name, so hitPoints is looked up as HP, while speed and note
  // go by their own names. Only name is important: its attribute sets the flag and gives no column
  // name.
  static const std::vector<CSVField<EnemyRow>>& CSVFields() {
    static const std::vector<CSVField<EnemyRow>> fields{
        {"name", &EnemyRow::name, CSVColumnAttribute(true)},
        {"hitPoints", &EnemyRow::hitPoints, CSVColumnAttribute("HP")},
        {"speed", &EnemyRow::speed},
        {"boss", &EnemyRow::boss, CSVColumnAttribute("Boss", false)},
        {"note", &EnemyRow::note},
    };
    return fields;
  }
};

// No field uses the column "more", and that is no error. It also makes room for the comma inside
// the quoted text: the Slime line splits into six cells, which would be one too many for a header
// of five columns.
TEST(SpreadsheetParserTest, ReadsEveryRowIntoARecord) {
  LogCapture log;
  const std::string csv =
      "name,HP,speed,Boss,note,more\n"
      "Slime,5,0.75,false,\"green, wet\"\n"
      "Dragon,-300,12,TRUE,  spaced  \n"
      "Bat,,,,";
  auto rows = SpreadsheetParser::ReadSheet<EnemyRow>(csv);
  // An assertion that ends the test, since reading through an empty optional is undefined
  // behaviour.
  ASSERT_TRUE(rows.has_value());
  ASSERT_EQ(rows->size(), 3u);
  const EnemyRow& slime = (*rows)[0];
  EXPECT_EQ(slime.name, "Slime");
  EXPECT_EQ(slime.hitPoints, 5);
  EXPECT_FLOAT_EQ(slime.speed, 0.75f);
  EXPECT_FALSE(slime.boss);
  // No quoting: the comma splits the quoted text and the quote stays.
  EXPECT_EQ(slime.note, "\"green");
  const EnemyRow& dragon = (*rows)[1];
  EXPECT_EQ(dragon.hitPoints, -300);
  EXPECT_FLOAT_EQ(dragon.speed, 12);
  EXPECT_TRUE(dragon.boss);
  EXPECT_EQ(dragon.note, "  spaced  ");  // text keeps its spaces
  // Empty unimportant cells keep the defaults.
  const EnemyRow& bat = (*rows)[2];
  EXPECT_EQ(bat.name, "Bat");
  EXPECT_EQ(bat.hitPoints, 10);
  EXPECT_FLOAT_EQ(bat.speed, 1.5f);
  EXPECT_FALSE(bat.boss);
  EXPECT_EQ(bat.note, "none");
  EXPECT_TRUE(log.Errors().empty());
}

// A sheet without data rows gives no value, so a caller who gets a list has at least one record.
// The line end after the header does not count as a blank row.
TEST(SpreadsheetParserTest, HeaderWithoutRowsIsNoneNotAnEmptyList) {
  for (const char* csv : {"name,HP", "name,HP\n", "name,HP\r\n", ""}) {
    SCOPED_TRACE(::testing::PrintToString(std::string(csv)));
    LogCapture log;
    EXPECT_FALSE(SpreadsheetParser::ReadSheet<EnemyRow>(csv).has_value());
  }
}

// The fault is in the second data row, yet the good Slime record before it is given up too, and
// the log holds a single error.
TEST(SpreadsheetParserTest, ImportantColumnEmptyInOneRowFailsTheWholeRead) {
  LogCapture log;
  auto rows = SpreadsheetParser::ReadSheet<EnemyRow>("name,HP\nSlime,5\n,7\nBat,2\n");
  EXPECT_FALSE(rows.has_value());
  EXPECT_EQ(log.Errors(), (std::vector<std::string>{"CSV Field <name> is marked as important and "
                                                    "wasn't found in CSV or couldn't be parsed"}));
}

TEST(SpreadsheetParserTest, ImportantColumnMissingFromTheHeaderFails) {
  // The fields are listed in another order than the sheet's columns, so they have to be matched by
  // name and not by position.
  struct Keyed {
    std::string id;
    int count = 0;
    static const std::vector<CSVField<Keyed>>& CSVFields() {
      static const std::vector<CSVField<Keyed>> fields{
          {"count", &Keyed::count},
          {"id", &Keyed::id, CSVColumnAttribute("Identity", true)},
      };
      return fields;
    }
  };
  LogCapture log;
  // The header says "id", which is the field's name, but the attribute renames the column to
  // "Identity", so the important column counts as missing.
  EXPECT_FALSE(SpreadsheetParser::ReadSheet<Keyed>("id,count\na,1\n").has_value());
  EXPECT_EQ(log.Errors(),
            (std::vector<std::string>{"CSV Field <Identity> is marked as important and wasn't "
                                      "found in CSV or couldn't be parsed"}));
  EXPECT_TRUE(SpreadsheetParser::ReadSheet<Keyed>("Identity,count\na,1\n").has_value());
}

TEST(SpreadsheetParserTest, MalformedSheetsFailWithAClearError) {
  struct Case {
    const char* csv;
    const char* error;
  };
  const std::vector<Case> cases = {
      {"name,HP\nSlime,five\n", "CSV Field <HP> couldn't be parsed: \"five\" is not an integer"},
      {"name,speed\nSlime,1,5\n", "CSV line 2 has 3 cells but the header names only 2 columns"},
      {"name,HP,name\nSlime,1,Bat\n", "CSV column <name> appears more than once in the header"},
      {"name,Boss\nSlime,yes\n",
       "CSV Field <Boss> couldn't be parsed: \"yes\" is not true or false"},
      {"name,HP\nSlime,99999999999\n",
       "CSV Field <HP> couldn't be parsed: \"99999999999\" is out of range"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.csv);
    LogCapture log;
    EXPECT_FALSE(SpreadsheetParser::ReadSheet<EnemyRow>(c.csv).has_value());
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{c.error}));
  }
}

// In the first sheet name is the last column, so a carriage return left on the cell would show up
// in the name comparison.
TEST(SpreadsheetParserTest, LineEndsAndBlankLines) {
  LogCapture log;
  // Carriage returns before line feeds are line ends, not text of the last cell.
  auto crlf = SpreadsheetParser::ReadSheet<EnemyRow>("HP,name\r\n5,Slime\r\n6,Bat\r\n");
  ASSERT_TRUE(crlf.has_value());
  ASSERT_EQ(crlf->size(), 2u);
  EXPECT_EQ((*crlf)[0].name, "Slime");
  EXPECT_EQ((*crlf)[1].name, "Bat");
  // A blank line inside the sheet is a row with one empty cell: here the important
  // name is empty, so the read fails.
  EXPECT_FALSE(SpreadsheetParser::ReadSheet<EnemyRow>("name,HP\nSlime,5\n\nBat,2").has_value());
  // Fewer cells than columns leave the rest at their defaults.
  auto shortRow = SpreadsheetParser::ReadSheet<EnemyRow>("name,HP,speed\nSlime\n");
  ASSERT_TRUE(shortRow.has_value());
  ASSERT_EQ(shortRow->size(), 1u);
  EXPECT_EQ((*shortRow)[0].hitPoints, 10);
}

TEST(SpreadsheetParserTest, EntriesToClassUsesTheColumnNameElseTheFieldName) {
  LogCapture log;
  // Both "HP" and "hitPoints" are given, and 3 wins over 999 because the column name replaces the
  // field name. The unknown key "unused" is ignored.
  auto record = SpreadsheetParser::EntriesToClass<EnemyRow>(
      {{"name", "Imp"}, {"HP", "3"}, {"hitPoints", "999"}, {"speed", "2.5"}, {"unused", "x"}});
  ASSERT_TRUE(record.has_value());
  EXPECT_EQ(record->name, "Imp");
  EXPECT_EQ(record->hitPoints, 3);
  EXPECT_FLOAT_EQ(record->speed, 2.5f);
  // Without the important name there is no record, just as with a whole sheet.
  EXPECT_FALSE(SpreadsheetParser::EntriesToClass<EnemyRow>({{"HP", "3"}}).has_value());
}

// C++ prefers turning a literal into bool over building a std::string from it, so with
// constructors for just those two types "Name" would set the flag and leave the name empty.
TEST(CSVColumnAttributeTest, ConstructorsFillWhatTheyAreGiven) {
  EXPECT_EQ(CSVColumnAttribute().name, "");
  EXPECT_FALSE(CSVColumnAttribute().important);
  // A literal is a name, not a true boolean.
  EXPECT_EQ(CSVColumnAttribute("Name").name, "Name");
  EXPECT_FALSE(CSVColumnAttribute("Name").important);
  EXPECT_EQ(CSVColumnAttribute(true).name, "");
  EXPECT_TRUE(CSVColumnAttribute(true).important);
  EXPECT_TRUE(CSVColumnAttribute("N", true).important);
}

TEST(CellConversionTest, Integers) {
  namespace C = Essentials::SpreadSheets::CellConversion;
  // The value counts only when ok is true; rows that must fail carry a 0 that is not compared.
  struct Case {
    const char* text;
    bool ok;
    long long value;
  };
  const std::vector<Case> ints = {
      {"42", true, 42},
      {" 42 ", true, 42},
      {"+7", true, 7},
      {"-0", true, 0},
      {"-2147483648", true, -2147483648LL},
      {"2147483647", true, 2147483647},
      {"2147483648", false, 0},
      {"1.5", false, 0},
      {"1e3", false, 0},
      {"", false, 0},
      {"-", false, 0},
      {"4 2", false, 0},
      {"0x10", false, 0},
      {"+-1", false, 0},
      {"5\r", true, 5},
  };
  for (const Case& c : ints) {
    SCOPED_TRACE(c.text);
    // No row expects -1, so a conversion that reports success without writing its result is
    // noticed.
    int value = -1;
    std::string error;
    EXPECT_EQ(C::Convert(c.text, value, error), c.ok);
    if (c.ok) {
      EXPECT_EQ(value, c.value);
    } else {
      EXPECT_FALSE(error.empty());
    }
  }
  // The type of the output argument sets the range: 40000 fits an int but not 16 bits, which end
  // at 32767.
  std::int16_t small = 0;
  std::string error;
  EXPECT_FALSE(C::Convert("40000", small, error));
  EXPECT_TRUE(C::Convert("-32768", small, error));
  EXPECT_EQ(small, -32768);
  unsigned u = 0;
  // A negative number is refused for an unsigned target and does not wrap round to 4294967295.
  EXPECT_FALSE(C::Convert("-1", u, error));
  EXPECT_TRUE(C::Convert("4294967295", u, error));
  EXPECT_EQ(u, 4294967295u);
  std::int64_t big = 0;
  // The lowest value has no positive counterpart in 64 bits, so code that reads the digits first
  // and negates afterwards would overflow here.
  EXPECT_TRUE(C::Convert("-9223372036854775808", big, error));
  EXPECT_EQ(big, INT64_MIN);
  EXPECT_FALSE(C::Convert("9223372036854775808", big, error));
}

TEST(CellConversionTest, FloatsAndBooleans) {
  namespace C = Essentials::SpreadSheets::CellConversion;
  struct Case {
    const char* text;
    bool ok;
    float value;
  };
  // Digits may be missing on one side of the point but not on both. 1e39 is beyond the largest
  // float, about 3.4e38, and fails instead of becoming infinity.
  const std::vector<Case> floats = {
      {"1.5", true, 1.5f}, {" -2.25 ", true, -2.25f}, {".5", true, 0.5f},  {"5.", true, 5.0f},
      {"1e3", true, 1000}, {"+2E-1", true, 0.2f},     {"7", true, 7},      {"1,5", false, 0},
      {"abc", false, 0},   {"1e39", false, 0},        {"", false, 0},      {".", false, 0},
      {"inf", false, 0},   {"--1", false, 0},         {"1.2.3", false, 0}, {"0x1p3", false, 0},
  };
  for (const Case& c : floats) {
    SCOPED_TRACE(c.text);
    float value = -1;
    std::string error;
    EXPECT_EQ(C::Convert(c.text, value, error), c.ok);
    if (c.ok) {
      EXPECT_FLOAT_EQ(value, c.value);
    }
  }
  float f = 0;
  std::string error;
  // Infinity is accepted as a full word, though the short "inf" above is refused.
  EXPECT_TRUE(C::Convert("-Infinity", f, error));
  EXPECT_TRUE(std::isinf(f) && f < 0);
  EXPECT_TRUE(C::Convert("NaN", f, error));
  EXPECT_TRUE(std::isnan(f));
  double d = 0;
  // The text that was too large for a float fits a double.
  EXPECT_TRUE(C::Convert("1e39", d, error));
  EXPECT_DOUBLE_EQ(d, 1e39);

  for (const char* yes : {"true", "TRUE", "True", " tRuE\r"}) {
    // The flag starts as the opposite of the expected result, here and in the next loop, so
    // success without a write can't pass.
    bool b = false;
    EXPECT_TRUE(C::Convert(yes, b, error)) << yes;
    EXPECT_TRUE(b) << yes;
  }
  for (const char* no : {"false", "FALSE", " False "}) {
    bool b = true;
    EXPECT_TRUE(C::Convert(no, b, error)) << no;
    EXPECT_FALSE(b) << no;
  }
  for (const char* bad : {"1", "0", "yes", "", "truee"}) {
    bool b = false;
    EXPECT_FALSE(C::Convert(bad, b, error)) << bad;
  }
}

}  // namespace
