/*
 * Turns a catalogue section, a rotation and a length into allowable strengths by dividing nominal
 * strengths by safety factors. PrepareSection comes first: it settles the material, derives the
 * member's strengths and model from it, and builds the SI section properties that the later steps
 * read. Compute then hands that one set of properties to the methods for load, moment, shear,
 * tension and compression, none of which needs another's result. A nominal strength that does not
 * apply travels through as an absent value, not as zero.
 */
#include "engine/analysis/summary/StrengthSummary.h"

#include <algorithm>
#include <string>

#include "engine/analysis/sections/SectionPropertiesBuilder.h"
#include "engine/analysis/strengths/MemberModels.h"
#include "engine/analysis/strengths/MemberValue.h"
#include "engine/checks/runners/CheckRunners.h"
#include "engine/checks/runners/FlexureShearChecks.h"
#include "engine/checks/strengths/CompressionStrength.h"
#include "engine/checks/strengths/FlexuralStrength.h"
#include "engine/checks/strengths/ShearStrength.h"
#include "engine/checks/strengths/TensionStrength.h"
#include "engine/codes/catalogue/PropertySet.h"
#include "engine/codes/materials/MaterialRecord.h"
#include "engine/codes/sections/ShapeFactory.h"
#include "engine/project/catalogue/DefaultMaterials.h"
#include "engine/project/catalogue/MaterialCatalog.h"
#include "engine/project/catalogue/SectionQuantities.h"
#include "engine/records/CheckResults.h"
#include "engine/records/CheckSetup.h"
#include "numeric/Quantity.h"
#include "numeric/UnitPreferences.h"
#include "services/guard/Exceptions.h"

