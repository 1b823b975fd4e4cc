// The section property definitions: for every property code a catalogue row can carry, what kind
// of quantity it is, its display group, its name (per shape kind), its symbol (per design
// standard) and three behaviour flags; and the registry that finds a definition by a column name
// and builds the caption that result lists and catalogue screens show.
//
// The table is fixed data. The registry's shared instance is made on first use and never changes,
// so readers on any thread need no lock.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/codes/catalogue/PropertyCode.h"
#include "numeric/QuantityKind.h"
#include "numeric/UnitKey.h"

namespace geometry {
class ILabelContent;
class LabelLayout;
class FractionLayout;
}  // namespace geometry

namespace util {
class LocalizedText;
struct LanguageChoice;
}  // namespace util

namespace engine::project {

// The display group of a property.
enum class PropertyGroup : std::int32_t {
  Texts = 0,              // text values and the weight per length
  Dimensions = 1,         // outer dimensions and plate thicknesses
  FurtherDimensions = 2,  // fillet distances and other detailing lengths
  WholeSection = 3,       // values that belong to no axis
  AxisX = 4,
  AxisY = 5,
  MinorPrincipal = 6,
  MajorPrincipal = 7,
  Torsion = 8,  // torsion and warping
  Further = 9,  // ratios, distances, derived moduli
};

// The name key of a property: a default key text and overrides by shape kind name.
struct NameKeyMap {
  std::string Default;
  std::vector<std::pair<std::string, std::string>> Overrides;  // (shape kind name, key)

  // The override of the shape when there is one, else the default.
  [[nodiscard]] const std::string& KeyFor(std::string_view shapeKind) const;
};

// A symbol that replaces the default one for one standard key (a region code).
struct SymbolVariant {
  std::string StandardKey;
  std::shared_ptr<const geometry::ILabelContent> Symbol;
};

struct SectionPropertyDefinition {
  // Absent for the text-valued codes 0-12.
  std::optional<NameKeyMap> NameKeys;
  // A label (main text and subscript) or a fraction of two labels; empty for codes 0-12.
  std::shared_ptr<const geometry::ILabelContent> Symbol;
  // Tried in order; the first whose key equals the caller's standard key wins.
  std::vector<SymbolVariant> Variants;
  // Set for code 70 only.
  std::optional<numeric::UnitKey> FixedUnit;
  std::optional<codes::PropertyCode> Code;
  std::optional<numeric::QuantityKind> Kind;
  std::optional<PropertyGroup> Group;
  bool FlagA = false;  // the value is a text, not a quantity
  bool FlagB = false;
  bool FlagC = false;  // auxiliary column; a header's marker annotation overrides it

  // Flag A set and flags B and C clear: the value may be read as a plain text.
  [[nodiscard]] bool IsPlainText() const { return FlagA && !FlagB && !FlagC; }
};

// What a result list shows of one property.
struct PropertyCaption {
  std::int32_t Code = 0;
  std::shared_ptr<const geometry::ILabelContent> Symbol;  // empty for the text-valued codes
  std::string Name;
  std::optional<PropertyGroup> Group;
};

struct SectionPropertyDefinitions {
  // The 107 definitions in table order, every object new.
  [[nodiscard]] static std::vector<SectionPropertyDefinition> BuildTable();
  [[nodiscard]] static std::shared_ptr<geometry::LabelLayout> Label(std::string main, std::string subscript);
  [[nodiscard]] static std::shared_ptr<geometry::FractionLayout> Fraction(std::string numeratorMain,
                                                                          std::string numeratorSubscript,
                                                                          std::string denominatorMain,
                                                                          std::string denominatorSubscript);
  // The material family key of catalogue steel ("Steel") becomes the key of its localized name
  // ("StructuralSteel"); any other text is returned unchanged.
  [[nodiscard]] static std::string AliasText(std::string_view text);

  static constexpr std::string_view kAliasFrom = "Steel";
  static constexpr std::string_view kAliasTo = "StructuralSteel";
};

class SectionPropertyRegistry {
 public:
  SectionPropertyRegistry() = default;

  // The shared registry, filled from a new table on first use; never changed afterwards.
  [[nodiscard]] static const SectionPropertyRegistry& Instance();

  // Fills the registry with a newly built table.
  void Reload();
  // Stores each definition under its code, in order (a later one replaces an earlier one of the
  // same code). A definition without code is skipped.
  void Fill(std::vector<SectionPropertyDefinition> definitions);

  // The definition of the code whose member name the text is; nullptr for any other text and
  // for a code without definition.
  [[nodiscard]] const SectionPropertyDefinition* TryGet(std::string_view name) const;
  [[nodiscard]] const SectionPropertyDefinition* Find(codes::PropertyCode code) const;
  [[nodiscard]] std::size_t Count() const { return byCode_.size(); }

  // The localized-text entry of the map's key for the shape, from the application's text
  // registry (an empty entry when it has none).
  [[nodiscard]] static std::shared_ptr<const util::LocalizedText> NameFor(const NameKeyMap& keys,
                                                                          std::string_view shapeKind);

  // The caption of the property named by the text for the shape kind and standard key; absent
  // when the text names no defined code.
  [[nodiscard]] std::optional<PropertyCaption> Describe(std::string_view name, std::string_view shapeKind,
                                                        std::string_view standardKey,
                                                        const util::LanguageChoice& language) const;

 private:
  std::map<std::int32_t, SectionPropertyDefinition> byCode_;
};

}  // namespace engine::project
