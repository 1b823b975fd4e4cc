/*
 * Finds the sections of a family, keeps those from enabled catalogues and puts them in order, and
 * also colours and draws the utilisation strip. Sorting runs in three steps: a key is computed per
 * section, the keys are sorted as a list of positions, and the sections are then moved into that
 * order. Numeric property keys and designation texts share the same ordering code, which places
 * missing keys by group before it compares values.
 */
#include "ui/screens/catalogue/SectionQueries.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/codes/catalogue/PropertySet.h"
#include "geometry/drawing/IDrawingTarget.h"
#include "geometry/drawing/SolidBrush.h"
#include "ui/framework/theme/LayoutMetrics.h"
#include "ui/results/curves/UtilizationColor.h"
#include "ui/screens/catalogue/SectionBrowserSettings.h"
#include "ui/screens/catalogue/ShapeFamilyCatalog.h"
#include "ui/screens/services/DesignServices.h"

namespace ui::screens {

namespace {

// The place of a key among the others, before its value is compared: ascending lists sections
// without a key first, descending lists them last; a value that is not a number always follows
// the numbers.
enum class KeyGroup : std::uint8_t { First, Middle, Last };

// Key is compared only when Group is Middle; in the other groups it is a placeholder.
template <class Value>
struct GroupedKey {
  KeyGroup Group;
  Value Key;
};

// Absent keys change ends with the direction, so a descending list starts with real values.
KeyGroup GroupOfAbsent(bool descending) { return descending ? KeyGroup::Last : KeyGroup::First; }

// A strict weak order: groups first, then the value inside the middle group only, so that keys
// that tie keep their given order under the stable sort. Keys are compared as plain values: a
// tolerance would make near values equal without making equality transitive, which no sort
// allows.
template <class Value>
std::vector<std::size_t> StableOrder(const std::vector<GroupedKey<Value>>& keys, bool descending) {
  // Sorts positions rather than keys, so the caller can apply the result to a separate list of
  // sections.
  std::vector<std::size_t> order(keys.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    const auto& ka = keys[a];
    const auto& kb = keys[b];
    if (ka.Group != kb.Group) return ka.Group < kb.Group;
    if (ka.Group != KeyGroup::Middle) return false;
    // Descending swaps the operands instead of negating the result: a negated comparison would
    // call equal keys less than each other, which is not a valid order, while the swap leaves ties
    // in their given order.
    return descending ? kb.Key < ka.Key : ka.Key < kb.Key;
  });
  return order;
}

// The order must name each position exactly once, since each section is moved out of its old
// place; a repeated index would yield an emptied pointer the second time.
void Reorder(std::vector<SectionItem>& sections, const std::vector<std::size_t>& order) {
  std::vector<SectionItem> sorted;
  sorted.reserve(sections.size());
  for (const auto index : order) sorted.push_back(std::move(sections[index]));
  sections = std::move(sorted);
}

}  // namespace

double SectionQueries::MarkerWidth() {
  // Computed on the first call and kept for the life of the process.
  static const double width =
      framework::LayoutMetrics::Snap(framework::LayoutMetrics::Snap(44.0 / 3.0) * 0.5);
  return width;
}

std::vector<SectionItem> SectionQueries::ItemsOf(std::string_view family, const std::optional<std::string>& searchText,
                                                 const std::vector<std::string>& selection) {
  const auto enabled = EnabledCatalogues::Get(selection);
  auto found = DesignServices::FindSections(family, searchText ? std::string_view(*searchText) : std::string_view(),
                                            std::nullopt);
  std::vector<SectionItem> items;
  items.reserve(found.size());
  for (auto& item : found) {
    // A section without a region list cannot be matched to a catalogue, so it is dropped whatever
    // the selection.
    if (!item || !item->Regions) continue;
    // One enabled region is enough, so a section that belongs to several catalogues is listed
    // once, not once per catalogue.
    const bool listed = std::any_of(item->Regions->begin(), item->Regions->end(), [&](const std::string& region) {
      return std::find(enabled.begin(), enabled.end(), region) != enabled.end();
    });
    if (listed) items.push_back(std::move(item));
  }
  return items;
}

