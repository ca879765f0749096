#pragma once
// How one field of a record class reads from a CSV column: the column's name
// (empty: the field's own name) and whether the column must be present and
// non-empty in every row.

#include <string>
#include <utility>

namespace Essentials::SpreadSheets {

struct CSVColumnAttribute {
  std::string name;
  bool important = false;

  CSVColumnAttribute() = default;
  explicit CSVColumnAttribute(std::string name_) : name(std::move(name_)) {}
  // Without this a string literal would pick the bool constructor.
  explicit CSVColumnAttribute(const char* name_) : name(name_ ? name_ : "") {}
  explicit CSVColumnAttribute(bool important_) : important(important_) {}
  CSVColumnAttribute(std::string name_, bool important_)
      : name(std::move(name_)), important(important_) {}
};

}  // namespace Essentials::SpreadSheets
