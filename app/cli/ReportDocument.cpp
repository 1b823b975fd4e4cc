/*
 * Turns a tree of report entries into two outputs, an indented text and a JSON document, and
 * builds the values held in that tree. A computed number is first rounded into its shown text and
 * then parsed back from it, so both outputs carry the same digits. Text() walks the sections
 * through the recursive WriteText, while Json() walks them through AddMembers, ListJson and
 * EntryJson, which call one another down the tree. Both walks only read the tree, so they can run
 * in either order.
 */
#include "app/cli/ReportDocument.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>
#include <cmath>
#include <system_error>

#include "numeric/Culture.h"
#include "numeric/DecimalRounding.h"
#include "numeric/Quantity.h"
#include "numeric/UnitKey.h"
#include "services/core/NumberText.h"
#include "util/base/JsonText.h"

namespace app::cli {

namespace {

constexpr int kShownDigits = 4;
constexpr int kSiDigits = 6;
// The magnitudes shown without an exponent.
constexpr double kPlainFrom = 1e-4;
constexpr double kPlainBelow = 1e7;

// The number a shown text stands for (the text is invariant, so the standard reader fits).
double NumberOf(const std::string& text) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be a number: "0.90" gives 0.9, but trailing characters or an empty text
  // give NaN, which ValueJson then replaces with the text itself.
  if (error != std::errc() || end != text.data() + text.size()) return std::nan("");
  return value;
}

// Rounds by formatting and parsing back, so the result is the double nearest to the rounded
// decimal. Infinity and NaN pass through unchanged, and EntryJson later leaves "SI" out for them.
double Significant(double value, int digits) {
  if (!std::isfinite(value)) return value;
  return NumberOf(services::NumberText::FormatSignificant(digits, false, false, false, false, value));
}

// ---- text

void WriteText(const ReportEntry& entry, int depth, std::string& out) {
  // Returning here drops the entry's children from the text as well.
  if (entry.JsonOnly) return;
  out.append(static_cast<std::size_t>(depth) * 2, ' ');
  std::string line = entry.Label;
  if (entry.Value) {
    // A numbered or bulleted entry of a list is followed by its value directly.
    const bool marker = !line.empty() && (line.back() == '.' || line == "-");
    if (!line.empty()) line += marker ? " " : ": ";
    line += entry.Value->Text;
  }
  if (entry.Source) line += " [" + *entry.Source + "]";
  // An entry with neither label nor value shows its remark bare, without parentheses.
  if (entry.Remark) line += line.empty() ? *entry.Remark : " (" + *entry.Remark + ")";
  out += line;
  out += '\n';
  for (const auto& child : entry.Entries) WriteText(child, depth + 1, out);
}

// ---- JSON

util::JsonValue ValueJson(const ReportValue& value) {
  // The code wins over the number, and a number that is not finite falls back to the shown text.
  if (value.Code) return util::JsonValue(*value.Code);
  if (value.Number && std::isfinite(*value.Number)) return util::JsonValue(*value.Number);
  return util::JsonValue(value.Text);
}

// Declared ahead because ListJson and AddMembers call it, and it calls AddMembers in turn.
util::JsonValue EntryJson(const ReportEntry& entry);

// Array elements are placed by order alone; the children's keys are not written.
util::JsonValue ListJson(const ReportEntry& entry) {
  util::JsonValue list = util::JsonValue::array();
  for (const auto& child : entry.Entries) {
    if (!child.TextOnly) list.push_back(EntryJson(child));
  }
  return list;
}

// The object may already hold the entry's own members, such as "Unit" or "Source", so a child with
// one of those keys also counts as a duplicate and throws.
void AddMembers(const ReportEntry& entry, util::JsonValue& object) {
  if (entry.IsList) {
    object["Items"] = ListJson(entry);
    return;
  }
  for (const auto& child : entry.Entries) {
    if (child.TextOnly) continue;
    // Two members of one name would lose the first: a fault of the report's builder.
    if (object.contains(child.Key)) throw std::logic_error("result.json member \"" + child.Key + "\" given twice");
    object[child.Key] = EntryJson(child);
  }
}

util::JsonValue EntryJson(const ReportEntry& entry) {
  // A value's own Code does not stop the entry from being plain, since ValueJson writes it in
  // place of the text; the entry's Code needs a member of its own and so forces an object.
  const bool plain = entry.Value && !entry.Value->Unit && !entry.Value->SiValue && !entry.Source && !entry.Remark &&
                     !entry.Code;
  if (entry.Entries.empty() && plain) return ValueJson(*entry.Value);
  util::JsonValue object = util::JsonValue::object();
  if (entry.Value) {
    object[entry.ValueKey] = ValueJson(*entry.Value);
    if (entry.Value->Unit) object["Unit"] = *entry.Value->Unit;
    if (entry.Value->SiValue && std::isfinite(*entry.Value->SiValue)) object["SI"] = *entry.Value->SiValue;
  }
  if (entry.Source) object["Source"] = *entry.Source;
  if (entry.Remark) object["Remark"] = *entry.Remark;
  if (entry.Code) object["Code"] = *entry.Code;
  // An empty list without a value still gets "Items" with an empty array, while an empty group
  // stays an empty object.
  if (!entry.Entries.empty() || entry.IsList) AddMembers(entry, object);
  return object;
}

}  // namespace

