#include "framework/Essentials/SpreadSheets/SpreadsheetParser.h"

#include <unordered_set>

namespace Essentials::SpreadSheets {

std::vector<std::string_view> SpreadsheetParser::SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) {
      // Text after the last line feed is a line; nothing after it is not.
      if (start < text.size() || lines.empty()) lines.push_back(text.substr(start));
      break;
    }
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    start = end + 1;
  }
  if (!lines.empty() && !lines.back().empty() && lines.back().back() == '\r')
    lines.back().remove_suffix(1);
  return lines;
}

std::vector<std::string_view> SpreadsheetParser::SplitCells(std::string_view line) {
  std::vector<std::string_view> cells;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = line.find(',', start);
    if (comma == std::string_view::npos) {
      cells.push_back(line.substr(start));
      return cells;
    }
    cells.push_back(line.substr(start, comma - start));
    start = comma + 1;
  }
}

bool SpreadsheetParser::CheckHeader(const std::vector<std::string_view>& columns) {
  std::unordered_set<std::string_view> seen;
  for (std::string_view name : columns) {
    if (!seen.insert(name).second) {
      Engine::Debug::LogError("CSV column <" + std::string(name) +
                              "> appears more than once in the header");
      return false;
    }
  }
  return true;
}

bool SpreadsheetParser::CheckRow(std::size_t cellCount, std::size_t columnCount,
                                 std::size_t lineNumber) {
  if (cellCount <= columnCount) return true;
  Engine::Debug::LogError("CSV line " + std::to_string(lineNumber) + " has " +
                          std::to_string(cellCount) + " cells but the header names only " +
                          std::to_string(columnCount) + " columns");
  return false;
}

}  // namespace Essentials::SpreadSheets
