// Header cells of catalogue resources.
#include "engine/project/catalogue/CatalogueHeader.h"

#include <charconv>
#include <map>
#include <stdexcept>

#include "engine/project/catalogue/SearchTokens.h"
#include "engine/project/catalogue/SectionPropertyDefinitions.h"
#include "numeric/UnitDefinitions.h"
#include "numeric/UnitTables.h"
#include "services/core/Log.h"

namespace engine::project {

namespace {

// Strips spaces, tabs and carriage returns, the last of which a Windows line ending can leave on a
// cell. The result is a view into the caller's characters and must not outlive them.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\r')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

std::string KindText(numeric::QuantityKind kind) { return std::to_string(static_cast<int>(kind)); }

}  // namespace

// Cuts a cell at its first opening bracket: "h [mm] [2.5]" gives the name "h" and the annotations
// "mm" and "2.5", trimmed and in cell order. A cell without an opening bracket is all name.
std::pair<std::string, std::vector<std::string>> CatalogueHeader::SplitCell(std::string_view cell) {
  cell = Trim(cell);
  const auto open = cell.find(kOpen);
  if (open == std::string_view::npos) return {std::string(cell), {}};
  std::string name(Trim(cell.substr(0, open)));
  if (name.find(kClose) != std::string::npos) {
    throw std::invalid_argument("The catalogue header cell '" + std::string(cell) +
                                "' has a closing bracket in its name; a name is followed by [annotations]");
  }
  std::vector<std::string> annotations;
  std::string_view rest = Trim(cell.substr(open));
  // Each pass takes one annotation and moves past its closing bracket, so the remaining text
  // shrinks and the loop ends.
  while (rest.find(kOpen) != std::string_view::npos) {
    const auto o = rest.find(kOpen);
    const auto c = rest.find(kClose);
    // A closing bracket ahead of the opening one must fail here too: the length c - o -
    // kOpen.size() below is unsigned and would wrap around.
    if (c == std::string_view::npos || o >= c) {
      throw std::invalid_argument("The catalogue header cell '" + std::string(cell) +
                                  "' has an annotation that is not closed; expected [annotation]");
    }
    annotations.emplace_back(Trim(rest.substr(o + kOpen.size(), c - o - kOpen.size())));
    rest = Trim(rest.substr(c + kClose.size()));
  }
  return {std::move(name), std::move(annotations)};
}

codes::CatalogueColumn CatalogueHeader::ParseCell(std::string_view cell) {
  auto [name, annotations] = SplitCell(cell);
  const SectionPropertyDefinition* definition = SectionPropertyRegistry::Instance().TryGet(name);
  std::optional<numeric::QuantityKind> expected;
  if (definition != nullptr) expected = definition->Kind ? definition->Kind : std::optional<numeric::QuantityKind>{};
  // The definition's own kind comes first and the kind of its fixed unit is the fallback. If
  // neither gives one, or the name is unknown, expected stays empty and the unit check below is
  // skipped.
  if (definition != nullptr && !expected && definition->FixedUnit) expected = definition->FixedUnit->Kind();

  codes::CatalogueColumn column;
  column.Name = name;
  column.Kind = expected;
  std::optional<bool> marker;
  // Each annotation is tried as a number, then a unit, then the marker, and the first match
  // settles it. When two annotations are of the same sort, the later one wins.
  for (const std::string& annotation : annotations) {
    if (auto number = TryNumber(annotation)) {
      column.Number = *number;
      column.Scale = *number;
    } else if (auto unit = TryUnit(annotation)) {
      column.Unit = std::move(unit);
    } else if (auto flag = TryMarker(annotation)) {
      marker = flag;
    } else {
      throw std::invalid_argument("The catalogue header annotation '" + annotation + "' of column '" + name +
                                  "' is no number, known unit or '" + std::string(kMarker) + "'");
    }
  }
  // Kind() is optional, so a unit without a kind also counts as a mismatch and is reported as
  // "none".
  if (expected && column.Unit && column.Unit->Kind() != expected) {
    const auto unitKind = column.Unit->Kind();
    throw std::invalid_argument("The catalogue column '" + name + "' holds quantities of kind " + KindText(*expected) +
                                " but its unit '" + column.Unit->ToString() + "' is of kind " +
                                (unitKind ? KindText(*unitKind) : std::string("none")));
  }
  if (definition != nullptr) {
    column.FlagA = definition->FlagA;
    column.FlagB = definition->FlagB;
    column.FlagC = definition->FlagC;
  }
  // Must follow the copy from the definition, since a marker in the cell overrides the FlagC found
  // there. TryMarker yields true or nothing, so a cell can set the flag but not clear it.
  if (marker) column.FlagC = *marker;
  return column;
}

std::string CatalogueHeader::DisplayText(const codes::CatalogueColumn& column) {
  if (!column.Unit) return column.Name;
  return *SearchTokenizer::JoinWith(column.Name, column.Unit->ToString());
}

// Columns come back in cell order, one per cell, and a single bad cell fails the whole header.
// Repeated display texts are only logged.
std::vector<codes::CatalogueColumn> CatalogueHeader::ParseAll(std::span<const std::string> cells) {
  std::vector<codes::CatalogueColumn> columns;
  columns.reserve(cells.size());
  for (const std::string& cell : cells) columns.push_back(ParseCell(cell));
  std::map<std::string, int> counts;
  std::vector<std::string> order;
  for (const auto& column : columns) {
    // Flagged columns stay in the result but take no part in the duplicate count.
    if (column.FlagC) continue;
    auto text = DisplayText(column);
    // The count is raised before the text is moved away, and a previous count of 0 marks the first
    // sighting. The order list thus holds each text once, so messages follow the columns and not
    // the map's sorting.
    if (counts[text]++ == 0) order.push_back(std::move(text));
  }
  for (const std::string& text : order) {
    const int count = counts[text];
    if (count > 1) {
      services::Log::Level2("The catalogue header has " + std::to_string(count) + " columns named '" + text + "'");
    }
  }
  return columns;
}

std::optional<double> CatalogueHeader::TryNumber(std::string_view text) {
  text = Trim(text);
  if (text.empty()) return std::nullopt;
  // from_chars does not accept a leading plus, so one is removed by hand; a lone "+" or a second
  // plus is no number.
  if (text.front() == '+') text.remove_prefix(1);
  if (text.empty() || text.front() == '+') return std::nullopt;
  // from_chars accepts "inf", "nan" and hexadecimal only in forms we exclude here.
  for (char c : text) {
    const bool allowed = (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E';
    if (!allowed) return std::nullopt;
  }
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be consumed: "1.5e" stops before the "e" and is rejected, and so is
  // "1e999", which is out of range for a double.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<numeric::UnitKey> CatalogueHeader::TryUnit(std::string_view text) {
  text = Trim(text);
  // The unit tables are asked first, so a unit found there wins over an extra one with the same
  // symbol.
  if (auto unit = numeric::UnitTables::FindByText(text)) return unit;
  // The two units outside the families count once start-up has registered them.
  for (const auto& extra : {numeric::UnitDefinitions::CustomUnit(), numeric::UnitDefinitions::LengthAlias()}) {
    if (extra.Symbol == text && numeric::UnitTables::TryFind(extra.Key) != nullptr) return extra.Key;
  }
  return std::nullopt;
}

std::optional<bool> CatalogueHeader::TryMarker(std::string_view text) {
  // The match is exact apart from surrounding blanks, so a different letter case is not the
  // marker.
  if (Trim(text) == kMarker) return true;
  return std::nullopt;
}

}  // namespace engine::project
