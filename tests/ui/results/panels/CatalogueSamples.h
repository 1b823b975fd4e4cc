// What the material and shape panels' tests share: a catalogue section as a member summary names
// it, and its section properties taken from the catalogue row (the published values).
#pragma once

#include <string>

#include "engine/codes/catalogue/PropertySet.h"
#include "engine/records/MemberSummary.h"
#include "engine/records/SectionProperties.h"
#include "numeric/QuantityKindTags.h"
#include "numeric/UnitDefinitions.h"
#include "tests/ui/results/panels/PanelFixture.h"

namespace paneltest {

// The page units of the material rows: moduli in GPa (ksi), strengths in MPa (ksi), weights per
// volume in N/m³ (lbf/ft³).
inline numeric::UnitPreferences MaterialUnits(bool us) {
  using numeric::QuantityKindTags;
  auto units = us ? UsUnits() : MetricUnits();
  units.SetUnit(QuantityKindTags::SecondaryStress,
                (us ? UnitDefinitions::KipPerSquareInch() : UnitDefinitions::Gigapascal()).Key);
  units.SetUnit(QuantityKindTags::Stress, (us ? UnitDefinitions::KipPerSquareInch() : UnitDefinitions::Megapascal()).Key);
  units.SetUnit(QuantityKindTags::ForcePerVolume,
                (us ? UnitDefinitions::PoundForcePerCubicFoot() : UnitDefinitions::NewtonPerCubicMetre()).Key);
  return units;
}

// The material units with the section units: millimetres (inches) to the first to fourth power.
inline numeric::UnitPreferences SectionUnits(bool us) {
  using numeric::QuantityKindTags;
  auto units = MaterialUnits(us);
  units.SetUnit(QuantityKindTags::SectionLength, (us ? UnitDefinitions::Inch() : UnitDefinitions::Millimetre()).Key);
  units.SetUnit(QuantityKindTags::Area, (us ? UnitDefinitions::SquareInch() : UnitDefinitions::SquareMillimetre()).Key);
  units.SetUnit(QuantityKindTags::SectionModulus,
                (us ? UnitDefinitions::CubicInch() : UnitDefinitions::CubicMillimetre()).Key);
  units.SetUnit(QuantityKindTags::SecondMoment,
                (us ? UnitDefinitions::QuarticInch() : UnitDefinitions::QuarticMillimetre()).Key);
  return units;
}

// The summary that names the catalogue section: its kind, second moment and area as listed.
inline engine::records::MemberSummary CatalogueSummary(const engine::codes::PropertySet& section,
                                                       const std::string& name) {
  engine::records::MemberSummary summary;
  summary.ShapeKind = section.KindName;
  summary.SecondMoment = section.SecondMomentX();
  summary.Area = section.Area();
  engine::records::SectionChoice choice;
  choice.Reference1 = name;
  choice.Reference2 = name;
  summary.Section = choice;
  return summary;
}

// The second moments, moduli and radii of gyration of the catalogue row, in SI units.
inline engine::records::SectionProperties CatalogueProperties(const engine::codes::PropertySet& section) {
  using engine::codes::PropertyCode;
  engine::records::SectionProperties properties;
  properties.InertiaX = section.SecondMomentX().BaseValue();
  properties.InertiaY = section.SecondMomentY().BaseValue();
  properties.SectionModulusX = section.GetQuantity(PropertyCode::SectionModulusX).BaseValue();
  properties.SectionModulusY = section.GetQuantity(PropertyCode::SectionModulusY).BaseValue();
  properties.PlasticModulusX = section.GetQuantity(PropertyCode::PlasticModulusX).BaseValue();
  properties.PlasticModulusY = section.GetQuantity(PropertyCode::PlasticModulusY).BaseValue();
  properties.RadiusOfGyrationX = section.GetQuantity(PropertyCode::RadiusOfGyrationX).BaseValue();
  properties.RadiusOfGyrationY = section.GetQuantity(PropertyCode::RadiusOfGyrationY).BaseValue();
  return properties;
}

}  // namespace paneltest
