/*
 * Builds the flexure and shear set-ups of a member and picks the flexure result for a single
 * segment. The signs found by MomentSigns feed Run, which computes the section's limits from them;
 * SelectCase then reads those limits back from the set-up, so it depends on Run having been made
 * with the same section. Overrides come first and defaults fill in where none is usable, while
 * rejected ones are collected beside the set-up. The shear set-up shares nothing with the flexure
 * one but the parameters and the section.
 */
#include "engine/checks/runners/FlexureShearChecks.h"

#include <algorithm>
#include <memory>

#include "engine/checks/strengths/DesignCode.h"
#include "engine/checks/strengths/FlexureCase.h"
#include "engine/checks/strengths/ParameterOverrides.h"
#include "engine/checks/strengths/ShearStrength.h"
#include "engine/records/CheckResults.h"
#include "engine/records/SectionProperties.h"
#include "numeric/BoundedVector.h"
#include "numeric/Quantity.h"

namespace engine::checks {

namespace {

// Used when the parameters yield no usable flexure factor; shear takes its defaults from the
// section instead.
constexpr double kOmega = 1.67;
constexpr double kPhi = 0.90;

}  // namespace

SetupWithReport<records::FlexureCheckSetup> FlexureCheck::Run(const records::SectionProperties* section,
                                                              const records::DesignParameters& p,
                                                              std::span<const records::BoundedSegment> segments,
                                                              const BendingSigns& momentSigns,
                                                              std::string_view designCode) {
  const ParameterOverrides overrides(p);
  SetupWithReport<records::FlexureCheckSetup> out;
  records::FlexureCheckSetup& s = out.Setup;
  std::optional<FlexureLimits> limits;
  // Without a section limits stays empty, and the design moments below are then not set.
  if (section) limits = FlexuralStrength::Compute(*section, momentSigns);
  s.Omega = overrides.Read("FlexureSafetyFactor", p.FlexureSafetyFactor, out.Rejected).value_or(kOmega);
  s.Phi = overrides.Read("FlexureResistanceFactor", p.FlexureResistanceFactor, out.Rejected).value_or(kPhi);
  // Needs Omega and Phi settled first, so that an override also reaches both design moments.
  const double m = DesignCode::ResistanceMultiplier(designCode, s.Omega, s.Phi);
  s.UnbracedLength = overrides.Read("UnbracedLength", p.UnbracedLength, out.Rejected);
  // Keeps the longest segment: lengths 3, 5 and 4 give 5. With no segments the value stays absent
  // instead of reading as 0.
  for (const records::BoundedSegment& segment : segments) {
    const double length = segment.Length.Snapped();
    s.MaxSegmentLength = s.MaxSegmentLength ? std::max(*s.MaxSegmentLength, length) : length;
  }
  // The null test must stand first, as the right side dereferences the section.
  s.LateralBucklingApplies = section != nullptr && HasLengthEffect(*section);
  s.HasLateralBucklingLimits = limits.has_value();
  if (limits) {
    s.LateralBucklingLimits = std::make_shared<const records::LateralBucklingLimits>(*limits);
    s.DesignPlasticMoment = m * limits->Mp;
    s.DesignLimitingMoment = m * limits->Mr;
  }
  return out;
}

// Positive bending is looked for in the largest values and negative in the smallest, so +10 in one
// combination and -9 in another set both flags. An extreme that snaps to zero within its bound
// sets neither, and an absent or empty series leaves its flag at the default.
BendingSigns FlexureCheck::MomentSigns(const numeric::BoundedVector& largest, const numeric::BoundedVector& smallest) {
  BendingSigns signs;
  if (largest && largest.Count() > 0) signs.HasPositive = largest.Max().Snapped() > 0;
  if (smallest && smallest.Count() > 0) signs.HasNegative = smallest.Min().Snapped() < 0;
  return signs;
}

std::optional<records::FlexureResult> FlexureCheck::SelectCase(const records::SectionProperties& section,
                                                               const records::FlexureCheckSetup& setup,
                                                               const BendingSigns& momentSigns, double segmentLength) {
  // A given unbraced length replaces the length of every segment: with 6 given, a segment of 4 is
  // still evaluated at 6.
  const double lb = setup.UnbracedLength.value_or(segmentLength);
  const double cb = setup.MomentGradientFactor.value_or(1.0);
  const auto flexureCase = SelectFlexureCase(section);
  if (!flexureCase) return std::nullopt;
  const records::LateralBucklingLimits* limits = setup.LateralBucklingLimits.get();
  switch (*flexureCase) {
    case FlexureCase::F2:
    case FlexureCase::F3:
    case FlexureCase::F7:
      // The limits are dereferenced next, so a set-up made without them gives no result here.
      if (!limits) return std::nullopt;
      return FlexureLimitStates::ForCompactShapes(section, *limits, cb, lb);
    case FlexureCase::F6:
    case FlexureCase::F8:
    case FlexureCase::F12:
      // These cases use neither the limits nor a length, so they give a result even when the
      // set-up has no limits.
      return FlexureLimitStates::ForOpenAndRound(section);
    case FlexureCase::F11:
      // Length comes before cb here, the reverse of ForCompactShapes; both are doubles, so the
      // compiler would not notice a swap.
      return FlexureLimitStates::ForBars(section, lb, cb);
    case FlexureCase::F4:
    case FlexureCase::F5:
    case FlexureCase::F9:
    case FlexureCase::F10:
      if (!limits) return std::nullopt;
      return FlexureLimitStates::ForTeesAndOthers(section, *limits, momentSigns, lb);
  }
  return std::nullopt;
}

SetupWithReport<records::ShearFactorSet> ShearCheck::Run(const records::SectionProperties* section,
                                                         const records::DesignParameters& p) {
  const ParameterOverrides overrides(p);
  SetupWithReport<records::ShearFactorSet> out;
  records::ShearFactorSet& s = out.Setup;
  // The section is handed on as it is, null included, so the default factors exist even when it is
  // not resolved.
  const ShearFactors code = ShearStrength::ResistanceFactors(section);
  s.Omega = overrides.Read("ShearSafetyFactor", p.ShearSafetyFactor, out.Rejected).value_or(code.Omega);
  s.Phi = overrides.Read("ShearResistanceFactor", p.ShearResistanceFactor, out.Rejected).value_or(code.Phi);
  const std::optional<double> limiting =
      section ? ShearStrength::FullYieldStiffenerSpacing(*section) : std::optional<double>{};
  s.StiffenersApply = limiting.has_value();
  // Read whether or not stiffeners apply, so that a rejected spacing is reported in either case.
  const std::optional<double> given = overrides.Read("StiffenerSpacing", p.StiffenerSpacing, out.Rejected);
  // The limiting spacing never stands in for a spacing the user did not give.
  if (s.StiffenersApply) s.StiffenerSpacing = given;
  return out;
}

}  // namespace engine::checks
