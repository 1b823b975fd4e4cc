// The category of a load and what it fixes: its class (how the partial-factor code combines it),
// its kind (how the allowable-stress and strength-design codes combine it) and, for variable
// loads, its combination factors.
//
// A category is the integer code 0 to 21 a user enters for every load. The table behind these
// functions is fixed data; the factors follow EN 1990 Table A1.1 (action categories 2 to 8 are
// the imposed-load categories A to G, 9 roofs, 10 and 11 snow, 12 wind, 13 temperature).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine::codes {

struct CategorizedLoad;

// The code 0 to 21 of a load's category. Other numbers can occur (a parsed text is not range
// checked); they have no class, kind or factors.
using LoadCategory = std::int32_t;

enum class LoadClass : std::int32_t { Permanent = 0, Variable = 1, Accidental = 2, Seismic = 3 };

enum class LoadKind : std::int32_t {
  Dead = 0,
  Live = 1,
  RoofLive = 2,
  Temperature = 3,
  Snow = 4,
  Rain = 5,
  Wind = 6,
  WindAlternate = 7,
  Earthquake = 8,
  Accidental = 9,
};

// The row of the combination-factor table, 0 to 18; only rows 2 to 13 carry factors.
enum class ActionCategory : std::int32_t {};

[[nodiscard]] std::string_view ToText(LoadClass value);
[[nodiscard]] std::string_view ToText(LoadKind value);
// The row number as decimal text.
[[nodiscard]] std::string ToText(ActionCategory value);

// The combination (Psi0), frequent (Psi1) and quasi-permanent (Psi2) factors of a variable load.
struct CombinationFactors {
  double Psi0 = 0;
  double Psi1 = 0;
  double Psi2 = 0;

  // The factors of the category's row. std::out_of_range for a code outside 0 to 21;
  // std::invalid_argument, with the action category's text as its message, for the permanent,
  // accidental and seismic categories (0, 1, 17 to 21), whose rows carry none.
  [[nodiscard]] static CombinationFactors Of(LoadCategory category);

  friend bool operator==(const CombinationFactors&, const CombinationFactors&) = default;
};

class CombinationRules {
 public:
  // The category a load without one, or with an unreadable one, takes: a live load.
  static constexpr LoadCategory DefaultCategory = 2;

  // The table's class; absent for a code outside 0 to 21 (negative codes included).
  [[nodiscard]] static std::optional<LoadClass> ClassOf(LoadCategory category);
  // The table's kind; std::out_of_range for a code outside 0 to 21.
  [[nodiscard]] static LoadKind KindOf(LoadCategory category);
  // The table's row; std::out_of_range for a code outside 0 to 21.
  [[nodiscard]] static ActionCategory ActionCategoryOf(LoadCategory category);

  // The text read as a decimal integer (an optional sign, digits, nothing else); absent when it
  // is not one or does not fit 32 bits. The number is passed on without a range check.
  [[nodiscard]] static std::optional<LoadCategory> ParseCategory(std::string_view text);

  // The category a calculation gives a load whose category text is `text`: the parsed code when
  // it lies within 0 to 21; DefaultCategory (a live load) when the text is absent or does not
  // parse; DefaultCategory too for a code outside 0 to 21, which is reported through the
  // reporting guard (Guard::SoftAnalysis) so that the load is neither lost nor silently
  // reclassified. Every road that turns entered loads into categorized loads uses this rule.
  [[nodiscard]] static LoadCategory ResolveCategory(const std::optional<std::string>& text);
};

// Predicates over categorized loads.
using LoadPredicate = std::function<bool(const CategorizedLoad&)>;

class LoadClassFilter {
 public:
  // True when the load's category has a class and it is the given one.
  [[nodiscard]] static LoadPredicate Create(LoadClass loadClass);
};

class LoadKindFilter {
 public:
  // True when the load's category is of the given kind; std::out_of_range for a load whose
  // category lies outside 0 to 21.
  [[nodiscard]] static LoadPredicate Create(LoadKind kind);
};

}  // namespace engine::codes
