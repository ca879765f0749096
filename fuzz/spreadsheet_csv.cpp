// A spreadsheet exported as CSV, read into records with text, whole-number,
// decimal and yes/no columns (one of them required).

#include <string>
#include <vector>

#include "framework/Essentials/SpreadSheets/SpreadsheetParser.h"
#include "fuzz/FuzzSupport.h"

namespace {

using Essentials::SpreadSheets::CSVColumnAttribute;
using Essentials::SpreadSheets::CSVField;

struct Row {
  std::string name;
  int count = 0;
  float rate = 0;
  double amount = 0;
  bool done = false;

  static const std::vector<CSVField<Row>>& CSVFields() {
    static const std::vector<CSVField<Row>> fields{
        {"name", &Row::name, CSVColumnAttribute(true)},
        {"count", &Row::count},
        {"rate", &Row::rate, CSVColumnAttribute("Taxa")},
        {"amount", &Row::amount},
        {"done", &Row::done},
    };
    return fields;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Fuzz::Quiet();
  Essentials::SpreadSheets::SpreadsheetParser::ReadSheet<Row>(Fuzz::Text(data, size));
  return 0;
}
