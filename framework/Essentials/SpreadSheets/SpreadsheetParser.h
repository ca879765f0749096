#pragma once
// Reads CSV text into records of a class that declares its columns (CSVField).
//
// The first line names the columns; every later line is one record. Cells are
// separated by every comma: there is no quoting, and quote characters stay in the
// text. Lines end with a line feed, optionally after a carriage return; the empty
// line after a final line feed is not a row. Any failure is logged and makes the
// whole read return none: a header without rows, a column named twice, a row with
// more cells than there are columns, an important column missing or empty, a cell
// that does not convert to its field's type.

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Log/Debug.h"
#include "framework/Essentials/SpreadSheets/CSVField.h"

namespace Essentials::SpreadSheets {

class SpreadsheetParser {
 public:
  using Entries = std::unordered_map<std::string, std::string>;

  template <CSVRecord T>
  static std::optional<std::vector<T>> ReadSheet(std::string_view csvFile) {
    const std::vector<std::string_view> lines = SplitLines(csvFile);
    if (lines.size() < 2) {
      Engine::Debug::LogWarning("CSV text has no rows below its header line");
      return std::nullopt;
    }
    const std::vector<std::string_view> columns = SplitCells(lines[0]);
    if (!CheckHeader(columns)) return std::nullopt;

    std::vector<T> records;
    records.reserve(lines.size() - 1);
    Entries entries;
    for (std::size_t i = 1; i < lines.size(); ++i) {
      const std::vector<std::string_view> cells = SplitCells(lines[i]);
      if (!CheckRow(cells.size(), columns.size(), i + 1)) return std::nullopt;
      entries.clear();
      for (std::size_t j = 0; j < cells.size(); ++j)
        entries[std::string(columns[j])] = std::string(cells[j]);
      std::optional<T> record = EntriesToClass<T>(entries);
      if (!record) return std::nullopt;
      records.push_back(std::move(*record));
    }
    return records;
  }

  // One record from a map of column name to cell text, fields in table order.
  template <CSVRecord T>
  static std::optional<T> EntriesToClass(const Entries& entries) {
    T record{};
    std::string error;
    for (const CSVField<T>& field : T::CSVFields()) {
      const std::string& key = field.Key();
      auto it = entries.find(key);
      if (it == entries.end() || it->second.empty()) {
        if (!field.Important()) continue;
        Engine::Debug::LogError(
            "CSV Field <" + key +
            "> is marked as important and wasn't found in CSV or couldn't be parsed");
        return std::nullopt;
      }
      if (!field.Assign(record, it->second, error)) {
        Engine::Debug::LogError("CSV Field <" + key + "> couldn't be parsed: " + error);
        return std::nullopt;
      }
    }
    return record;
  }

  // The lines of the text; a carriage return before a line feed is dropped, and a
  // final line feed ends the last line rather than starting an empty one.
  static std::vector<std::string_view> SplitLines(std::string_view text);
  // The cells of a line, split at every comma.
  static std::vector<std::string_view> SplitCells(std::string_view line);

 private:
  static bool CheckHeader(const std::vector<std::string_view>& columns);
  static bool CheckRow(std::size_t cellCount, std::size_t columnCount, std::size_t lineNumber);
};

}  // namespace Essentials::SpreadSheets
