/*
 * Runs a design alone or as a member of a frame, then derives the page values from the result. Run
 * picks the calculation and passes its inputs and result to ComputeValues, which first has
 * RunForPage envelope the selected set-ups along the member. AtPosition then scales the section
 * profile by the shear and moment of that envelope, so the summary must exist before the values at
 * the selected position can be made. A run without inputs or result gets no page values.
 */
#include "engine/analysis/assembly/PageCalculation.h"

#include <algorithm>
#include <cmath>

#include "engine/analysis/assembly/SectionSegments.h"
#include "engine/calculation/driver/AnalysisSetupBuild.h"
#include "engine/calculation/driver/Calculation.h"
#include "engine/calculation/driver/FrameCalculation.h"
#include "engine/project/frame/MemberEndForces.h"
#include "engine/checks/runners/CombinationEnvelope.h"
#include "engine/codes/combinations/LoadCombination.h"
#include "engine/records/CalculationInputs.h"
#include "engine/records/DesignInput.h"
#include "numeric/UnitPreferences.h"

namespace engine::analysis {

namespace {

using calculation::CalculationResult;

// The envelope over the kept set-ups at one position: each set-up's pieces evaluated there.
std::optional<records::AnalysisSeries> ExtremesAt(
    const std::vector<std::shared_ptr<const records::AnalysisSetup>>& kept,
    const std::optional<std::array<double, 3>>& summaryOptions, numeric::BoundedDouble position) {
  std::vector<records::AnalysisSeries> summaries;
  summaries.reserve(kept.size());
  for (const auto& setup : kept) {
    // A set-up without pieces, or one that gives nothing at this position, drops out of the
    // envelope instead of making it fail.
    if (!setup->Pieces) continue;
    if (auto at = calculation::AnalysisSetupBuilder::AtPosition(*setup->Pieces, summaryOptions, position)) {
      summaries.push_back(*std::move(at));
    }
  }
  auto envelope = checks::CombinationEnvelope::Build(summaries);
  if (!envelope) return std::nullopt;
  return std::move(envelope->Extremes);
}

// Scales a unit profile by one force: profile values 0, 1.5, 0 under a factor of 10 give 0, 15, 0.
// The levels are stored as given, so the caller must pass levels that match the profile's samples.
calculation::DiagramCurve Curve(const numeric::DoubleVector& profile, const numeric::BoundedVector& levels,
                                bool firstStyle, numeric::BoundedDouble factor) {
  calculation::DiagramCurve curve;
  curve.Style = firstStyle ? calculation::CurveStyle::First : calculation::CurveStyle::Second;
  curve.Levels = levels;
  curve.Values = numeric::BoundedVector::MultiplyScalar(numeric::BoundedVector::FromDoubleVector(profile), factor);
  return curve;
}

}  // namespace

std::vector<std::pair<std::optional<codes::LoadCombination>, std::shared_ptr<const records::AnalysisSetup>>>
PageCalculation::CaseSetups(const CalculationResult& result) {
  std::vector<std::pair<std::optional<codes::LoadCombination>, std::shared_ptr<const records::AnalysisSetup>>> pairs;
  // An empty combination list counts as no combinations, so callers get at least one pair. The
  // set-up in a pair may still be null, which RunForPage checks for.
  if (result.Combinations && !result.Combinations->empty()) {
    for (const auto& entry : *result.Combinations) pairs.emplace_back(entry.Combination, entry.Setup);
  } else {
    pairs.emplace_back(std::nullopt, result.Setup);
  }
  return pairs;
}

// The first diagram goes with the shear and the second with the moment; swapping the two factors
// would still compile, as they have the same type.
CurvePair PageCalculation::Curves(const calculation::SectionProfile& diagram, const numeric::BoundedVector& levels,
                                  bool firstStyle, bool secondStyle, numeric::BoundedDouble shear,
                                  numeric::BoundedDouble moment) {
  return {Curve(diagram.FirstDiagram, levels, firstStyle, shear),
          Curve(diagram.SecondDiagram, levels, secondStyle, moment)};
}

PageSummary PageCalculation::RunForPage(const CalculationResult& result, const PagePositions& positions,
                                        const std::optional<std::array<double, 3>>& summaryOptions,
                                        const std::optional<calculation::SectionProfile>& endInput,
                                        const std::optional<codes::LoadCombination>& combination) {
  const double length = result.Request.MemberLength.BaseValue();
  const std::optional<std::string> selected =
      combination ? std::optional<std::string>(combination->Describe()) : std::nullopt;
  std::vector<std::shared_ptr<const records::AnalysisSetup>> kept;
  for (const auto& [entry, setup] : CaseSetups(result)) {
    if (!setup) continue;
    // With a combination selected, the pair without a combination is dropped too. A result
    // calculated without combinations therefore keeps no set-up under a selection, and the page
    // has no extremes.
    if (selected && (!entry || entry->Describe() != *selected)) continue;
    kept.push_back(setup);
  }

  PageSummary summary;
  // On a member of length 6, a position of 7.5 is read at 6 and one of -1 at 0.
  const double x = std::min(std::max(positions.Position.Value(), 0.0), length);
  // The clamped value is wrapped anew with its own magnitude, so the bound of the incoming
  // position is not carried over. The listed positions below are passed on with theirs.
  summary.Extremes = ExtremesAt(kept, summaryOptions, numeric::BoundedDouble(x, std::fabs(x)));
  for (const numeric::BoundedDouble& position : positions.Positions) {
    const double v = position.Value();
    if (!(v >= 0 && v <= length)) continue;  // also drops a value that is not a number
    // A position without an envelope adds no entry, so the results can be fewer than the listed
    // positions and must not be matched to them by index.
    if (auto at = ExtremesAt(kept, summaryOptions, position)) summary.PositionExtremes.push_back(*std::move(at));
  }
  if (endInput && summary.Extremes) {
    const records::AnalysisSeries& e = *summary.Extremes;
    // The series is tested for presence before its count is read, and an empty one is refused
    // because its first value is taken below.
    const bool shearEmpty = e.Polynomial0 && e.Polynomial0.Count() == 0;
    if (!shearEmpty && e.Polynomial0 && e.Polynomial2) {
      // The extremes were evaluated at one position, so the first shear and moment are the values
      // there.
      summary.EndLoads = Curves(*endInput, endInput->Levels, true, true, e.Polynomial0[0], e.Polynomial2[0]);
    }
  }
  return summary;
}

std::optional<PositionValues> PageCalculation::AtPosition(const records::AnalysisSeries& extremes,
                                                          const calculation::MemberSection& span,
                                                          const records::CalculationInputBlock& inputs,
                                                          numeric::BoundedDouble position) {
  if (!extremes.Positions || extremes.Positions.Count() != 1) return std::nullopt;
  if (!extremes.Polynomial0 || !extremes.Polynomial2) return std::nullopt;
  // The place along the member comes from the extremes, whereas the position argument serves as
  // the level in the section profile. The two are separate coordinates.
  const numeric::BoundedDouble governing = extremes.Positions[0];
  numeric::DoubleVector level = numeric::DoubleVector::Create(1);
  level[0] = position.IsZero() ? 0.0 : position.Value();
  const calculation::SectionProfile segment =
      SectionSegments::SegmentAt(span, level, inputs.MemberSummary->SecondMoment.BaseValue());
  // The curves carry the position as given, with its bound, while the profile was evaluated at the
  // plain number in level.
  const CurvePair pair = Curves(segment, numeric::BoundedVector::FromValues({position}), true, true,
                                extremes.Polynomial0[0], extremes.Polynomial2[0]);
  // Both curves were built on the same single level, so the moment curve's levels serve the shear
  // values as well.
  return PositionValues{governing, pair.first.Values, pair.second.Levels, pair.second.Values};
}

PageValues PageCalculation::ComputeValues(const std::optional<numeric::BoundedDouble>& selected,
                                          const PagePositions& positions,
                                          const std::optional<codes::LoadCombination>& combination,
                                          const CalculationResult& result,
                                          const records::CalculationInputBlock& inputs) {
  std::optional<std::array<double, 3>> options;
  std::optional<calculation::SectionProfile> endInput;
  // Without a section diagram both options stay empty: the extremes are still enveloped, but no
  // end curves are made.
  if (result.Resolution && result.Resolution->SectionDiagram) {
    const calculation::SectionProfile& profile = *result.Resolution->SectionDiagram;
    options = std::array<double, 3>{profile.FirstFactor, profile.SecondFactor, profile.ThirdFactor};
    endInput = profile;
  }
  PageValues values;
  values.Summary = RunForPage(result, positions, options, endInput, combination);
  // The extremes are those RunForPage has just computed at the page position, so the selected
  // level is evaluated under the forces there.
  if (result.Resolution && result.Resolution->Section && selected && values.Summary->Extremes) {
    values.Values = AtPosition(*values.Summary->Extremes, *result.Resolution->Section, inputs, *selected);
  }
  return values;
}

PageRun PageCalculation::RunSingle(const records::DesignInput& design,
                                   const std::shared_ptr<const records::ShapeModel>& context,
                                   const numeric::UnitPreferences& units) {
  records::CalculationInputBlock inputs = records::CalculationInputs::Collect(design, std::nullopt, std::nullopt);
  calculation::CalculationOutcome outcome =
      calculation::Calculation::RunSingle(design.DesignCodeKey, inputs, context, false, units);
  PageRun run;
  // The inputs are moved only now because the calculation above still reads them.
  run.Inputs = std::move(inputs);
  run.Status = outcome.Flags;
  // Complete says that the calculation returned, not that it produced a result; readers must test
  // Result separately.
  run.Complete = true;
  run.Result = std::move(outcome.Result);
  return run;
}

PageRun PageCalculation::RunCase(const records::DesignInput& design,
                                 const std::shared_ptr<const records::ShapeModel>& context,
                                 const calculation::FrameInput& structure, const numeric::UnitPreferences& units) {
  // The design code is the structure's, not the design's own as in RunSingle. The design is copied
  // into a shared object for the call.
  std::optional<calculation::CaseOutcome> outcome = calculation::Calculation::RunCase(
      structure.Model.DesignCodeKey, structure, std::make_shared<const records::DesignInput>(design), context, false,
      units);
  if (!outcome) return PageRun{};
  PageRun run;
  run.Status = outcome->Flags;
  run.Complete = true;
  std::vector<std::optional<records::InputValue>> texts;
  texts.reserve(6);
  // The end loads are read from the outcome before its inputs and result are moved out below.
  const auto [start, end] = project::MemberEndForces::EndLoads(*outcome->Solution, outcome->ElementIndex, units);
  for (const auto& loads : {start, end}) {
    if (loads) {
      texts.insert(texts.end(), {loads->Axial, loads->Transverse, loads->Moment});
    } else {
      // Three empty entries hold the place of a missing end, so the end's axial load stays at
      // index 3 even when the start has no loads.
      texts.insert(texts.end(), 3, std::nullopt);
    }
  }
  run.Texts = std::move(texts);
  run.Inputs = std::move(outcome->Inputs);
  run.Result = std::move(outcome->Result);
  return run;
}

PageRun PageCalculation::Run(const records::DesignInput& design,
                             const std::shared_ptr<const records::ShapeModel>& context,
                             const std::optional<calculation::FrameInput>& structure,
                             const std::optional<numeric::BoundedDouble>& selected, const PagePositions& positions,
                             const numeric::UnitPreferences& units,
                             const std::optional<codes::LoadCombination>& combination) {
  // A structure without members has no frame to solve: the design is calculated alone.
  const bool frame = structure && structure->Model.Members && !structure->Model.Members->empty();
  PageRun run = frame ? RunCase(design, context, *structure, units) : RunSingle(design, context, units);
  // Both are required because the values at the selected position need the member summary from the
  // inputs as well as the result.
  if (run.Inputs && run.Result) run.Page = ComputeValues(selected, positions, combination, *run.Result, *run.Inputs);
  return run;
}

}  // namespace engine::analysis
