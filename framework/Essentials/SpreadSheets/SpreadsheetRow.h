#pragma once
// The cells of one spreadsheet row, as text.

#include <string>
#include <utility>
#include <vector>

namespace Essentials::SpreadSheets {

class SpreadsheetRow {
 public:
  const std::vector<std::string>& Columns() const { return m_columns; }
  void SetColumns(std::vector<std::string> columns) { m_columns = std::move(columns); }

 private:
  std::vector<std::string> m_columns;
};

}  // namespace Essentials::SpreadSheets
