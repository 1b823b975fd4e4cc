// One material as the engineering core sees it: identifying texts, elastic constants, weight
// per volume and strengths.
//
// A strength is given in one of three forms: a single value, a list of values banded by
// thickness, or a minimum-to-maximum range. Quantities keep the unit they were made in (the
// built-in catalogue uses GPa, MPa, ksi, mm and kgf/m³); every consumer converts to SI with
// Quantity::BaseValue before it compares or computes. An absent value is absent, never zero.
//
// A record is made complete and never changed; a change is a modified copy (With). Band lists
// and the size table are shared immutable objects: copies share them and equality compares
// them by identity, so two records whose lists hold equal bands in distinct list objects are
// not equal.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/records/Record.h"
#include "numeric/Quantity.h"

namespace engine::codes {

// One thickness band of a strength: the strength for thicknesses up to and including
// MaxThickness, above the limit of the previous band of the same product kind.
struct StrengthBand : engine::records::Record<StrengthBand> {
  static constexpr std::string_view kRecordName = "StrengthBand";

  // 0: every product form; 1: sections only; 2: solid bars only (rectangles and round bars).
  std::int32_t ProductKind = 0;
  numeric::Quantity MaxThickness;  // length, inclusive upper limit
  numeric::Quantity BandStrength;  // stress

  [[nodiscard]] static StrengthBand Of(std::int32_t productKind, numeric::Quantity maxThickness,
                                       numeric::Quantity strength);

  static constexpr auto Fields() {
    using engine::records::Field;
    return std::tuple{Field("ProductKind", &StrengthBand::ProductKind),
                      Field("MaxThickness", &StrengthBand::MaxThickness),
                      Field("BandStrength", &StrengthBand::BandStrength)};
  }
};

// A band list: within one product kind ordered by increasing MaxThickness; a list may hold the
// bands of kind 1 first and then those of kind 2. Shared, never changed, compared by identity.
using StrengthBandList = std::shared_ptr<const std::vector<StrengthBand>>;

// A strength given as a minimum and a maximum, both in the same unit.
struct StrengthRange : engine::records::Record<StrengthRange> {
  static constexpr std::string_view kRecordName = "StrengthRange";

  numeric::Quantity Minimum;
  numeric::Quantity Maximum;

  [[nodiscard]] static StrengthRange Of(numeric::Quantity minimum, numeric::Quantity maximum);

  static constexpr auto Fields() {
    using engine::records::Field;
    return std::tuple{Field("Minimum", &StrengthRange::Minimum), Field("Maximum", &StrengthRange::Maximum)};
  }
};

// The size table a stored material may bring (strengths by the two dimensions of a member part).
// It is defined with the member strength values; here it is only carried.
class SizeTable;

// The ExtraItems of a record: the size table, shared with every copy and compared by identity
// (a handle rather than a bare pointer, so that the record's generated members need only the
// declaration above).
class SizeTableRef {
 public:
  SizeTableRef() = default;
  explicit SizeTableRef(std::shared_ptr<const SizeTable> table) : table_(std::move(table)) {}

  [[nodiscard]] const std::shared_ptr<const SizeTable>& Table() const { return table_; }
  [[nodiscard]] bool IsAbsent() const { return table_ == nullptr; }
  explicit operator bool() const { return table_ != nullptr; }

  friend bool operator==(const SizeTableRef& a, const SizeTableRef& b) { return a.table_ == b.table_; }
  [[nodiscard]] std::size_t GetHashCode() const;
  // "SizeTable" when present, empty text when absent.
  [[nodiscard]] std::string ToString() const;

 private:
  std::shared_ptr<const SizeTable> table_;
};

// Other parts of the system read some fields by other names: Key = Name; Caption and Family =
// TypeKey; SourceKind = Category; the "standard key" of the material catalogue = Region;
// Descriptor3 = Standard; SpeciesGroup = ExtraText2; UltimateShearStrength = ShearStrength;
// FurtherProperty1/2 = ExtraQuantity1/2; BendingStrengthPositive/Negative/MinorAxis =
// ExtraQuantity3/4/5; BendingSizeTable = ExtraItems.
struct MaterialRecord : engine::records::Record<MaterialRecord> {
  static constexpr std::string_view kRecordName = "MaterialRecord";

