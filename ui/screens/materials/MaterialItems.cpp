// Material items, the search filter, the detail line and the ratio a row shows.
#include "ui/screens/materials/MaterialItems.h"

#include <algorithm>
#include <cctype>

#include "engine/calculation/driver/CalculationResult.h"
#include "engine/project/catalogue/DefaultMaterials.h"
#include "engine/project/catalogue/MaterialCatalog.h"
#include "engine/records/MemberModel.h"
#include "engine/records/MemberStrengths.h"
#include "numeric/QuantityKindTags.h"
#include "services/core/NumberText.h"
#include "services/core/TextRecord.h"
#include "ui/screens/rows/MaterialGroupHeader.h"
#include "ui/screens/services/UnitContext.h"
#include "util/core/KeyedRegistry.h"
#include "util/core/TextRegistry.h"

namespace ui::screens {

namespace {

using engine::project::DefaultMaterials;

// Works on a copy, so the caller's text stays as it is; search words and item texts both pass
// through here, which is what lets their comparison ignore case.
std::string LowerCased(std::string_view text) {
  std::string lower(text);
  // The lambda takes unsigned char because std::tolower is undefined for negative values, and a
  // plain char can hold one for bytes above 127.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

// Returns a view into the caller's characters and allocates nothing, so the result must not
// outlive the text it was cut from. A text of blanks alone ends up empty.
std::string_view Trimmed(std::string_view text) {
  const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// Joins the present parts in the order given; {"A", none, "B"} with ", " gives "A, B". A part that
// is present but empty still counts and brings its separator, so callers pass none for what should
// vanish.
std::string JoinPresent(std::initializer_list<const std::optional<std::string>*> parts, std::string_view separator) {
  std::string joined;
  bool first = true;
  for (const auto* part : parts) {
    if (!*part) continue;
    // A flag instead of a test for an empty result: a first part that is present but empty would
    // otherwise lose the separator after it.
    if (!first) joined += separator;
    joined += **part;
    first = false;
  }
  return joined;
}

std::optional<numeric::Quantity> StrengthOf(const std::optional<engine::records::BandedStrength>& banded) {
  if (!banded) return std::nullopt;
  return banded->Strength;
}

}  // namespace

int MaterialCategory::Of(const std::optional<std::string>& sourceKind) {
  if (!sourceKind) return 2;
  if (*sourceKind == DefaultMaterials::kBuiltIn) return 0;
  if (*sourceKind == DefaultMaterials::kTimber || *sourceKind == DefaultMaterials::kAluminium) return 1;
  return 2;
}

std::optional<std::string> FormatMaterialQuantity(const std::optional<numeric::Quantity>& value, std::string_view tag,
                                                  const UnitContext& units) {
  if (!value) return std::nullopt;
  const services::TextRecord format(units.Text.value_or(std::string()), units.Code);
  return services::NumberText::FormatQuantity(*value, tag, &units.Preferences, format, /*separator=*/true,
                                              /*twoDigits=*/false, /*showUnit=*/true,
                                              /*useOwnDisplayUnit=*/false, /*raisedExponent=*/false);
}

std::optional<std::string> LocalizedMaterialText(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  return util::TextRegistry::Default().GetText(*text);
}

MaterialListItem MakeMaterialItem(const engine::codes::MaterialRecord& material) {
  MaterialListItem item;
  item.Material = material;
  std::optional<std::string> family = LocalizedMaterialText(material.TypeKey);
  // Both sides are the stored texts, not the localized family, so the outcome does not depend on
  // the user's language. Without a designation the family stays, because it may be all that names
  // the material.
  if (material.Category == material.TypeKey && material.Designation) family.reset();
  // ExtraText4 is taken as stored; only the fallback, Standard, is a key that goes through the
  // text registry.
  const std::optional<std::string> description =
      material.ExtraText4 ? material.ExtraText4 : LocalizedMaterialText(material.Standard);
  const std::optional<std::string>& suffix = material.ExtraText2 ? material.ExtraText2 : material.Grade;
  item.Title = JoinPresent({&family, &material.Designation, &description, &suffix}, MaterialGroupHeader::TitleSeparator());
  // The same text fills two fields with different uses: SourceKind decides the category and the
  // group, KindText is what the search words are matched against.
  item.SourceKind = material.Category;
  item.KindText = material.Category;
  item.GroupText = LocalizedMaterialText(material.ExtraText1);
  item.SubgroupText = LocalizedMaterialText(material.ExtraText3);
  // Only category 0 is asked for its family default, so the flag has three states: true, false,
  // and none for the other categories.
  item.CatalogFlag = MaterialCategory::Of(material.Category) == 0
                         ? engine::project::MaterialCatalog::IsFamilyDefault(material)
                         : std::nullopt;
  item.Standard = material.Region;
  // The stored texts are kept beside the localized ones because grouping compares them, while the
  // search reads the localized GroupText and SubgroupText.
  item.StoredGroup = material.ExtraText1;
  item.StoredSubgroup = material.ExtraText3;
  return item;
}

// One item for each record, in the same order.
std::vector<MaterialListItem> MakeMaterialItems(std::span<const engine::codes::MaterialRecord> materials) {
  std::vector<MaterialListItem> items;
  items.reserve(materials.size());
  for (const auto& material : materials) items.push_back(MakeMaterialItem(material));
  return items;
}

// "  Steel  S235 " becomes "steel  s235", is split at each blank into "steel", "" and "s235", and
// yields the two words "steel" and "s235".
std::vector<std::string> MaterialFilter::SearchWords(const std::optional<std::string>& text) {
  std::vector<std::string> words;
  if (!text) return words;
  // This string owns the characters that rest and part point into, so it has to live until the
  // loop ends; the words themselves are copies.
  const std::string lower = LowerCased(Trimmed(*text));
  const std::string_view separator = Separator();
  std::string_view rest = lower;
  while (true) {
    const std::size_t at = rest.find(separator);
    // When no separator is left, at is npos and substr takes the whole remainder, so the last word
    // needs no code of its own after the loop.
    const std::string_view part = Trimmed(rest.substr(0, at));
    if (!part.empty()) words.emplace_back(part);
    // Has to come before the prefix is removed: npos plus the separator's length of 1 wraps to 0,
    // nothing would be removed and the loop would never end.
    if (at == std::string_view::npos) break;
    rest.remove_prefix(at + separator.size());
  }
  return words;
}

// The words must already be lower-cased, as SearchWords returns them, since only the item's texts
// are lowered here.
bool MaterialFilter::Passes(const MaterialListItem& item, std::span<const std::string> words, int category) {
  if (MaterialCategory::Of(item.SourceKind) != category) return false;
  // An empty search passes the whole category and skips the copying and lowering of the texts.
  if (words.empty()) return true;
  // Title is a plain string; the optional copy gives it the same pointer type as the four other
  // texts in the loop below.
  const std::optional<std::string> title = item.Title;
  std::vector<std::string> texts;
  for (const auto* text : {&title, &item.KindText, &item.GroupText, &item.SubgroupText, &item.Standard}) {
    if (*text) texts.push_back(LowerCased(**text));
  }
  // Each word may be found in a different text, and any part of a text counts: "23 steel" passes
  // an item with "S235" in its title and "Steel" as its group.
  return std::all_of(words.begin(), words.end(), [&texts](const std::string& word) {
    return std::any_of(texts.begin(), texts.end(),
                       [&word](const std::string& text) { return text.find(word) != std::string::npos; });
  });
}

std::vector<std::size_t> MaterialFilter::Apply(std::span<const MaterialListItem> items, int category,
                                               const std::optional<std::string>& text) {
  // The text is split once for the whole run, not once for each item.
  const std::vector<std::string> words = SearchWords(text);
  std::vector<std::size_t> passing;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (Passes(items[i], words, category)) passing.push_back(i);
  }
  return passing;
}

std::optional<double> GoverningRatio(const engine::calculation::RunSummary& summary) {
  std::optional<double> governing;
  for (const auto& ratio : {summary.AxialRatio, summary.ShearRatio, summary.FlexureRatio, summary.DeflectionRatio,
                            summary.FirstDerivedRatio, summary.SecondThirdDerivedRatio}) {
    // The first present ratio is taken whatever its value, later ones only when larger: 0.4, none,
    // 0.9, 0.7 moves from 0.4 to 0.9 and stays there.
    if (ratio && (!governing || *ratio > *governing)) governing = ratio;
  }
  return governing;
}

std::string MaterialDetailText(const engine::records::MemberModel& model,
                               const engine::records::MemberStrengths& strengths, const UnitContext& units) {
  using numeric::QuantityKindTags;
  // An absent kind is tested first, so the dereferences after it are valid. It shares -1 with
  // unknown kinds, which line up with timber below and show the elastic modulus.
  const int kind = !model.MaterialKind                             ? -1
                   : *model.MaterialKind == DefaultMaterials::kBuiltIn  ? 1
                   : *model.MaterialKind == DefaultMaterials::kTimber   ? 2
                   : *model.MaterialKind == DefaultMaterials::kAluminium ? 3
                                                                          : -1;
  // Each kind fills only its own slots; the rest stay none and fall out of the join, whose order
  // fixes the order of the texts.
  std::optional<std::string> first;
  std::optional<std::string> strength1;
  std::optional<std::string> strength2;
  std::optional<std::string> yield;
  std::optional<std::string> range;
  if (kind == 2 || kind == -1) first = FormatMaterialQuantity(model.ElasticModulus, QuantityKindTags::SecondaryStress, units);
  if (kind == 3) {
    strength1 = FormatMaterialQuantity(model.MemberStrength1, QuantityKindTags::Stress, units);
    strength2 = FormatMaterialQuantity(model.MemberStrength2, QuantityKindTags::Stress, units);
  }
  if (kind == 1) {
    // The yield strength comes from the model, the pair after it from the calculated strengths, so
    // a value can appear twice: texts of 235, 235 and 360 read "235, 235/360".
    yield = FormatMaterialQuantity(model.YieldStrength, QuantityKindTags::Stress, units);
    const auto fy = FormatMaterialQuantity(StrengthOf(strengths.YieldStrength), QuantityKindTags::Stress, units);
    const auto fu = FormatMaterialQuantity(StrengthOf(strengths.TensileStrength), QuantityKindTags::Stress, units);
    // A pair that reads the same is shown once.
    const std::optional<std::string> second = fu && fu != fy ? fu : std::nullopt;
    // Without this test, a join of two absent texts would give a present but empty range, and the
    // line would end in a stray ", ".
    if (fy || second) range = JoinPresent({&fy, &second}, "/");
  }
  return JoinPresent({&first, &strength1, &strength2, &yield, &range}, ", ");
}

}  // namespace ui::screens