namespace engine::analysis {

namespace {

// An absent value counts as no limit rather than as zero: (absent, 5) gives 5, and two absent
// values stay absent.
std::optional<double> Smaller(std::optional<double> a, std::optional<double> b) {
  if (!a) return b;
  if (!b) return a;
  return std::min(*a, *b);
}

// Mn of the flexure check braced at Lp (the segment length where the section has no limits).
std::optional<double> BracedMoment(const records::SectionProperties& section, double length,
                                   const checks::BendingSigns& signs, std::optional<double> cb) {
  // The limits depend on the bending signs, so the same signs must go to SelectCase below;
  // otherwise Lp would belong to another bending case.
  const std::optional<checks::FlexureLimits> limits = checks::FlexuralStrength::Compute(section, signs);
  records::FlexureCheckSetup setup;
  setup.Omega = StrengthSummary::kOmegaFlexure;
  setup.Phi = 0.90;
  if (limits) {
    setup.LateralBucklingLimits = std::make_shared<const records::LateralBucklingLimits>(*limits);
    // Up to Lp lateral-torsional buckling does not reduce the moment, so the result is the
    // strength of a fully braced member, whatever its real length.
    setup.UnbracedLength = limits->Lp;
    setup.HasLateralBucklingLimits = true;
  }
  setup.MomentGradientFactor = cb;
  const std::optional<records::FlexureResult> result = checks::FlexureCheck::SelectCase(section, setup, signs, length);
  if (!result) return std::nullopt;
  return checks::CheckRunners::GoverningValue(*result);
}

// The force is still nominal here; UniformLoadOf and ShearOf divide it by the shear factor
// themselves.
std::optional<double> NominalShear(const records::SectionProperties& section) {
  return checks::CheckRunners::GoverningValue(checks::ShearStrength::Compute(section, std::nullopt, std::nullopt));
}

}  // namespace

// Each step feeds the next: material, parametric shape, oriented strengths, member model, section
// properties. The angle goes in twice, once for the strengths and once for the properties, and
// both must get the same value or they would describe different orientations.
records::SectionProperties StrengthSummary::PrepareSection(const std::shared_ptr<const codes::PropertySet>& shape,
                                                           std::int32_t angle,
                                                           const std::optional<MaterialChoice>& material,
                                                           double length) {
  if (!shape) throw services::NullReferenceError("the strength summary needs a section");
  codes::MaterialRecord chosen;
  if (material) {
    std::optional<codes::MaterialRecord> found = project::MaterialCatalog::FindByDesignation(
        material->StandardKey, material->Designation,
        material->Grade ? std::optional<std::string_view>(*material->Grade) : std::nullopt);
    // A choice that is not listed stops here instead of falling back to the family's default,
    // which would give plausible strengths for the wrong material.
    if (!found) {
      throw services::InvalidOperationError("no listed material " + material->StandardKey + " " +
                                            material->Designation + " " + material->Grade.value_or("(no grade)"));
    }
    chosen = std::move(*found);
  } else {
    chosen = project::MaterialCatalog::Resolve(project::SectionQuantities::SelectionOf(*shape));
  }
  std::shared_ptr<const codes::ParametricShape> section = codes::ShapeFactory::Create(*shape);
  const records::MemberStrengths strengths = MemberValue::Build(section.get(), &chosen, angle, length);
  // Empty preferences keep every quantity in its base unit.
  const numeric::UnitPreferences preferences;
  const records::MemberModel::Shared model = MemberModels::Create(&chosen, strengths, preferences, true);
  return SectionPropertiesBuilder::Build(*model, shape, section, angle);
}

// The length is reduced to its base unit once, so the methods below work on plain metres. The
// shear factor is read from the section, while the other factors are constants.
StrengthSummary StrengthSummary::Compute(const std::shared_ptr<const codes::PropertySet>& shape, std::int32_t angle,
                                         const numeric::Quantity& length) {
  const double l = length.BaseValue();
  const records::SectionProperties section = PrepareSection(shape, angle, std::nullopt, l);
  StrengthSummary summary;
  summary.YieldStrength = section.YieldStrength;
  summary.TensileStrength = section.TensileStrength;
  summary.UniformLoad = UniformLoadOf(section, l, kOmegaFlexure);
  summary.Moment = MomentOf(section, l, std::nullopt, kOmegaFlexure);
  summary.Shear = ShearOf(section, checks::ShearStrength::ResistanceFactors(&section).Omega);
  summary.Tension = TensionOf(section, kOmegaTensionYield, kOmegaTensionRupture);
  summary.Compression = CompressionOf(section, l, kOmegaCompression);
  return summary;
}

// A simple span under a total load W has the end shear W / 2 and the midspan moment W L / 8, hence
// W = 2 V and W = 8 M / L. With Mn = 167000 N m, omega = 1.67 and L = 8 m the moment allows 100000
// N; with Vn = 90000 N and a shear factor of 1.5 the shear allows 120000 N, so 100000 N is
// returned. The length is a divisor and must be above zero.
std::optional<double> StrengthSummary::UniformLoadOf(const records::SectionProperties& section, double length,
                                                     double omega) {
  std::optional<double> fromMoment;
  if (const auto mn = BracedMoment(section, length, checks::BendingSigns{true, false}, kUniformLoadCb)) {
    fromMoment = 8.0 * (*mn / omega) / length;
  }
  std::optional<double> fromShear;
  if (const auto vn = NominalShear(section)) {
    // The omega parameter covers flexure only; shear takes its own factor from the section.
    fromShear = 2.0 * *vn / checks::ShearStrength::ResistanceFactors(&section).Omega;
  }
  return Smaller(fromMoment, fromShear);
}

std::optional<double> StrengthSummary::MomentOf(const records::SectionProperties& section, double length,
                                                std::optional<double> cb, double omega) {
  const auto mn = BracedMoment(section, length, checks::BendingSigns{true, true}, cb);
  if (!mn) return std::nullopt;
  return *mn / omega;
}

std::optional<double> StrengthSummary::ShearOf(const records::SectionProperties& section, double omegaV) {
  const auto vn = NominalShear(section);
  if (!vn) return std::nullopt;
  return *vn / omegaV;
}

// Each limit state is divided by its own factor before the two are compared, because the smaller
// nominal strength need not govern. Yielding at 334 kN / 1.67 gives 200 kN, while rupture at 380
// kN / 2.0 gives 190 kN and decides.
std::optional<double> StrengthSummary::TensionOf(const records::SectionProperties& section, double omegaYield,
                                                 double omegaRupture) {
  const records::TensionResult result = checks::TensionStrength::Compute(section, kRuptureAreaRatio);
  std::optional<double> yielding;
  // A limit state may be missing altogether or be present without a value; both cases leave it out
  // of the minimum.
  if (result.Yielding && result.Yielding->Value) yielding = *result.Yielding->Value / omegaYield;
  std::optional<double> rupture;
  if (result.Rupture && result.Rupture->Value) rupture = *result.Rupture->Value / omegaRupture;
  return Smaller(yielding, rupture);
}

std::optional<double> StrengthSummary::CompressionOf(const records::SectionProperties& section, double length,
                                                     double omega) {
  const std::optional<records::CompressionResult> result =
      checks::CompressionStrength::Compute(section, length, length, length);
  if (!result) return std::nullopt;
  // A result can exist without a governing value, so absence is tested a second time before the
  // division.
  const auto pn = checks::CheckRunners::GoverningValue(*result);
  if (!pn) return std::nullopt;
  return *pn / omega;
}

}  // namespace engine::analysis
