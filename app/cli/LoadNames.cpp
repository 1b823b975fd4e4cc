/*
 * Puts loads and combinations into the report's words. The constructor lists the input loads once,
 * each with its key, category and number, and the naming methods look keys up in that list, so a
 * load has the same name wherever it appears. CategoryName chooses the words by design code, and
 * Of, Describe and LeftOut build on it. Categories from outside are brought into the table's range
 * before they index it.
 */
#include "app/cli/LoadNames.h"

#include <array>
#include <set>

#include "app/cli/ReportDocument.h"
#include "engine/calculation/driver/CalculationResult.h"
#include "engine/checks/strengths/DesignCode.h"
#include "engine/codes/combinations/LoadCategory.h"
#include "engine/records/CalculationRequest.h"

namespace app::cli {

namespace {

using engine::codes::CombinationRules;
using engine::codes::LoadCategory;
using engine::codes::LoadClass;
using engine::codes::LoadKind;

// What each load category code stands for (the category table's rows).
constexpr std::array<std::string_view, 22> kCategoryTexts = {
    "own weight",
    "permanent (dead)",
    "live",
    "imposed A: domestic, residential",
    "imposed B: offices",
    "imposed C: congregation",
    "imposed D: shopping",
    "imposed E: storage",
    "imposed F: traffic, vehicles up to 30 kN",
    "imposed G: traffic, 30 to 160 kN",
    "imposed H: roofs",
    "snow, sites above 1000 m",
    "snow, sites up to 1000 m",
    "wind",
    "wind, second case",
    "rain",
    "temperature",
    "accidental",
    "accidental, second case",
    "seismic",
    "seismic, second case",
    "seismic, third case",
};

// A category is the index of its row, so 21 is the last one in the table and 22 is outside; the
// rows must keep their order.
bool InTable(LoadCategory category) { return category >= 0 && category < static_cast<int>(kCategoryTexts.size()); }

bool IsPartialFactor(std::string_view code) { return code == engine::checks::DesignCodeKey::PartialFactor; }

// The kinds the allowable-stress and strength-design codes take into no combination.
bool LeftOutByKind(LoadCategory category) {
  const LoadKind kind = CombinationRules::KindOf(category);
  return kind == LoadKind::Temperature || kind == LoadKind::Earthquake || kind == LoadKind::Accidental;
}

}  // namespace

LoadNames::LoadNames(const engine::records::CalculationInputBlock& inputs, std::string_view designCode)
    : ownWeightKey_(inputs.DesignId), designCode_(designCode) {
  int number = 0;
  // The number counts only entries that are present and runs on across both lists: with two point
  // loads, the first distributed load is number 3. A load without an id gets an empty key.
  const auto add = [&](const std::optional<std::string>& id, const std::optional<std::string>& category) {
    loads_.push_back(Load{id.value_or(""), CategoryOfText(category), ++number});
  };
  if (inputs.PointLoads) {
    for (const auto& load : *inputs.PointLoads) {
      if (load) add(load->Id, load->Category);
    }
  }
  if (inputs.DistributedLoads) {
    for (const auto& load : *inputs.DistributedLoads) {
      if (load) add(load->Id, load->Category);
    }
  }
}

LoadCategory LoadNames::CategoryOfText(const std::optional<std::string>& text) {
  // A missing text, one that does not parse and a code outside the table such as "30" all end at
  // the default category.
  const std::optional<LoadCategory> parsed = text ? CombinationRules::ParseCategory(*text) : std::nullopt;
  return parsed && InTable(*parsed) ? *parsed : CombinationRules::DefaultCategory;
}

std::string LoadNames::CategoryText(LoadCategory category) {
  const LoadCategory shown = InTable(category) ? category : CombinationRules::DefaultCategory;
  return std::to_string(shown) + ": " + std::string(kCategoryTexts[static_cast<std::size_t>(shown)]);
}

std::string LoadNames::CategoryName(std::string_view designCode, LoadCategory category) {
  if (category == 0) return "own weight";
  // The range is settled before the lookups below, as the result of ClassOf is dereferenced
  // without a test.
  if (!InTable(category)) category = CombinationRules::DefaultCategory;
  const LoadKind kind = CombinationRules::KindOf(category);
  if (IsPartialFactor(designCode)) {
    // The partial-factor code's words: permanent, imposed, snow, wind, ... actions.
    switch (*CombinationRules::ClassOf(category)) {
      case LoadClass::Permanent: return "permanent load";
      case LoadClass::Accidental: return "accidental load";
      case LoadClass::Seismic: return "seismic load";
      // Variable loads are told apart by kind: live and roof live become "imposed load", while
      // snow, wind and the others leave this block and share the words of the second switch.
      case LoadClass::Variable: break;
    }
    if (kind == LoadKind::Live || kind == LoadKind::RoofLive) return "imposed load";
  }
  switch (kind) {
    case LoadKind::Dead: return "dead load";
    case LoadKind::Live: return "live load";
    case LoadKind::RoofLive: return "roof live load";
    case LoadKind::Temperature: return "temperature load";
    case LoadKind::Snow: return "snow load";
    case LoadKind::Rain: return "rain load";
    case LoadKind::Wind: return "wind load";
    case LoadKind::WindAlternate: return "second-case wind load";
    case LoadKind::Earthquake: return "seismic load";
    case LoadKind::Accidental: return "accidental load";
  }
  return "load";
}

// Own weight is tested first because it is not in the list. For a listed load the number comes
// from the list but the category from the combination's own load; if two loads share a key, the
// first one gives the number.
std::string LoadNames::Of(const engine::codes::CategorizedLoad& load) const {
  if (ownWeightKey_ && load.Key == *ownWeightKey_) return CategoryName(designCode_, 0);
  for (const Load& entry : loads_) {
    if (entry.Key == load.Key) return CategoryName(designCode_, load.Category) + " " + std::to_string(entry.Number);
  }
  return load.Key;
}

std::string LoadNames::Describe(const engine::codes::LoadCombination& combination) const {
  std::string out = combination.Label.ToString();
  if (combination.Parameter) out += " (" + ReportValue::SignificantText(*combination.Parameter) + ")";
  out += ":";
  if (!combination.Terms) return out;
  bool first = true;
  for (const engine::codes::PartialFactor& term : *combination.Terms) {
    out += first ? " " : " + ";
    first = false;
    out += Of(term.Load);
    // An override stands in place of both factors, so gamma and psi are not written beside it:
    // "dead load 1 × 1.2".
    if (term.Override) {
      out += " × " + ReportValue::SignificantText(*term.Override);
      continue;
    }
    if (term.Gamma) out += " γ=" + ReportValue::SignificantText(*term.Gamma);
    if (term.Psi) out += " ψ=" + ReportValue::SignificantText(*term.Psi);
  }
  return out;
}

std::vector<std::string> LoadNames::LeftOut(std::span<const engine::calculation::CombinationSetup> combinations) const {
  // The partial-factor code gets an empty answer at once, as the rule by kind applies only to the
  // other codes.
  if (combinations.empty() || IsPartialFactor(designCode_)) return {};
  std::set<std::string, std::less<>> combined;
  for (const auto& setup : combinations) {
    if (!setup.Combination.Terms) continue;
    for (const auto& term : *setup.Combination.Terms) combined.insert(term.Load.Key);
  }
  std::vector<std::string> names;
  for (const Load& load : loads_) {
    // Both conditions are needed: a temperature load with number 3 is named "temperature load 3"
    // only if its key is in none of the combinations. One combination holding it is enough to drop
    // it from the answer.
    if (LeftOutByKind(load.Category) && !combined.contains(load.Key)) {
      names.push_back(CategoryName(designCode_, load.Category) + " " + std::to_string(load.Number));
    }
  }
  return names;
}

bool LoadNames::HasSnowLoad() const {
  for (const Load& load : loads_) {
    if (CombinationRules::KindOf(load.Category) == LoadKind::Snow) return true;
  }
  return false;
}

}  // namespace app::cli
