// Catalogue rows read by property code.
#include "engine/codes/catalogue/PropertyRegistry.h"

#include <charconv>
#include <cmath>
#include <stdexcept>
#include <system_error>

#include "util/base/TextTrim.h"

namespace engine::codes {

namespace {

// The three UTF-8 bytes of the dash; IsBlank compares them with the whole trimmed cell.
constexpr std::string_view kEnDash = "\xE2\x80\x93";  // U+2013
constexpr std::string_view kHyphen = "-";

// The whole text as a double through std::from_chars, which never reads the locale. A leading
// '+' is accepted as the invariant number style allows it; infinities and NaN are not numbers of
// a catalogue.
std::optional<double> ParsePlain(std::string_view text) {
  // std::from_chars refuses a leading '+', so it is dropped first. The look at the second
  // character keeps "+-5" from turning into a valid "-5".
  if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+') text.remove_prefix(1);
  double value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value, std::chars_format::general);
  // Requiring stop to reach the end refuses "12 mm", "1,5" and "1 3/4", where reading stops early.
  // "1e999" fails by its error code, while "inf" and "nan" parse and are caught by the finite
  // test.
  if (error != std::errc{} || stop != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

// A group too large for long long gives nothing instead of a wrapped value.
std::optional<long long> ParseDigits(std::string_view digits) {
  long long value = 0;
  const char* end = digits.data() + digits.size();
  const auto [stop, error] = std::from_chars(digits.data(), end, value);
  if (error != std::errc{} || stop != end) return std::nullopt;
  return value;
}

bool IsDecimalDigit(char c) { return c >= '0' && c <= '9'; }  // ASCII only, whatever the locale
bool IsBlankChar(char c) { return c == ' ' || c == '\t'; }

// The mixed-number pattern, [whole, spaces] numerator [spaces] '/' [spaces] denominator, over the
// trimmed text: "1 3/4", "13/16", "1  1/4". The digit groups are read with std::from_chars.
std::optional<double> ParseMixed(std::string_view text) {
  // The cursor shared by the three helpers below: digits and blanks move it past what they read,
  // while slash only looks.
  std::size_t at = 0;
  const auto digits = [&]() {
    const std::size_t from = at;
    while (at < text.size() && IsDecimalDigit(text[at])) ++at;
    return text.substr(from, at - from);
  };
  const auto blanks = [&]() {
    const std::size_t from = at;
    while (at < text.size() && IsBlankChar(text[at])) ++at;
    return at - from;
  };
  const auto slash = [&]() { return at < text.size() && text[at] == '/'; };

  std::string_view whole;
  // Taken as the numerator until the next character shows otherwise. A sign is not a digit, so
  // "-3/4" is refused here.
  std::string_view numerator = digits();
  if (numerator.empty()) return std::nullopt;
  const std::size_t gap = blanks();
  // No slash after the first group means it was the whole part: in "1 3/4" the 1 moves to whole
  // and 3 becomes the numerator. "13/16" skips this block.
  if (!slash()) {
    if (gap == 0) return std::nullopt;
    whole = numerator;
    numerator = digits();
    if (numerator.empty()) return std::nullopt;
    blanks();
    if (!slash()) return std::nullopt;
  }
  ++at;
  blanks();
  const std::string_view denominatorText = digits();
  // Anything left after the denominator refuses the text, as in "3/4 in" or "1/2.5".
  if (denominatorText.empty() || at != text.size()) return std::nullopt;

  long long wholeValue = 0;
  if (!whole.empty()) {
    const auto value = ParseDigits(whole);
    if (!value) return std::nullopt;
    wholeValue = *value;
  }
  const auto top = ParseDigits(numerator);
  const auto bottom = ParseDigits(denominatorText);
  // A zero denominator is refused before the division, which would otherwise give an infinity or
  // NaN.
  if (!top || !bottom || *bottom == 0) return std::nullopt;
  // Converting before dividing keeps the fraction: "1 3/4" gives 1 + 0.75 = 1.75, where integer
  // division would give 1.
  return static_cast<double>(wholeValue) + static_cast<double>(*top) / static_cast<double>(*bottom);
}

}  // namespace

void PropertyColumns::Add(std::string_view key, CatalogueColumn column, int cellIndex) {
  // Checked before anything is stored, so a refused call changes nothing. The upper end is checked
  // by CellAt, since the row's length is not known here.
  if (cellIndex < 0) {
    throw std::invalid_argument("a catalogue column's cell index must not be negative, not " +
                                std::to_string(cellIndex));
  }
  auto found = byKey_.find(key);
  if (found == byKey_.end()) {
    // keys_.size() is read before the new element is appended, so it is that element's index.
    // Swapping the two statements would make byKey_ point one past it.
    found = byKey_.emplace(std::string(key), keys_.size()).first;
    keys_.emplace_back(std::string(key), std::vector<Entry>{});
    if (const auto code = PropertyCodes::FromKey(key)) {
      byCode_[static_cast<std::size_t>(*code)] = static_cast<int>(found->second);
    }
  }
  // A repeated key adds to its existing list, so entries stay in the order of the Add calls, which
  // decides which column the look-ups take first.
  keys_[found->second].second.push_back(Entry{std::move(column), cellIndex});
}

const std::vector<PropertyColumns::Entry>* PropertyColumns::Find(std::string_view key) const {
  const auto found = byKey_.find(key);
  return found == byKey_.end() ? nullptr : &keys_[found->second].second;
}

const std::vector<PropertyColumns::Entry>* PropertyColumns::Find(PropertyCode code) const {
  const auto number = static_cast<std::int32_t>(code);
  if (number < 0 || number >= PropertyCodes::kCount) return nullptr;
  // A negative position marks a code under which no column was filed.
  const int at = byCode_[static_cast<std::size_t>(number)];
  return at < 0 ? nullptr : &keys_[static_cast<std::size_t>(at)].second;
}

// A null columns pointer is replaced by an empty set, so the look-ups can use columns_ without a
// test.
PropertyRegistry::PropertyRegistry(std::shared_ptr<const PropertyColumns> columns, std::vector<std::string> cells)
    : columns_(columns ? std::move(columns) : std::make_shared<const PropertyColumns>()), cells_(std::move(cells)) {}

const std::string& PropertyRegistry::CellAt(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= cells_.size()) {
    throw std::out_of_range("catalogue cell " + std::to_string(index) + " is outside the row of " +
                            std::to_string(cells_.size()) + " cells");
  }
  return cells_[static_cast<std::size_t>(index)];
}

// Takes the first cell that is not blank: with "–" and then "W18X50" under one key, the second is
// returned, untrimmed. An entry pointing outside the row throws through CellAt.
std::optional<std::string> PropertyRegistry::FirstText(const std::vector<PropertyColumns::Entry>* entries) const {
  if (entries == nullptr) return std::nullopt;
  for (const auto& entry : *entries) {
    const std::string& text = CellAt(entry.CellIndex);
    if (!IsBlank(text)) return text;
  }
  return std::nullopt;
}

std::optional<std::string> PropertyRegistry::TryGet(std::string_view key) const {
  return FirstText(columns_->Find(key));
}

std::optional<std::string> PropertyRegistry::Get(PropertyCode code) const { return FirstText(columns_->Find(code)); }

// Unlike FirstText, this reads the first column only; if its cell is blank, later columns under
// the same key are not tried.
std::optional<numeric::Quantity> PropertyRegistry::FirstColumnQuantity(
    const std::vector<PropertyColumns::Entry>* entries) const {
  if (entries == nullptr || entries->empty()) return std::nullopt;
  const auto& first = entries->front();
  return ReadColumnQuantity(first.Column, first.CellIndex);
}

std::optional<numeric::Quantity> PropertyRegistry::TryGetQuantity(PropertyCode code) const {
  return FirstColumnQuantity(columns_->Find(code));
}

std::optional<numeric::Quantity> PropertyRegistry::TryGetQuantity(std::string_view key) const {
  return FirstColumnQuantity(columns_->Find(key));
}

std::optional<numeric::Quantity> PropertyRegistry::ReadColumnQuantity(const CatalogueColumn& column, int index) const {
  // Tested before the cell is read, so a flagged column gives nothing whatever its cell holds.
  if (column.FlagA || column.FlagB) return std::nullopt;
  static const numeric::UnitKey kNoUnit;
  auto quantity = ReadCellQuantity(index, column.Unit ? *column.Unit : kNoUnit);
  // The scale is applied after parsing: a cell "12.5" with a Scale of 1000 gives 12500 in the
  // column's unit.
  if (quantity && column.Scale) return *quantity * *column.Scale;
  return quantity;
}

std::optional<numeric::Quantity> PropertyRegistry::ReadCellQuantity(int index, const numeric::UnitKey& unit) const {
  const std::string& text = CellAt(index);
  if (IsBlank(text)) return std::nullopt;
  const auto number = ParseNumber(text);
  // Text that is not a number gives an absent result, just as a blank cell does, so callers cannot
  // tell the two apart.
  if (!number) return std::nullopt;
  return numeric::Quantity(unit, *number);
}

std::optional<double> PropertyRegistry::ParseNumber(std::string_view text) {
  const std::string_view trimmed = util::TrimWhiteSpace(text);
  if (trimmed.empty()) return std::nullopt;
  // The plain form goes first; a fraction stops it at the space or slash and falls through to
  // ParseMixed.
  if (auto plain = ParsePlain(trimmed)) return plain;
  return ParseMixed(trimmed);
}

bool PropertyRegistry::IsBlank(std::optional<std::string_view> text) {
  if (!text) return true;
  const std::string_view trimmed = util::TrimWhiteSpace(*text);
  // A dash counts as blank only when it is the entire trimmed text, so "-5" is still a number.
  return trimmed.empty() || trimmed == kEnDash || trimmed == kHyphen;
}

std::string PropertyRegistry::ToString() const {
  return "PropertyRegistry { " + std::to_string(cells_.size()) + " cells }";
}

}  // namespace engine::codes