std::string ReportValue::SignificantText(double value) {
  // Plain digits where they stay short (29000 ksi, 0.06432 in); the exponent form beyond.
  const double rounded = numeric::DecimalRounding::RoundToSignificant(kShownDigits, value);
  // The range is tested after rounding: 9999999 rounds to 10000000, reaches kPlainBelow and takes
  // the exponent form.
  const double magnitude = std::fabs(rounded);
  if (std::isfinite(rounded) && (magnitude == 0 || (magnitude >= kPlainFrom && magnitude < kPlainBelow))) {
    // Decimals left after the leading digits: 266.4 has exponent 2, so 4 - 1 - 2 = 1; 0.06432 has
    // exponent -2, giving 5; 29000 would give -1, held at 0. Zero is treated as 1, because its
    // logarithm is not finite.
    const int decimals = std::max(0, kShownDigits - 1 - static_cast<int>(std::floor(std::log10(magnitude == 0 ? 1 : magnitude))));
    const std::string format = decimals == 0 ? "0" : "0." + std::string(static_cast<std::size_t>(decimals), '#');
    const std::string text = numeric::Culture::Invariant().FormatNumber(rounded, format);
    // A negative zero must not show its sign.
    return text == "-0" ? "0" : text;
  }
  return services::NumberText::FormatSignificant(kShownDigits, false, false, false, false, value);
}

std::string ReportValue::RatioText(double value) { return numeric::Culture::Invariant().FormatNumber(value, "0.000"); }

ReportValue ReportValue::OfText(std::string text) {
  ReportValue value;
  value.Text = std::move(text);
  return value;
}

ReportValue ReportValue::OfQuantity(const numeric::Quantity& quantity) {
  return Shown(quantity.DisplayValue(), quantity.EffectiveDisplayUnit(), quantity.BaseValue());
}

ReportValue ReportValue::OfSi(double siValue, const numeric::UnitKey& unit) {
  return Shown(numeric::UnitKey::Convert(unit.BaseUnit(), unit, siValue), unit, siValue);
}

ReportValue ReportValue::Shown(double shown, const numeric::UnitKey& unit, double siValue) {
  std::string number = SignificantText(shown);
  const std::string symbol(unit.Text());
  ReportValue value;
  value.Text = symbol.empty() ? number : number + std::string(services::NumberText::kUnitSeparator) + symbol;
  value.Number = NumberOf(number);
  // Set even when the symbol is empty, so a quantity without a unit symbol is still written as an
  // object in JSON.
  value.Unit = symbol;
  value.SiValue = Significant(siValue, kSiDigits);
  return value;
}

ReportValue ReportValue::OfRatio(double ratio) {
  ReportValue value;
  value.Text = RatioText(ratio);
  value.Number = NumberOf(value.Text);
  return value;
}

ReportValue ReportValue::OfNumber(double value) {
  ReportValue shown;
  shown.Text = SignificantText(value);
  shown.Number = NumberOf(shown.Text);
  return shown;
}

ReportValue ReportValue::OfFactorText(std::string text) {
  ReportValue value;
  // Must be parsed before the text is moved away. The text keeps "0.90" as given, while JSON gets
  // the number 0.9.
  value.Number = NumberOf(text);
  value.Text = std::move(text);
  return value;
}

ReportEntry ReportEntry::Group(std::string key, std::string label) {
  ReportEntry entry;
  entry.Key = std::move(key);
  entry.Label = std::move(label);
  return entry;
}

ReportEntry ReportEntry::List(std::string key, std::string label) {
  ReportEntry entry = Group(std::move(key), std::move(label));
  entry.IsList = true;
  return entry;
}

ReportEntry ReportEntry::Item(std::string key, std::string label, ReportValue value, std::optional<std::string> source) {
  ReportEntry entry = Group(std::move(key), std::move(label));
  entry.Value = std::move(value);
  entry.Source = std::move(source);
  return entry;
}

// The returned reference lets the caller add children to the stored entry, but it is valid only
// until the next Add to the same parent, which may reallocate the vector.
ReportEntry& ReportEntry::Add(ReportEntry entry) {
  Entries.push_back(std::move(entry));
  return Entries.back();
}

std::string ReportDocument::Text() const {
  std::string out = Title + "\n";
  for (const auto& section : Sections) {
    out += '\n';
    out += section.Label;
    out += '\n';
    for (const auto& entry : section.Entries) WriteText(entry, 1, out);
  }
  return out;
}

std::string ReportDocument::Json() const {
  util::JsonValue document = util::JsonValue::object();
  for (const auto& section : Sections) {
    util::JsonValue members = util::JsonValue::object();
    // A list section becomes the array itself under its key, unlike a nested list, which is
    // wrapped in an object with "Items".
    if (section.IsList) {
      document[section.Key] = ListJson(section);
      continue;
    }
    AddMembers(section, members);
    document[section.Key] = std::move(members);
  }
  return util::JsonText::Serialize(document, util::JsonIndent::Indented) + "\n";
}

}  // namespace app::cli
