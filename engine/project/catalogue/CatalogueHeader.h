// The header line of a catalogue resource: each cell names a column and may carry annotations in
// square brackets, "Name [unit] [scale] [aux]": a unit text the unit catalogue knows, a number
// that scales every value of the column, and the marker "aux" that makes the column auxiliary
// (flag C: not filed under its name).
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/codes/catalogue/CatalogueColumn.h"

namespace engine::project {

struct CatalogueHeader {
  static constexpr std::string_view kOpen = "[";
  static constexpr std::string_view kClose = "]";
  static constexpr std::string_view kMarker = "aux";

  // (name, annotations), each trimmed. std::invalid_argument naming the cell when the name holds
  // a closing bracket or an annotation is not closed.
  [[nodiscard]] static std::pair<std::string, std::vector<std::string>> SplitCell(std::string_view cell);
  // The column of one cell: the definition of its name gives kind and flags; each annotation is
  // a number, a unit or the marker. std::invalid_argument naming the annotation for one that is
  // none of them, and naming the column, the expected kind and the unit when the unit's kind
  // differs from the property's.
  [[nodiscard]] static codes::CatalogueColumn ParseCell(std::string_view cell);
  // Every cell parsed, in order. Non-auxiliary columns that share a display text (name and unit
  // symbol) are logged at level 2 with their count; that is no failure.
  [[nodiscard]] static std::vector<codes::CatalogueColumn> ParseAll(std::span<const std::string> cells);
  // The display text of a column: its name, and the unit's symbol when it has a unit.
  [[nodiscard]] static std::string DisplayText(const codes::CatalogueColumn& column);

  // A decimal number with optional sign, point and exponent, surrounded by optional white space;
  // nothing else.
  [[nodiscard]] static std::optional<double> TryNumber(std::string_view text);
  // A unit symbol or alternate text of the unit catalogue, or the symbol of the custom unit or the
  // length alias once they are registered (UnitDefinitions::RegisterExtras).
  [[nodiscard]] static std::optional<numeric::UnitKey> TryUnit(std::string_view text);
  // True for the marker text.
  [[nodiscard]] static std::optional<bool> TryMarker(std::string_view text);
};

}  // namespace engine::project
