// The report of one calculation as a tree of entries, written both as the text report and as
// result.json, so the two hold the same content in the same order.
//
// Every number is held as the text the report shows (4 significant digits in the display unit,
// ratios with 3 decimals) and as that same rounded number, so both files are deterministic and
// agree digit for digit; a quantity also carries its SI value.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace numeric {
class Quantity;
class UnitKey;
}  // namespace numeric

namespace app::cli {

// A shown value: a text, or a number with its unit.
struct ReportValue {
  // The text the report shows ("266.4 kip·ft", "0.703", "OK").
  std::string Text;
  // The number shown, in the display unit; absent for a plain text.
  std::optional<double> Number;
  // The display unit's symbol; absent for a ratio, a count or a text.
  std::optional<std::string> Unit;
  // The quantity in SI base units, to 6 significant digits.
  std::optional<double> SiValue;
  // The text result.json holds instead of Text, for a program ("Passes" where the report says
  // "OK").
  std::optional<std::string> Code;

  [[nodiscard]] static ReportValue OfText(std::string text);
  // The quantity in its own display unit.
  [[nodiscard]] static ReportValue OfQuantity(const numeric::Quantity& quantity);
  // A value in SI base units shown in the given unit.
  [[nodiscard]] static ReportValue OfSi(double siValue, const numeric::UnitKey& unit);
  // A ratio with 3 decimals.
  [[nodiscard]] static ReportValue OfRatio(double ratio);
  // A plain number with 4 significant digits (a factor, a count).
  [[nodiscard]] static ReportValue OfNumber(double value);
  // A decimal factor as entered or as the code's text ("0.90").
  [[nodiscard]] static ReportValue OfFactorText(std::string text);

  // A number shown in the unit, with the SI value it stands for.
  [[nodiscard]] static ReportValue Shown(double shown, const numeric::UnitKey& unit, double siValue);

  // v with 4 significant digits, invariant culture, trailing zeros dropped.
  [[nodiscard]] static std::string SignificantText(double value);
  // v with exactly 3 decimals, invariant culture.
  [[nodiscard]] static std::string RatioText(double value);
};

struct ReportEntry {
  // The member name in result.json (PascalCase); the index for an entry of a list.
  std::string Key;
  // The text label; empty for an entry shown by its value alone.
  std::string Label;
  std::optional<ReportValue> Value;
  // Where the value comes from: "given", "default", "catalogue", "computed", "assumed".
  std::optional<std::string> Source;
  // A note shown after the value ("no axial force", a reason, a warning).
  std::optional<std::string> Remark;
  // A program's key of the entry (a note's code): written to result.json only.
  std::optional<std::string> Code;
  // The member name of the value in result.json when the entry is an object ("Status" for a
  // check row).
  std::string ValueKey = "Value";
  std::vector<ReportEntry> Entries;
  // The entries are a list (a JSON array under "Items") rather than named members.
  bool IsList = false;
  // Written to result.json only (a number the text already shows inside another value).
  bool JsonOnly = false;
  // Written to the text only (a "none" that result.json says by leaving the member out).
  bool TextOnly = false;

  // Builders for the common shapes.
  [[nodiscard]] static ReportEntry Group(std::string key, std::string label);
  [[nodiscard]] static ReportEntry List(std::string key, std::string label);
  [[nodiscard]] static ReportEntry Item(std::string key, std::string label, ReportValue value,
                                        std::optional<std::string> source = std::nullopt);
  ReportEntry& Add(ReportEntry entry);
};

// The whole report: its sections in order (Inputs, Combinations, Checks, Reactions, Summary,
// Notes, Files) under a title.
struct ReportDocument {
  std::string Title;
  std::vector<ReportEntry> Sections;
  // The command's exit status for the verdict the report gives (member-calc's 0, 1 or 2).
  int ExitStatus = 0;

  // The text report: the title, then each section under its label, one entry a line, nested
  // entries indented by two spaces. Ends with a newline.
  [[nodiscard]] std::string Text() const;
  // result.json: one object with a member per section, indented by two spaces, ending with a
  // newline. Numbers are the shown (rounded) numbers. An entry with nothing but a plain value is
  // that value; any other entry is an object holding its value (under ValueKey, with "Unit" and
  // "SI" for a quantity), "Source", "Remark", "Code" and its entries as members (a list's under
  // "Items").
  [[nodiscard]] std::string Json() const;
};

}  // namespace app::cli
