#pragma once
// One entry of a record class's column table: a field (its name and member) and
// the column it reads from. C++ has no reflection, so a record class declares its
// columns in one static table:
//
//   struct EnemyRow {
//     std::string name;
//     int hitPoints = 10;
//     static const std::vector<CSVField<EnemyRow>>& CSVFields() {
//       static const std::vector<CSVField<EnemyRow>> fields{
//           {"name", &EnemyRow::name, CSVColumnAttribute(true)},
//           {"hitPoints", &EnemyRow::hitPoints, CSVColumnAttribute("HP")},
//       };
//       return fields;
//     }
//   };

#include <concepts>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/Essentials/SpreadSheets/CSVColumnAttribute.h"
#include "framework/Essentials/SpreadSheets/CellConversion.h"

namespace Essentials::SpreadSheets {

template <class T>
class CSVField {
 public:
  template <class M>
  CSVField(std::string fieldName, M T::*member, CSVColumnAttribute column = {})
      : m_fieldName(std::move(fieldName)), m_column(std::move(column)) {
    static_assert(CellConversion::IsSupported<M>,
                  "a CSV field must be std::string, bool, an integer, float or double");
    m_assign = [member](T& record, std::string_view text, std::string& error) {
      M value{};
      if (!CellConversion::Convert(text, value, error)) return false;
      record.*member = std::move(value);
      return true;
    };
  }

  const std::string& FieldName() const { return m_fieldName; }
  const CSVColumnAttribute& Column() const { return m_column; }
  bool Important() const { return m_column.important; }
  // The column name to look up: the attribute's, else the field's own.
  const std::string& Key() const { return m_column.name.empty() ? m_fieldName : m_column.name; }

  // Converts `text` and stores it in `record`; false with a reason when it cannot.
  bool Assign(T& record, std::string_view text, std::string& error) const {
    return m_assign(record, text, error);
  }

 private:
  std::string m_fieldName;
  CSVColumnAttribute m_column;
  std::function<bool(T&, std::string_view, std::string&)> m_assign;
};

// A record class the parser can fill: default-constructible, with a column table.
template <class T>
concept CSVRecord = std::default_initializable<T> && requires {
  { T::CSVFields() } -> std::convertible_to<const std::vector<CSVField<T>>&>;
};

}  // namespace Essentials::SpreadSheets