  // The name as listed, and the key the catalogue finds the material by (built-in names are
  // distinct).
  std::optional<std::string> Name;
  // Left out of the visible material list unless the catalogue shows everything.
  bool IsHidden = false;
  // The member name of the TextKey that names the material type.
  std::optional<std::string> TypeKey;
  std::optional<std::string> ExtraText1;  // carried from a stored material
  std::optional<std::string> ExtraText2;  // as ExtraText1
  // The material family (MaterialFamily).
  std::optional<std::string> Category;
  std::optional<std::string> ExtraText3;  // as ExtraText1
  // The region code of the material's catalogue group (RegionCode).
  std::optional<std::string> Region;
  // The grade or alloy; for US grades the ASTM number (A36, A992, ...).
  std::optional<std::string> Designation;
  // The number of the standard; only the Japanese grades set it.
  std::optional<std::string> Standard;
  std::optional<std::string> ExtraText4;  // as ExtraText1
  // The grade within the designation; only US grades set it.
  std::optional<std::string> Grade;
  numeric::Quantity ElasticModulus;                 // E, always present
  std::optional<numeric::Quantity> ShearModulus;    // G
  std::optional<numeric::Quantity> ExtraQuantity1;  // carried from a stored material
  numeric::Quantity UnitWeight;                     // weight per volume, always present
  std::optional<numeric::Quantity> YieldStrength;   // Fy as one value
  StrengthBandList YieldStrengthBands;              // Fy by thickness
  std::optional<numeric::Quantity> ShearYieldStrength;
  std::optional<numeric::Quantity> TensileStrength;      // Fu as one value
  std::optional<StrengthRange> TensileStrengthRange;     // Fu as a range
  StrengthBandList TensileStrengthBands;                 // minimum Fu by thickness
  std::optional<numeric::Quantity> CompressiveStrength;  // ultimate strength in compression
  std::optional<numeric::Quantity> ShearStrength;        // ultimate strength in shear
  std::optional<numeric::Quantity> ExtraQuantity2;       // as ExtraQuantity1
  std::optional<numeric::Quantity> ExtraQuantity3;
  std::optional<numeric::Quantity> ExtraQuantity4;
  std::optional<numeric::Quantity> ExtraQuantity5;
  SizeTableRef ExtraItems;

  // A copy with every field; band lists and the size table are shared with this record.
  [[nodiscard]] MaterialRecord Clone() const { return *this; }

  static constexpr auto Fields() {
    using engine::records::Field;
    using R = MaterialRecord;
    return std::tuple{Field("Name", &R::Name),
                      Field("IsHidden", &R::IsHidden),
                      Field("TypeKey", &R::TypeKey),
                      Field("ExtraText1", &R::ExtraText1),
                      Field("ExtraText2", &R::ExtraText2),
                      Field("Category", &R::Category),
                      Field("ExtraText3", &R::ExtraText3),
                      Field("Region", &R::Region),
                      Field("Designation", &R::Designation),
                      Field("Standard", &R::Standard),
                      Field("ExtraText4", &R::ExtraText4),
                      Field("Grade", &R::Grade),
                      Field("ElasticModulus", &R::ElasticModulus),
                      Field("ShearModulus", &R::ShearModulus),
                      Field("ExtraQuantity1", &R::ExtraQuantity1),
                      Field("UnitWeight", &R::UnitWeight),
                      Field("YieldStrength", &R::YieldStrength),
                      Field("YieldStrengthBands", &R::YieldStrengthBands),
                      Field("ShearYieldStrength", &R::ShearYieldStrength),
                      Field("TensileStrength", &R::TensileStrength),
                      Field("TensileStrengthRange", &R::TensileStrengthRange),
                      Field("TensileStrengthBands", &R::TensileStrengthBands),
                      Field("CompressiveStrength", &R::CompressiveStrength),
                      Field("ShearStrength", &R::ShearStrength),
                      Field("ExtraQuantity2", &R::ExtraQuantity2),
                      Field("ExtraQuantity3", &R::ExtraQuantity3),
                      Field("ExtraQuantity4", &R::ExtraQuantity4),
                      Field("ExtraQuantity5", &R::ExtraQuantity5),
                      Field("ExtraItems", &R::ExtraItems)};
  }
};

}  // namespace engine::codes
