// The typical engineering materials: moduli in GPa, unit weights in kgf/m³, strengths in MPa.
#include "engine/codes/materials/TypicalMaterials.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/codes/materials/MaterialFamily.h"
#include "engine/codes/materials/RegionCode.h"
#include "engine/codes/materials/TextKey.h"
#include "engine/codes/materials/detail/BuiltInGroups.h"
#include "engine/codes/materials/detail/CatalogueUnits.h"

namespace engine::codes {

namespace {

using detail::Gigapascal;
using detail::KilogramForcePerCubicMetre;
using detail::Megapascal;

using Strength = std::optional<double>;
// Makes the records of the typical materials from a constant table and appends them to a list the
// caller owns. A row holds plain numbers in GPa, kgf/m³ and MPa; Append turns them into quantities
// through the catalogue's unit functions and copies the texts into the record's own strings.
// Materials does not build anything from the table itself: it asks for the Typical part of the
// joined list. The order of the rows is the order of the records.
constexpr Strength kNone = std::nullopt;

// Carries absence through, so a strength that is not given stays an absent quantity and cannot be
// mistaken for 0 MPa; 414 becomes 414 MPa.
std::optional<numeric::Quantity> Mpa(Strength value) {
  if (!value) return std::nullopt;
  return Megapascal(*value);
}

// One line of the table, filled by position: the members must stay in the order of the columns in
// kRows. The five strengths share one type, so two of them entered in the wrong order would still
// compile.
struct Row {
  std::string_view Name;
  std::optional<std::string_view> Designation;  // present for the eight that carry the US region
  std::string_view Family;
  TextKey Type;
  double E;
  double UnitWeight;
  Strength Yield;
  Strength ShearYield;
  Strength Tensile;
  Strength Compressive;
  Strength Shear;
  bool Hidden;
};

// Made at the end of the list.
void Append(std::vector<MaterialRecord>& list, const Row& row) {
  // The reference holds only until the list grows again, so the record is filled completely before
  // the next one is added.
  MaterialRecord& r = list.emplace_back();
  r.Name = std::string(row.Name);
  r.IsHidden = row.Hidden;
  // The record keeps the key as text, such as "Bronze", not as the number 16.
  r.TypeKey = ToString(row.Type);
  r.Category = std::string(row.Family);
  // The designation decides the region too: a row without one leaves both fields as a new record
  // has them.
  if (row.Designation) {
    r.Region = std::string(RegionCode::Us);
    r.Designation = std::string(*row.Designation);
  }
  // Modulus and unit weight are plain numbers in the row, so unlike the strengths they are set for
  // every record.
  r.ElasticModulus = Gigapascal(row.E);
  r.UnitWeight = KilogramForcePerCubicMetre(row.UnitWeight);
  r.YieldStrength = Mpa(row.Yield);
  r.ShearYieldStrength = Mpa(row.ShearYield);
  r.TensileStrength = Mpa(row.Tensile);
  // Stays absent for the two concretes, whose rows give kNone in this column.
  r.CompressiveStrength = Mpa(row.Compressive);
  r.ShearStrength = Mpa(row.Shear);
}

}  // namespace

// Adds after whatever the list already holds and does not look for duplicates, so a second call on
// the same list would add the rows again. Hidden rows are appended like the others and only carry
// the flag.
void detail::AppendTypicalMaterials(std::vector<MaterialRecord>& list) {
  using F = MaterialFamily;
  using K = TextKey;
  // clang-format off
  static constexpr Row kRows[] = {
    // name                              designation   family          type                      E      weight  Fy    shear-y  Fu     comp   shear  hidden
    {"Aluminium alloy 2014-T6",          "2014-T6",    F::Aluminium,   K::AluminiumAlloy,        73.1,  2800,   414,  172,     469,   469,   290,   false},
    {"Aluminium alloy 6061-T6",          "6061-T6",    F::Aluminium,   K::AluminiumAlloy,        68.9,  2700,   255,  131,     290,   290,   186,   false},
    {"Grey cast iron ASTM 20",           "ASTM 20",    F::CastIron,    K::GreyCastIron,          67,    7200,   kNone, kNone,  179,   669,   kNone, false},
    {"Malleable cast iron ASTM A-197",   "ASTM A-197", F::CastIron,    K::MalleableCastIron,     172,   7300,   kNone, kNone,  276,   572,   kNone, false},
    {"Red brass C83400",                 "C83400",     F::CopperAlloy, K::RedBrass,              101,   8800,   70,   kNone,   241,   241,   kNone, false},
    {"Bronze C86100",                    "C86100",     F::CopperAlloy, K::Bronze,                103,   7950,   345,  kNone,   655,   655,   kNone, false},
    {"Magnesium alloy Am1004-T61",       "Am1004-T61", F::Magnesium,   K::MagnesiumAlloy,        44.7,  1830,   152,  kNone,   276,   276,   152,   false},
    {"Titanium alloy Ti-6Al-4V",         "Ti-6Al-4V",  F::Titanium,    K::TitaniumAlloy,         120,   4450,   924,  kNone,   1000,  1000,  kNone, false},
    // The concretes' 12 and 38 MPa are compressive strengths kept in the shear-yield field.
    {"Concrete, low strength",           std::nullopt, F::Concrete,    K::LowStrengthConcrete,   22.1,  2400,   kNone, 12,     kNone, kNone, kNone, false},
    {"Concrete, high strength",          std::nullopt, F::Concrete,    K::HighStrengthConcrete,  29,    2400,   kNone, 38,     kNone, kNone, kNone, false},
    {"Aramid-fibre plastic",             std::nullopt, F::Plastic,     K::AramidFibrePlastic,    131,   1450,   kNone, kNone,  717,   483,   20.3,  false},
    {"Plastic, 30 % glass fibre",        std::nullopt, F::Plastic,     K::GlassFibrePlastic,     72.4,  1450,   kNone, kNone,  90,    131,   kNone, false},
    {"Douglas fir",                      std::nullopt, F::Timber,      K::DouglasFir,            13.1,  530,    kNone, kNone,  kNone, 26,    6.2,   true},
    {"White spruce",                     std::nullopt, F::Timber,      K::WhiteSpruce,           9.65,  450,    kNone, kNone,  kNone, 36,    6.7,   true},
  };
  // clang-format on
  for (const Row& row : kRows) Append(list, row);
}

// Returns a view into the joined list, not a copy. The first call may therefore build the records
// of the other groups as well.
std::span<const MaterialRecord> TypicalMaterials::Materials() {
  return detail::BuiltInGroupList(detail::BuiltInGroup::Typical);
}

}  // namespace engine::codes
