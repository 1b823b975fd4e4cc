// One catalogue section as the rest of the system sees it: the row read by property code, with
// the section's kind name, its region codes and a few text attributes.
//
// A record with value equality over its five fields: the kind name by text, the others by
// identity of the shared object. It is built by the catalogue reader and never changed.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/codes/catalogue/PropertyCode.h"
#include "engine/codes/catalogue/PropertyRegistry.h"
#include "engine/codes/catalogue/PropertySetSummary.h"
#include "engine/records/Record.h"
#include "numeric/Quantity.h"

namespace engine::codes {

using AttributeMap = std::map<std::string, std::string, std::less<>>;

// Other parts of the system call some members by other names: GetCode6 = Name,
// GetCode7IfMatches = AlternativeName (given when it differs from Name), GetCode3 = SecondName,
// GetCode4Or5 = SecondAlternativeName, GetQuantity41Or42 = SecondMomentX, ListValues =
// ListQuantities, GetOwner = GetMaterialCategory; the "names array" is Regions.
struct PropertySet : engine::records::Record<PropertySet> {
  static constexpr std::string_view kRecordName = "PropertySet";

  // The attribute keys and the two texts ExtraEntries compares.
  static constexpr std::string_view kKindAttribute = "Kind";
  static constexpr std::string_view kMaterialAttribute = "Material";
  static constexpr std::string_view kExtraEntryAttribute = "ExtraEntry";
  static constexpr std::string_view kExtraEntryLength = "Length";  // gives code 69
  static constexpr std::string_view kExtraEntryText = "Text";      // gives code 70

  // The shape kind name, from code 10 of the row.
  std::string KindName;
  // The section's region codes (at least one as the catalogue builds it).
  std::shared_ptr<const std::vector<std::string>> Regions;
  // The row.
  std::shared_ptr<const PropertyRegistry> Properties;
  // Text attributes under fixed keys. The catalogue files the section's catalogue name under
  // kKindAttribute, so that a summary's key finds the section again.
  std::shared_ptr<const AttributeMap> Attributes;
  // Further entries (the search texts); empty as the catalogue makes it.
  std::shared_ptr<const std::vector<std::string>> Extra = std::make_shared<const std::vector<std::string>>();

  // ---- Values by code.

  // TryGetQuantity, or a failure raised through the strict guard when the row has no value.
  [[nodiscard]] numeric::Quantity GetQuantity(PropertyCode code) const;
  [[nodiscard]] std::optional<numeric::Quantity> TryGetQuantity(PropertyCode code) const;
  [[nodiscard]] std::optional<std::string> GetText(PropertyCode code) const;
  [[nodiscard]] std::optional<std::string> GetAttribute(std::string_view key) const;

  // ---- Names.

  [[nodiscard]] std::optional<std::string> Name() const { return GetText(PropertyCode::Name); }
  [[nodiscard]] std::optional<std::string> NameForKey() const { return Name(); }
  // Code 7 when it differs from code 6; else none.
  [[nodiscard]] std::optional<std::string> AlternativeName() const;
  [[nodiscard]] std::optional<std::string> SecondName() const { return GetText(PropertyCode::SecondName); }
  [[nodiscard]] std::optional<std::string> SecondNameForKey() const { return SecondName(); }
  // Code 4, or code 5 when code 4 has none, when it differs from code 3; else none.
  [[nodiscard]] std::optional<std::string> SecondAlternativeName() const;
  [[nodiscard]] std::optional<std::string> GetKind() const { return GetAttribute(kKindAttribute); }
  // The material attribute, or the steel family text when there is none.
  [[nodiscard]] std::string GetMaterialCategory() const;
  // Each region code's localized text (the code itself when none is registered), in order.
  [[nodiscard]] std::vector<std::string> RegionTexts() const;

  // ---- Dimensions and properties.

  // Code 41, else code 42 (required).
  [[nodiscard]] numeric::Quantity SecondMomentX() const;
  // Code 47, else code 42 (required).
  [[nodiscard]] numeric::Quantity SecondMomentY() const;
  [[nodiscard]] numeric::Quantity Area() const { return GetQuantity(PropertyCode::Area); }
  [[nodiscard]] numeric::Quantity Width() const { return GetQuantity(PropertyCode::Width); }
  [[nodiscard]] numeric::Quantity Height() const { return GetQuantity(PropertyCode::Height); }

  // Every key of the row's column index, in index order, with its quantity where it has one.
  [[nodiscard]] std::vector<std::pair<std::string, numeric::Quantity>> ListQuantities() const;
  // Code 69 when the extra-entry attribute is kExtraEntryLength, 70 when it is kExtraEntryText,
  // none otherwise.
  [[nodiscard]] std::optional<PropertyCode> ExtraEntries() const;

  // Owner = GetMaterialCategory, Source = Regions, Entry10 = code 10, Entry11 = code 11.
  [[nodiscard]] PropertySetSummary CreateSummary() const;

  // "<first region> <name (code 6, else 3)> (<first four characters of the kind attribute>)";
  // an absent part is left out with its separator.
  [[nodiscard]] std::string ToString() const;

  static constexpr auto Fields() {
    using engine::records::Field;
    return std::tuple{Field("KindName", &PropertySet::KindName), Field("Regions", &PropertySet::Regions),
                      Field("Properties", &PropertySet::Properties), Field("Attributes", &PropertySet::Attributes),
                      Field("Extra", &PropertySet::Extra)};
  }
};

}  // namespace engine::codes
