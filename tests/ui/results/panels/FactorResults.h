// Last results for the design-factor panels: the factor sets come from the engine's own design
// checks of a W18X50 (A992, Fy 50 ksi) or of a plate girder, under the design code given, so the
// defaults the panels show are the factors a calculation really used; the outcomes only say which
// checks ran.
#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/calculation/driver/CalculationResult.h"
#include "engine/checks/runners/CheckRunners.h"
#include "engine/checks/runners/DesignChecks.h"
#include "engine/records/CheckResults.h"
#include "engine/records/DesignParameters.h"
#include "engine/records/SectionProperties.h"
#include "numeric/BoundedDouble.h"
#include "numeric/BoundedVector.h"
#include "tests/engine/checks/strengths/Sections.h"

namespace paneltest {

// The W18X50 with its web thinned to h/tw = 150: a plate girder's web.
inline engine::records::SectionProperties PlateGirderSi() {
  auto section = strengthtests::W18x50Si();
  *section.WebThickness = *section.WebHeight / 150.0;
  return section;
}

// Which checks the result's outcomes hold.
struct CheckedRuns {
  bool Flexure = true;
  bool Compression = true;
  bool Shear = true;
  bool Yielding = true;
  bool Rupture = true;
};

// A result of a 6 m member in two 3 m segments with the section, under the code, with the user's
// overrides and the frame's effective-length factors (none: a single member).
inline std::shared_ptr<const engine::calculation::CalculationResult> FactorResult(
    std::string_view code, const engine::records::SectionProperties& section = strengthtests::W18x50Si(),
    const engine::records::DesignParameters& parameters = {}, CheckedRuns runs = {},
    const std::optional<engine::checks::EffectiveLengthDefaults>& frame = std::nullopt) {
  using numeric::BoundedDouble;
  const std::vector<engine::records::BoundedSegment> segments{
      {BoundedDouble::FromDouble(0), BoundedDouble::FromDouble(3), BoundedDouble::FromDouble(3), false},
      {BoundedDouble::FromDouble(3), BoundedDouble::FromDouble(6), BoundedDouble::FromDouble(3), false}};
  const auto moments = numeric::BoundedVector::FromDoubles(std::vector<double>{0, 1e5, 0});
  const auto report = engine::checks::DesignChecks::Run(
      code, std::make_shared<const engine::records::SectionProperties>(section), parameters, segments, moments,
      moments, frame);
  auto outcomes = std::make_shared<engine::checks::CheckRunResults>();
  if (runs.Flexure) outcomes->Flexure = engine::records::FlexureOutcome{};
  if (runs.Compression) outcomes->Compression = engine::records::CompressionOutcome{};
  if (runs.Shear) outcomes->Shear = engine::records::ShearOutcome{};
  if (runs.Yielding || runs.Rupture) {
    engine::records::TensionOutcome tension;
    if (runs.Yielding) tension.YieldingStrength = 1e6;
    if (runs.Rupture) tension.RuptureStrength = 9e5;
    outcomes->Tension = tension;
  }
  auto result = std::make_shared<engine::calculation::CalculationResult>();
  result->Checks = std::make_shared<const engine::checks::DesignCheckSet>(report.Checks);
  result->CheckResults = outcomes;
  return result;
}

}  // namespace paneltest
