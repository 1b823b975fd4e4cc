// The stored form of a material, as the material library keeps it.
//
// Numbers are exact decimals with their unit given by its text (DecimalQuantity); the record's
// ShearModulus and IsHidden have no stored field (a converted stored material has no shear
// modulus and is never hidden). Each field bears the name of the MaterialRecord field it
// becomes. Texts, lists and the size-table text may be absent. Band lists are shared and compared
// by identity, like the record's.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/records/Record.h"
#include "numeric/DecimalQuantity.h"

namespace engine::codes {

// The stored form of a StrengthBand. Elsewhere called {Key, ThicknessLimit, Strength}.
struct StoredStrengthBand : engine::records::Record<StoredStrengthBand> {
  static constexpr std::string_view kRecordName = "StoredStrengthBand";

  std::int32_t ProductKind = 0;
  numeric::DecimalQuantity MaxThickness;
  numeric::DecimalQuantity Strength;

  static constexpr auto Fields() {
    using engine::records::Field;
    return std::tuple{Field("ProductKind", &StoredStrengthBand::ProductKind),
                      Field("MaxThickness", &StoredStrengthBand::MaxThickness),
                      Field("Strength", &StoredStrengthBand::Strength)};
  }
};

using StoredStrengthBandList = std::shared_ptr<const std::vector<StoredStrengthBand>>;

// The stored form of a StrengthRange.
struct StoredStrengthRange : engine::records::Record<StoredStrengthRange> {
  static constexpr std::string_view kRecordName = "StoredStrengthRange";

  numeric::DecimalQuantity Minimum;
  numeric::DecimalQuantity Maximum;

  static constexpr auto Fields() {
    using engine::records::Field;
    return std::tuple{Field("Minimum", &StoredStrengthRange::Minimum), Field("Maximum", &StoredStrengthRange::Maximum)};
  }
};

struct MaterialRecordData : engine::records::Record<MaterialRecordData> {
  static constexpr std::string_view kRecordName = "MaterialRecordData";

  std::optional<std::string> Name;
  std::optional<std::string> Region;
  std::optional<std::string> Designation;
  std::optional<std::string> Standard;
  std::optional<std::string> TypeKey;
  std::optional<std::string> ExtraText1;
  std::optional<std::string> ExtraText2;
  std::optional<std::string> Category;
  std::optional<std::string> ExtraText3;
  std::optional<std::string> ExtraText4;
  std::optional<std::string> Grade;
  numeric::DecimalQuantity ElasticModulus;
  std::optional<numeric::DecimalQuantity> ExtraQuantity1;
  numeric::DecimalQuantity UnitWeight;
  std::optional<numeric::DecimalQuantity> YieldStrength;
  StoredStrengthBandList YieldStrengthBands;
  std::optional<numeric::DecimalQuantity> ShearYieldStrength;
  std::optional<numeric::DecimalQuantity> TensileStrength;
  std::optional<StoredStrengthRange> TensileStrengthRange;
  StoredStrengthBandList TensileStrengthBands;
  std::optional<numeric::DecimalQuantity> CompressiveStrength;
  std::optional<numeric::DecimalQuantity> ShearStrength;
  std::optional<numeric::DecimalQuantity> ExtraQuantity2;
  std::optional<numeric::DecimalQuantity> ExtraQuantity3;
  std::optional<numeric::DecimalQuantity> ExtraQuantity4;
  std::optional<numeric::DecimalQuantity> ExtraQuantity5;
  // The size table as the delimited text it is stored in (rows of strengths by size); the
  // conversion into a material reads it.
  std::optional<std::string> ExtraItems;

  // The 27 field names in declaration order: the member names of the stored document.
  // clang-format off
  static constexpr std::array<std::string_view, 27> kFieldNames = {
      "Name", "Region", "Designation", "Standard", "TypeKey", "ExtraText1", "ExtraText2", "Category",
      "ExtraText3", "ExtraText4", "Grade", "ElasticModulus", "ExtraQuantity1", "UnitWeight", "YieldStrength",
      "YieldStrengthBands", "ShearYieldStrength", "TensileStrength", "TensileStrengthRange", "TensileStrengthBands",
      "CompressiveStrength", "ShearStrength", "ExtraQuantity2", "ExtraQuantity3", "ExtraQuantity4", "ExtraQuantity5",
      "ExtraItems"};
  // clang-format on

  [[nodiscard]] MaterialRecordData Clone() const { return *this; }

  static constexpr auto Fields() {
    using engine::records::Field;
    using D = MaterialRecordData;
    return std::tuple{Field("Name", &D::Name),
                      Field("Region", &D::Region),
                      Field("Designation", &D::Designation),
                      Field("Standard", &D::Standard),
                      Field("TypeKey", &D::TypeKey),
                      Field("ExtraText1", &D::ExtraText1),
                      Field("ExtraText2", &D::ExtraText2),
                      Field("Category", &D::Category),
                      Field("ExtraText3", &D::ExtraText3),
                      Field("ExtraText4", &D::ExtraText4),
                      Field("Grade", &D::Grade),
                      Field("ElasticModulus", &D::ElasticModulus),
                      Field("ExtraQuantity1", &D::ExtraQuantity1),
                      Field("UnitWeight", &D::UnitWeight),
                      Field("YieldStrength", &D::YieldStrength),
                      Field("YieldStrengthBands", &D::YieldStrengthBands),
                      Field("ShearYieldStrength", &D::ShearYieldStrength),
                      Field("TensileStrength", &D::TensileStrength),
                      Field("TensileStrengthRange", &D::TensileStrengthRange),
                      Field("TensileStrengthBands", &D::TensileStrengthBands),
                      Field("CompressiveStrength", &D::CompressiveStrength),
                      Field("ShearStrength", &D::ShearStrength),
                      Field("ExtraQuantity2", &D::ExtraQuantity2),
                      Field("ExtraQuantity3", &D::ExtraQuantity3),
                      Field("ExtraQuantity4", &D::ExtraQuantity4),
                      Field("ExtraQuantity5", &D::ExtraQuantity5),
                      Field("ExtraItems", &D::ExtraItems)};
  }
};

}  // namespace engine::codes
