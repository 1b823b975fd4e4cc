// The material list's items and what is derived from them: the three-way category of a source
// kind, the row titles, the search filter, the row's detail text and the ratio a row shows.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/codes/materials/MaterialRecord.h"

namespace numeric {
class Quantity;
}
namespace engine::calculation {
struct RunSummary;
}
namespace engine::records {
struct MemberModel;
struct MemberStrengths;
}  // namespace engine::records

namespace ui::screens {

struct UnitContext;

struct MaterialCategory {
  // 0 for the catalogue's built-in steel kind; 1 for its timber or aluminium kind; 2 for any
  // other text, none included (text equality).
  [[nodiscard]] static int Of(const std::optional<std::string>& sourceKind);
};

// One catalogue material as the list shows it.
struct MaterialListItem {
  engine::codes::MaterialRecord Material;
  std::string Title;
  std::optional<std::string> SourceKind;
  std::optional<std::string> KindText;
  std::optional<std::string> GroupText;
  std::optional<std::string> SubgroupText;
  // Absent for every material that is not of the built-in steel kind.
  std::optional<bool> CatalogFlag;
  // The group the item is listed under: standard, source kind, group and subgroup, as stored.
  std::optional<std::string> Standard;
  std::optional<std::string> StoredGroup;
  std::optional<std::string> StoredSubgroup;

  // The material's name: the key of its row.
  [[nodiscard]] const std::optional<std::string>& Key() const { return Material.Name; }
};

// The text registered under the text in the application's localized-text registry, in the user's
// language; the text itself when there is none; none stays none.
[[nodiscard]] std::optional<std::string> LocalizedMaterialText(const std::optional<std::string>& text);

// The quantity in the context's unit for the kind tag, with its unit symbol and the context's
// number format and digits; none for an absent quantity.
[[nodiscard]] std::optional<std::string> FormatMaterialQuantity(const std::optional<numeric::Quantity>& value,
                                                                std::string_view tag, const UnitContext& units);

// The material's item: the title is the family, localized (left out when it is the source kind
// itself and there is a designation), the designation, the description (else its key,
// localized), and the suffix (else the grade, so that two grades of one designation read
// apart), joined with the title separator; group and subgroup are localized. The record's
// texts: family TypeKey, group ExtraText1, suffix ExtraText2, source kind Category, subgroup
// ExtraText3, standard Region, description key Standard, description ExtraText4.
[[nodiscard]] MaterialListItem MakeMaterialItem(const engine::codes::MaterialRecord& material);
[[nodiscard]] std::vector<MaterialListItem> MakeMaterialItems(std::span<const engine::codes::MaterialRecord> materials);

class MaterialFilter {
 public:
  // The search words of a text: lower-cased, trimmed, split at the separator, each part trimmed,
  // the empty ones dropped. None for an absent text.
  [[nodiscard]] static std::vector<std::string> SearchWords(const std::optional<std::string>& text);
  // Whether every word occurs in one of the item's lower-cased title, kind text, group text,
  // subgroup text or standard, and the item's source kind is of the category.
  [[nodiscard]] static bool Passes(const MaterialListItem& item, std::span<const std::string> words, int category);
  // The positions of the items that pass, in order.
  [[nodiscard]] static std::vector<std::size_t> Apply(std::span<const MaterialListItem> items, int category,
                                                      const std::optional<std::string>& text);
  // The text between search words.
  [[nodiscard]] static std::string_view Separator() { return " "; }
};

// The ratio a row's stripe shows for a calculation: the largest of the summary's ratios, none
// when it has none (a model-only run).
[[nodiscard]] std::optional<double> GoverningRatio(const engine::calculation::RunSummary& summary);

// The detail line of a calculated row, by the model's material kind: steel shows its yield
// strength and the pair of the member's yield and tensile strengths (once when both read the
// same); aluminium its two member strengths; timber and any other kind the elastic modulus.
// Absent values drop out; the texts are joined with ", ".
[[nodiscard]] std::string MaterialDetailText(const engine::records::MemberModel& model,
                                             const engine::records::MemberStrengths& strengths,
                                             const UnitContext& units);

}  // namespace ui::screens
