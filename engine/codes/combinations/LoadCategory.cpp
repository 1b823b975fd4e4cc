// The category table and the rules read from it.
#include "engine/codes/combinations/LoadCategory.h"

#include <array>
#include <charconv>
#include <stdexcept>

#include "engine/codes/combinations/LoadCombination.h"
#include "numeric/Culture.h"
#include "services/guard/Guard.h"

namespace engine::codes {
namespace {

struct CategoryRow {
  LoadKind Kind;
  std::int32_t Action;
};

constexpr LoadCategory kLastCategory = 21;

// Row c is category c. The class follows from the code (see ClassOf).
// clang-format off
constexpr std::array<CategoryRow, 22> kCategories{{
    {LoadKind::Dead, 0},            // 0 own weight
    {LoadKind::Dead, 1},            // 1 permanent
    {LoadKind::Live, 6},            // 2 live, the largest factors (storage)
    {LoadKind::Live, 2},            // 3 imposed A: domestic, residential
    {LoadKind::Live, 3},            // 4 imposed B: offices
    {LoadKind::Live, 4},            // 5 imposed C: congregation
    {LoadKind::Live, 5},            // 6 imposed D: shopping
    {LoadKind::Live, 6},            // 7 imposed E: storage
    {LoadKind::Live, 7},            // 8 imposed F: traffic, vehicles up to 30 kN
    {LoadKind::Live, 8},            // 9 imposed G: traffic, 30 to 160 kN
    {LoadKind::RoofLive, 9},        // 10 imposed H: roofs
    {LoadKind::Snow, 10},           // 11 snow, sites above 1000 m
    {LoadKind::Snow, 11},           // 12 snow, sites up to 1000 m
    {LoadKind::Wind, 12},           // 13 wind
    {LoadKind::WindAlternate, 12},  // 14 second wind case
    {LoadKind::Rain, 9},            // 15 rain, as roofs
    {LoadKind::Temperature, 13},    // 16 temperature
    {LoadKind::Accidental, 14},     // 17 accidental
    {LoadKind::Accidental, 15},     // 18 accidental
    {LoadKind::Earthquake, 16},     // 19 seismic
    {LoadKind::Earthquake, 17},     // 20 seismic
    {LoadKind::Earthquake, 18},     // 21 seismic
}};
// clang-format on

// Psi0, Psi1 and Psi2 of action categories 2 to 13, indexed by action category - 2.
constexpr std::int32_t kFirstFactorRow = 2;
constexpr std::int32_t kLastFactorRow = 13;
constexpr std::array<double, 12> kPsi0{0.7, 0.7, 0.7, 0.7, 1.0, 0.7, 0.7, 0.7, 0.7, 0.5, 0.6, 0.6};
constexpr std::array<double, 12> kPsi1{0.5, 0.5, 0.7, 0.7, 0.9, 0.7, 0.5, 0.0, 0.5, 0.2, 0.2, 0.5};
constexpr std::array<double, 12> kPsi2{0.3, 0.3, 0.6, 0.6, 0.8, 0.6, 0.3, 0.0, 0.2, 0.0, 0.0, 0.0};

bool InTable(LoadCategory category) { return category >= 0 && category <= kLastCategory; }

const CategoryRow& RowOf(LoadCategory category) {
  if (!InTable(category)) {
    throw std::out_of_range("the load category must lie within 0 to 21; found " +
                            numeric::Culture::Invariant().FormatInteger(category));
  }
  return kCategories[static_cast<std::size_t>(category)];
}

}  // namespace

std::string_view ToText(LoadClass value) {
  switch (value) {
    case LoadClass::Permanent:
      return "Permanent";
    case LoadClass::Variable:
      return "Variable";
    case LoadClass::Accidental:
      return "Accidental";
    case LoadClass::Seismic:
      return "Seismic";
  }
  return "?";
}

std::string_view ToText(LoadKind value) {
  switch (value) {
    case LoadKind::Dead:
      return "Dead";
    case LoadKind::Live:
      return "Live";
    case LoadKind::RoofLive:
      return "RoofLive";
    case LoadKind::Temperature:
      return "Temperature";
    case LoadKind::Snow:
      return "Snow";
    case LoadKind::Rain:
      return "Rain";
    case LoadKind::Wind:
      return "Wind";
    case LoadKind::WindAlternate:
      return "WindAlternate";
    case LoadKind::Earthquake:
      return "Earthquake";
    case LoadKind::Accidental:
      return "Accidental";
  }
  return "?";
}

std::string ToText(ActionCategory value) {
  return numeric::Culture::Invariant().FormatInteger(static_cast<std::int32_t>(value));
}

CombinationFactors CombinationFactors::Of(LoadCategory category) {
  const ActionCategory action = CombinationRules::ActionCategoryOf(category);
  const auto row = static_cast<std::int32_t>(action);
  if (row < kFirstFactorRow || row > kLastFactorRow) throw std::invalid_argument(ToText(action));
  const auto i = static_cast<std::size_t>(row - kFirstFactorRow);
  return {kPsi0[i], kPsi1[i], kPsi2[i]};
}

std::optional<LoadClass> CombinationRules::ClassOf(LoadCategory category) {
  if (category >= 19 && category <= 21) return LoadClass::Seismic;
  if (category == 0 || category == 1) return LoadClass::Permanent;
  if (category == 17 || category == 18) return LoadClass::Accidental;
  if (category >= 2 && category <= 16) return LoadClass::Variable;
  return std::nullopt;
}

LoadKind CombinationRules::KindOf(LoadCategory category) { return RowOf(category).Kind; }

ActionCategory CombinationRules::ActionCategoryOf(LoadCategory category) {
  return static_cast<ActionCategory>(RowOf(category).Action);
}

std::optional<LoadCategory> CombinationRules::ParseCategory(std::string_view text) {
  // from_chars takes no '+'; a leading one is accepted as an integer's sign.
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (!text.empty() && text.front() == '-') return std::nullopt;
  }
  LoadCategory value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || ptr != end) return std::nullopt;
  return value;
}

LoadCategory CombinationRules::ResolveCategory(const std::optional<std::string>& text) {
  if (!text) return DefaultCategory;
  const std::optional<LoadCategory> parsed = ParseCategory(*text);
  if (!parsed) return DefaultCategory;
  if (!InTable(*parsed)) {
    services::Guard::Fail(services::Guard::SoftAnalysis(),
                          "the load category " + numeric::Culture::Invariant().FormatInteger(*parsed) +
                              " lies outside 0 to 21; the load is taken as a live load (category 2)");
    return DefaultCategory;
  }
  return *parsed;
}

LoadPredicate LoadClassFilter::Create(LoadClass loadClass) {
  return [loadClass](const CategorizedLoad& load) {
    const std::optional<LoadClass> c = CombinationRules::ClassOf(load.Category);
    return c.has_value() && *c == loadClass;
  };
}

LoadPredicate LoadKindFilter::Create(LoadKind kind) {
  return [kind](const CategorizedLoad& load) { return CombinationRules::KindOf(load.Category) == kind; };
}

}  // namespace engine::codes
