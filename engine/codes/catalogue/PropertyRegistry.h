// One catalogue row read by property code: the row's cell texts and, for every key text, the
// columns that may hold that property.
//
// The column index (PropertyColumns) belongs to the table and is shared by all its rows; each
// key's columns are also filed under the key's property code when the key names one, so a look-up
// by code builds no text.
#pragma once

#include <array>
#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/codes/catalogue/CatalogueColumn.h"
#include "engine/codes/catalogue/PropertyCode.h"
#include "numeric/Quantity.h"

namespace engine::codes {

class PropertyColumns {
 public:
  // One column that may hold a key's property, with its position in the row.
  struct Entry {
    CatalogueColumn Column;
    int CellIndex = 0;
  };
  // A key with its columns in the order they were added.
  using KeyColumns = std::pair<std::string, std::vector<Entry>>;

  // Files the column under the key, after the key's columns added before. std::invalid_argument
  // for a negative cell index.
  void Add(std::string_view key, CatalogueColumn column, int cellIndex);

  // The key's columns in order; nullptr when the key has none.
  [[nodiscard]] const std::vector<Entry>* Find(std::string_view key) const;
  [[nodiscard]] const std::vector<Entry>* Find(PropertyCode code) const;
  // The keys in the order they were first added, each with its columns.
  [[nodiscard]] std::span<const KeyColumns> Keys() const { return keys_; }

 private:
  std::vector<KeyColumns> keys_;
  std::map<std::string, std::size_t, std::less<>> byKey_;  // index into keys_
  std::array<int, PropertyCodes::kCount> byCode_ = MakeNoCodes();

  static constexpr std::array<int, PropertyCodes::kCount> MakeNoCodes() {
    std::array<int, PropertyCodes::kCount> none{};
    none.fill(-1);
    return none;
  }
};

class PropertyRegistry {
 public:
  // A registry over the table's column index and one row's cells.
  PropertyRegistry(std::shared_ptr<const PropertyColumns> columns, std::vector<std::string> cells);

  [[nodiscard]] const PropertyColumns& Columns() const { return *columns_; }
  [[nodiscard]] const std::shared_ptr<const PropertyColumns>& SharedColumns() const { return columns_; }
  [[nodiscard]] const std::vector<std::string>& Cells() const { return cells_; }

  // The key's columns in order, each mapped to its cell text, blank cells dropped: the first
  // remaining text. Absent when the key has no columns or all its cells are blank.
  // std::out_of_range when a column's index lies outside the row.
  [[nodiscard]] std::optional<std::string> TryGet(std::string_view key) const;
  // TryGet under the code's key text.
  [[nodiscard]] std::optional<std::string> Get(PropertyCode code) const;

  // The quantity of the code's first listed column only (ReadColumnQuantity): a blank first
  // column gives none even when a later column holds a number. Absent when the code has no
  // columns.
  [[nodiscard]] std::optional<numeric::Quantity> TryGetQuantity(PropertyCode code) const;
  [[nodiscard]] std::optional<numeric::Quantity> TryGetQuantity(std::string_view key) const;
  // None when either flag of the column is set; else the cell's quantity in the column's unit,
  // multiplied by the column's scale when it has one (unit and display unit kept).
  [[nodiscard]] std::optional<numeric::Quantity> ReadColumnQuantity(const CatalogueColumn& column, int index) const;
  // The number in the cell as a quantity of the unit (no display unit); none for a blank cell
  // or a text that is no number. std::out_of_range for an index outside the row.
  [[nodiscard]] std::optional<numeric::Quantity> ReadCellQuantity(int index, const numeric::UnitKey& unit) const;

  // A catalogue number, read invariantly whatever the process's locale or culture: the whole
  // trimmed text as a finite floating-point number (sign, point, exponent), else a mixed number
  // of whole digits, one or more spaces and a fraction ("1 3/4", "1  1/4 "), or a fraction alone
  // ("13/16"). None for anything else, including a missing or zero denominator ("3/", "3/0").
  [[nodiscard]] static std::optional<double> ParseNumber(std::string_view text);
  // True for an absent, empty or white-space text and for the placeholders "–" (U+2013, which
  // the published US shape tables write for "no value") and "-".
  [[nodiscard]] static bool IsBlank(std::optional<std::string_view> text);

  // "PropertyRegistry { n cells }".
  [[nodiscard]] std::string ToString() const;

 private:
  std::optional<numeric::Quantity> FirstColumnQuantity(const std::vector<PropertyColumns::Entry>* entries) const;
  std::optional<std::string> FirstText(const std::vector<PropertyColumns::Entry>* entries) const;
  const std::string& CellAt(int index) const;

  std::shared_ptr<const PropertyColumns> columns_;
  std::vector<std::string> cells_;
};

}  // namespace engine::codes