std::vector<SectionItem> SectionQueries::FilterAndSort(const SectionBrowserSettings& settings, std::string_view family,
                                                       bool metric, const std::vector<std::string>& selection) {
  auto sections = ItemsOf(family, settings.SearchText(), selection);
  Sort(sections, settings.SortKey(), metric, settings.Descending());
  return sections;
}

void SectionQueries::Sort(std::vector<SectionItem>& sections, std::optional<std::int32_t> code, bool metric,
                          bool descending) {
  // Each key is computed once, not once per comparison.
  if (code) {
    std::vector<std::optional<double>> keys;
    keys.reserve(sections.size());
    // A null section counts as one without a key; it is kept and placed with the absent keys.
    for (const auto& section : sections) keys.push_back(section ? PropertyKey(*section, *code) : std::nullopt);
    Reorder(sections, OrderOfKeys(keys, descending));
    return;
  }
  std::vector<GroupedKey<std::string>> keys;
  keys.reserve(sections.size());
  for (const auto& section : sections) {
    // Designations are compared as plain strings, character by character and not by the numbers in
    // them: ascending, "W10" comes before "W8" because '1' sorts before '8'.
    auto value = section ? DesignationKey(*section, metric) : std::nullopt;
    if (value) {
      keys.push_back({KeyGroup::Middle, std::move(*value)});
    } else {
      keys.push_back({GroupOfAbsent(descending), std::string()});
    }
  }
  Reorder(sections, StableOrder(keys, descending));
}

std::vector<std::size_t> SectionQueries::OrderOfKeys(std::span<const std::optional<double>> keys, bool descending) {
  std::vector<GroupedKey<double>> grouped;
  grouped.reserve(keys.size());
  for (const auto& key : keys) {
    // NaN needs a group of its own because it compares false with everything: among ordinary
    // numbers it would seem equal to all of them and break the sort's requirements.
    if (!key) {
      grouped.push_back({GroupOfAbsent(descending), 0.0});
    } else if (std::isnan(*key)) {
      // After the numbers in either direction (descending, together with the absent keys).
      grouped.push_back({KeyGroup::Last, 0.0});
    } else {
      grouped.push_back({KeyGroup::Middle, *key});
    }
  }
  // For the keys none, 5, NaN, 2 the ascending result is 0, 3, 1, 2. Descending it is 1, 3, 0, 2:
  // the absent key and NaN then share the last group and keep their given order.
  return StableOrder(grouped, descending);
}

std::optional<std::string> SectionQueries::DesignationKey(const engine::codes::PropertySet& section, bool metric) {
  // Each lambda tries the two names of one system; the metric flag below decides only which pair
  // is tried first, so a section named in just one system still gets a key.
  const auto metricFirst = [&]() -> std::optional<std::string> {
    if (auto name = section.SecondName()) return name;
    return section.SecondAlternativeName();
  };
  const auto usFirst = [&]() -> std::optional<std::string> {
    if (auto name = section.Name()) return name;
    return section.AlternativeName();
  };
  if (metric) {
    if (auto name = metricFirst()) return name;
    return usFirst();
  }
  if (auto name = usFirst()) return name;
  return metricFirst();
}

std::optional<double> SectionQueries::PropertyKey(const engine::codes::PropertySet& section, std::int32_t code) {
  const auto quantity = DesignServices::GetDerivedQuantity(section, static_cast<engine::codes::PropertyCode>(code));
  if (!quantity) return std::nullopt;
  // The base value does not depend on the user's display units, so changing those does not change
  // the order.
  return quantity->BaseValue();
}

std::optional<geometry::ColorRgba> SectionQueries::UtilisationColour(std::optional<double> ratio) {
  if (!ratio) return std::nullopt;
  return results::UtilizationColor::FromRatio(*ratio);
}

void SectionQueries::DrawUtilisationMarker(geometry::IDrawingTarget& target, double height,
                                           const SectionUtilisation& utilisation) {
  // A ratio is ignored while Computed is false, so the strip appears only after a provider has
  // answered.
  if (!utilisation.Computed) return;
  const auto colour = UtilisationColour(utilisation.Ratio);
  if (!colour) return;
  const geometry::SolidBrush brush(*colour);
  target.FillRectangle(&brush, 0.0, 1.0, MarkerWidth() - 1.0, height - 1.0);
}

}  // namespace ui::screens
