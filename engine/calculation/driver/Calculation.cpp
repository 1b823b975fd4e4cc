/*
 * Turns one member's load case into a single result: the member's section is resolved, its own
 * loads and each combination are sampled along the member, and the combinations are enveloped
 * before the design checks run on the envelope. Calculate is the core and fills one
 * CalculationResult step by step; RunSingle expands a load case and passes it in. The order
 * matters: the envelope fixes the series that later steps read, the check set must exist before
 * the runners, and the statuses are corrected only after evaluation. The helpers above Calculate
 * add the notes, split the combinations by use and overwrite statuses.
 */
#include "engine/calculation/driver/Calculation.h"

#include <charconv>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/analysis/member/AnalysisModel.h"
#include "engine/analysis/member/LoadCase.h"
#include "engine/analysis/results/CheckSelection.h"
#include "engine/analysis/results/ResultEvaluation.h"
#include "engine/analysis/sections/SectionPropertiesBuilder.h"
#include "engine/calculation/cases/InputCheck.h"
#include "engine/calculation/cases/LoadCases.h"
#include "engine/calculation/driver/AnalysisSetupBuild.h"
#include "engine/calculation/driver/MemberResolution.h"
#include "engine/calculation/driver/SectionDiagramValues.h"
#include "engine/calculation/driver/StrengthTables.h"
#include "engine/checks/runners/CheckRunners.h"
#include "engine/checks/runners/CombinationEnvelope.h"
#include "engine/checks/runners/DesignChecks.h"
#include "engine/checks/runners/DiagramValues.h"
#include "engine/checks/runners/SegmentSet.h"
#include "engine/checks/strengths/DesignCode.h"
#include "engine/codes/combinations/CombinationUse.h"
#include "engine/records/DesignParameters.h"
#include "engine/records/MemberSummary.h"
#include "engine/records/SolveStatus.h"
#include "numeric/DoubleVector.h"

namespace engine::calculation {

namespace {

using analysis::CheckSelection;
using numeric::BoundedVector;

// A factor as a short text: four significant digits, a whole number with ".0".
std::string FactorText(double v) {
  // The buffer needs room only for a sign, four digits, a point and an exponent, so 32 characters
  // are ample. std::to_chars writes no terminating zero, hence the string is built from the end
  // pointer.
  char buffer[32];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::general, 4).ptr;
  std::string text(buffer, end);
  // The three characters detect texts that must not get a suffix: a point (0.65), an exponent
  // (20000 becomes "2e+04") and the n of "inf" or "nan". A plain 1 contains none of them and
  // becomes "1.0".
  if (text.find_first_of(".en") == std::string::npos) text += ".0";
  return text;
}

void Note(std::vector<CalculationNote>& notes, std::string_view code, std::string text) {
  notes.push_back(CalculationNote{std::string(code), std::move(text)});
}

// The reason inputs without a load case cannot be calculated.
std::string ReasonWithoutCase(const records::ItemSet<records::InputValue>::Contents& pointLoads,
                              const records::ItemSet<records::RangeInputValue>::Contents& distributedLoads,
                              const records::CalculationRequest& request) {
  // The validator takes a full input block, so one is put together again from the request and the
  // two load lists. If it finds nothing wrong, the missing span is given as the reason. The text
  // has no closing full stop, because Calculate adds it.
  records::CalculationInputBlock inputs;
  inputs.DesignId = request.DesignId;
  inputs.MemberLength = request.MemberLength;
  inputs.Inclination = request.Inclination;
  inputs.MemberSummary = request.MemberSummary;
  inputs.MemberModel = request.MemberModel;
  inputs.PointLoads = pointLoads;
  inputs.DistributedLoads = distributedLoads;
  inputs.Nodes = request.Nodes;
  inputs.DesignParameters = request.DesignParameters;
  return InputCheck::Validate(inputs).value_or("the member has no span between its ends");
}

// One K: the user's when given and used, else the frame's with its source, else 1.0 of a single
// member; absent when the frame gives none.
struct FactorSource {
  std::optional<double> Value;
  // Empty exactly when there is no value. The text "default" is compared literally when the note
  // is worded, so both places must change together.
  std::string Source;

  friend bool operator==(const FactorSource&, const FactorSource&) = default;
};

// Works out afterwards where a used factor came from. The user's value counts as the source only
// if it equals the used one exactly: with 0.8 given but 1.0 used and no frame, the answer is
// "default". The frame branch tests only that the frame has a value for this axis, not that it
// equals the used one.
FactorSource SourceOf(const std::optional<double>& used, const std::optional<numeric::Decimal>& given,
                      const std::optional<checks::EffectiveLengthDefaults>& frame, const std::optional<double>& frameValue) {
  if (given && used && *used == given->ToDouble()) return {used, "given"};
  if (!used) return {std::nullopt, ""};
  if (frame && frameValue) return {used, "assumed (frame end conditions, " + frame->Source + ")"};
  return {used, "default"};
}

void EffectiveLengthNotes(std::vector<CalculationNote>& notes, const records::ResistanceFactorSet& factors,
                          const records::DesignParameters& parameters,
                          const std::optional<checks::EffectiveLengthDefaults>& frame) {
  const FactorSource x = SourceOf(factors.EffectiveLengthFactorX, parameters.EffectiveLengthFactorX, frame,
                                  frame ? frame->Kx : std::nullopt);
  const FactorSource y = SourceOf(factors.EffectiveLengthFactorY, parameters.EffectiveLengthFactorY, frame,
                                  frame ? frame->Ky : std::nullopt);
  // The word "default" stands before the number and the other sources after it: "K = default 1.0",
  // but "K = 0.8 given".
  auto text = [](std::string_view name, const FactorSource& s) {
    if (!s.Value) return std::string(name) + ": none from the frame's end conditions and none given (compression not checked)";
    if (s.Source == "default") return std::string(name) + " = default " + FactorText(*s.Value);
    return std::string(name) + " = " + FactorText(*s.Value) + " " + s.Source;
  };
  // Equality covers the source as well as the value. Kx = 1.0 given and Ky = 1.0 by default
  // therefore make two notes, while two absent factors share a single one.
  if (x == y) {
    Note(notes, NoteCodes::kEffectiveLength, text("K", x));
  } else {
    Note(notes, NoteCodes::kEffectiveLength, text("Kx", x));
    Note(notes, NoteCodes::kEffectiveLength, text("Ky", y));
  }
}

void LayoutNotes(std::vector<CalculationNote>& notes, const analysis::LoadCase& loadCase) {
  // May be null, so the two tests below check the pointer before they read a flag.
  const records::CombinationSetStatus* flags = loadCase.Selection.get();
  // The member's own flag: on a frame the solution's flag is set when any member had a load off it.
  if (loadCase.OptionA.value_or(false)) {
    Note(notes, NoteCodes::kLoadOffMember, "A load lies off the member and was left out.");
  }
  if (loadCase.OptionB.value_or(false)) {
    Note(notes, NoteCodes::kSupportOffMember, "A support lies off the member and was left out.");
  }
  // When both conditions are set only the first is reported. Calculate tests them in the same
  // order when it marks the statuses, so the note and the statuses give the same reason.
  if (flags != nullptr && flags->FourthCondition) {
    Note(notes, NoteCodes::kNoSolution, "The member is not supported: it has no solution and nothing was checked.");
  } else if (flags != nullptr && flags->FifthCondition) {
    Note(notes, NoteCodes::kNoSolution,
         "The member is not stable on its supports: it has no solution and nothing was checked.");
  }
}

// Notes an assumption only for a check that is present in the set, so a check that was not built
// leaves no remark about its defaults. An absent field in the check's factors is what shows that
// nothing was given.
void AssumptionNotes(std::vector<CalculationNote>& notes, const checks::DesignCheckSet& checks,
                     const records::DesignParameters& parameters,
                     const std::optional<checks::EffectiveLengthDefaults>& frame) {
  if (checks.Compression) EffectiveLengthNotes(notes, *checks.Compression, parameters, frame);
  if (checks.Flexure) {
    if (!checks.Flexure->UnbracedLength) {
      Note(notes, NoteCodes::kUnbracedLength, "Lb = segment length (no unbraced length given).");
    }
    if (!checks.Flexure->MomentGradientFactor) Note(notes, NoteCodes::kMomentGradient, "Cb = 1.0 assumed.");
  }
  if (checks.Shear && !checks.Shear->StiffenerSpacing) {
    Note(notes, NoteCodes::kStiffeners, "Stiffeners: none (no stiffeners assumed).");
  }
}

// The combinations' series split by the checks that read them, each named by its place in the
// case's list.
struct ServiceSplit {
  // Each series list runs parallel to its list of names: entry i of one belongs to entry i of the
  // other, so both must be extended together.
  std::vector<records::AnalysisSeries> StrengthSeries;
  std::vector<int> StrengthNames;
  std::vector<records::AnalysisSeries> ServiceSeries;
  std::vector<int> ServiceNames;
};

// The kinds of all combinations are classified in one call, and the uses are read back by the same
// index. A combination can land in both halves: if 0 is for strength, 1 for service and 2 for
// both, the names are {0, 2} and {1, 2}.
ServiceSplit SplitByUse(const std::vector<CombinationSetup>& combinations) {
  std::vector<codes::CombinationKind> kinds;
  kinds.reserve(combinations.size());
  for (const CombinationSetup& c : combinations) kinds.push_back(c.Combination.Label.Kind);
  const std::vector<codes::CombinationUse> uses = codes::CombinationUses::Of(kinds);
  ServiceSplit split;
  for (std::size_t i = 0; i < uses.size(); ++i) {
    if (codes::CombinationUses::ForStrength(uses[i])) {
      split.StrengthSeries.push_back(combinations[i].Setup->Series);
      split.StrengthNames.push_back(static_cast<int>(i));
    }
    if (codes::CombinationUses::ForService(uses[i])) {
      split.ServiceSeries.push_back(combinations[i].Setup->Series);
      split.ServiceNames.push_back(static_cast<int>(i));
    }
  }
  return split;
}

// The deflection series of the envelope replaced by those of the service-level envelope.
void TakeDeflection(checks::CombinationEnvelopeSets& envelope, const checks::CombinationEnvelopeSets& service) {
  // The source arrays are addressed by number and the series by member. The assertion stops the
  // build if the order of the envelope series changes and the number no longer means Polynomial4.
  constexpr std::size_t kDeflection = 7;
  static_assert(checks::kEnvelopeSeries[kDeflection] == &records::AnalysisSeries::Polynomial4);
  envelope.Extremes.Polynomial4 = service.Extremes.Polynomial4;
  envelope.Maximum.Polynomial4 = service.Maximum.Polynomial4;
  envelope.Minimum.Polynomial4 = service.Minimum.Polynomial4;
  // The sources must move with the values, or a deflection would be attributed to a strength-level
  // combination that did not produce it.
  envelope.ExtremeSources[kDeflection] = service.ExtremeSources[kDeflection];
  envelope.MaximumSources[kDeflection] = service.MaximumSources[kDeflection];
  envelope.MinimumSources[kDeflection] = service.MinimumSources[kDeflection];
}

// A member whose frame has no solution was not analysed: every entry reads as not checked with
// the reason, never as a pass on the zero series (nor as not required).
void MarkUnsolved(analysis::CheckEvaluation& evaluation, analysis::ResultSummary& summary, std::string reason) {
  // One status is shared by all ten entries. Only the Status of each entry is replaced; whatever
  // else the entry holds stays as the evaluation left it.
  const checks::CheckStatus status{checks::CheckState::NotChecked,
                                   checks::CheckAbsence{checks::CheckReason::RunFailed, std::move(reason)}};
  for (checks::CheckStatus* s : {&evaluation.Deflection.Status, &evaluation.Flexure.Status, &evaluation.Shear.Status,
                                 &evaluation.Tension.Status, &evaluation.Compression.Status, &summary.SecondPositive.Status,
                                 &summary.SecondNegative.Status, &summary.ThirdPositive.Status,
                                 &summary.ThirdNegative.Status, &summary.First.Status}) {
    *s = status;
  }
}

}  // namespace

CalculationOutcome Calculation::Calculate(const records::ItemSet<records::InputValue>::Contents& pointLoads,
                                          const records::ItemSet<records::RangeInputValue>::Contents& distributedLoads,
                                          const records::CalculationRequest& request,
                                          const std::shared_ptr<const records::ShapeModel>& sectionSource, bool coarse,
                                          bool frameMode, const std::optional<analysis::LoadCase>& loadCase,
                                          const numeric::UnitPreferences& units,
                                          const std::optional<std::string>& designCode,
                                          const std::optional<checks::EffectiveLengthDefaults>& frameDefaults) {
  // Tested before anything else, since every later step reads the load case.
  if (!loadCase) {
    throw std::invalid_argument("The design cannot be calculated: " +
                                ReasonWithoutCase(pointLoads, distributedLoads, request) + ".");
  }
  CalculationResult result;
  result.Request = request;
  result.PointLoads = pointLoads;
  result.DistributedLoads = distributedLoads;

  // From here on the normalised key is used in place of the caller's text. A note from the
  // normalisation takes precedence; the second branch covers a code that was absent and brought no
  // note of its own.
  const checks::DesignCodeKey::Normalised code = checks::DesignCodeKey::Normalise(designCode);
  if (code.Note) {
    Note(result.Notes, NoteCodes::kDesignCode, *code.Note);
  } else if (!designCode) {
    Note(result.Notes, NoteCodes::kDesignCode,
         "No design code was given; the allowable-stress code (" + std::string(code.Key) + ") was used.");
  }

  // The request must carry a MemberSummary at this point. The resolution is built once and shared
  // by the own-load setup and all the combinations, so they are sampled against the same section.
  const auto resolution =
      std::make_shared<const MemberResolution>(MemberResolution::Build(*request.MemberSummary, sectionSource, coarse));
  result.Resolution = resolution;
  const double length = request.MemberLength.BaseValue();
  if (request.MemberModel) {
    if (auto text = StrengthTables::BeyondTableText(*request.MemberModel, resolution->Definition, length)) {
      Note(result.Notes, NoteCodes::kStrengthBeyondTable, std::move(*text));
    }
  }
  // Entry 0 holds the pieces of the member's own loads, and the combinations follow in the order
  // of CombinationModels. With three combinations the list is read at 0, then at 1, 2 and 3.
  const std::vector<analysis::ResolvedPieceList> sums = analysis::AnalysisModel::EvaluateSources(*loadCase);

  auto own = std::make_shared<const records::AnalysisSetup>(
      AnalysisSetupBuilder::Create(*resolution, loadCase->Model, std::make_shared<const ResolvedPieces>(sums[0]), units,
                                   coarse, length));
  result.Setup = own;

  // Created even when the case has no combinations, so the result then holds an empty list and not
  // a null pointer.
  auto combinations = std::make_shared<std::vector<CombinationSetup>>();
  if (loadCase->CombinationModels) {
    combinations->reserve(loadCase->CombinationModels->size());
    // Starts at 1 because entry 0 was used for the own loads above. It must advance once per
    // combination, or each setup would get its neighbour's pieces.
    std::size_t next = 1;
    for (const analysis::CombinationEntry& entry : *loadCase->CombinationModels) {
      auto setup = std::make_shared<const records::AnalysisSetup>(AnalysisSetupBuilder::Create(
          *resolution, entry.CaseValue, std::make_shared<const ResolvedPieces>(sums[next++]), units, coarse, length));
      combinations->push_back(CombinationSetup{entry.Combination, std::move(setup)});
    }
  }
  result.Combinations = combinations;

  const CheckSelection selection = CheckSelection::For(&*loadCase, frameMode);

  // The checks read both signs: the largest and the smallest value over the combinations; the
  // signed extremes are kept for display. The strength checks read the strength-level
  // combinations, deflection the service-level ones.
  const ServiceSplit split = SplitByUse(*combinations);
  std::optional<checks::CombinationEnvelopeSets> envelope =
      checks::CombinationEnvelope::Build(split.StrengthSeries, split.StrengthNames);
  // Requires an envelope, so a member with only its own loads is not caught by this and keeps its
  // deflection check.
  const bool noServiceCombination = envelope && split.ServiceNames.empty();
  // With equal name lists the envelope already holds the right deflection, and a second one would
  // repeat the work. With no service combination there is nothing to take over, and the
  // strength-level deflection stays until the evaluation is corrected below.
  if (envelope && split.ServiceNames != split.StrengthNames && !split.ServiceNames.empty()) {
    const std::optional<checks::CombinationEnvelopeSets> service =
        checks::CombinationEnvelope::Build(split.ServiceSeries, split.ServiceNames);
    TakeDeflection(*envelope, *service);
  }
  if (envelope) {
    auto extremes = std::make_shared<const checks::CombinationEnvelopeSets>(std::move(*envelope));
    // The series are copied out before the pointer is moved into the result on the next line.
    result.Vectors = extremes->Extremes;
    result.Extremes = std::move(extremes);
  } else {
    result.Vectors = own->Series;
  }
  const records::AnalysisSeries& v = result.Vectors;
  const analysis::ResultSets sets =
      result.Extremes ? analysis::ResultSets::From(*result.Extremes) : analysis::ResultSets::Single(own->Series);

  if (selection.Has(CheckSelection::kDeflection) && v.Polynomial4 && v.Polynomial4.Count() > 0) {
    const numeric::DoubleVector positions = v.Positions.ToSnappedDoubleVector();
    const double last = positions.Last();
    auto shape = std::make_shared<DeflectedShapeCurve>();
    // Positions become fractions of the last one, so 1.5 on a member of length 6 is drawn at 0.25.
    // If the last position is zero they are left unscaled to avoid dividing by it.
    shape->X = last != 0 ? positions / last : positions;
    shape->Y = checks::DiagramScale::Apply(v.Polynomial4.ToSnappedDoubleVector());
    // The summary reads the scaled Y values through a pointer into the shape, so it has to be
    // built before the shape is moved into the result.
    result.DeflectionSummary =
        std::make_shared<const checks::DeflectionSummary>(checks::DeflectionSummary::Build(v.Polynomial4, &shape->Y));
    result.DeflectedShape = std::move(shape);
  }
  if (resolution->SectionDiagram) {
    result.SectionValues = std::make_shared<const SectionDiagramValues>(
        SectionDiagramValues::Build(v, selection, *resolution->SectionDiagram));
  }

  std::vector<double> positions;
  std::size_t outside = 0;
  if (request.Nodes) {
    for (const auto& node : *request.Nodes) {
      if (!node) continue;
      const double x = node->Position.BaseValue();
      positions.push_back(x);
      // Written as a negated range test so that a NaN counts as outside too. Both ends are inside:
      // on a length of 6, nodes at 0 and 6 are not counted, while -0.1 and 6.2 give "2 positions
      // lie".
      if (!(x >= 0 && x <= length)) ++outside;
    }
  }
  if (outside > 0) {
    Note(result.Notes, NoteCodes::kPositionOutside,
         std::to_string(outside) + (outside == 1 ? " position lies" : " positions lie") +
             " outside the member and divides nothing.");
  }
  const std::vector<records::BoundedSegment> segments = checks::SegmentSet::FromPositions(positions, length);
  // Assigns the samples of the series in use to the segments; the runners get this list together
  // with the moments.
  const std::vector<int> sampleSegments = checks::SegmentSet::SampleSegments(v.Positions, segments);

  // Stays null when the section was not resolved or the request has no member model. The design
  // checks are still run and receive the null pointer.
  std::shared_ptr<const records::SectionProperties> section;
  if (resolution->Definition.Resolved && resolution->Definition.Section && request.MemberModel) {
    section = std::make_shared<const records::SectionProperties>(analysis::SectionPropertiesBuilder::Build(
        *request.MemberModel, resolution->Definition.Item, resolution->Definition.Section,
        resolution->Definition.Rotation));
  }
  // A named object and not a temporary, because the reference below and the pointer in the run
  // inputs refer to it until the function ends.
  const records::DesignParameters noParameters;
  const records::DesignParameters& parameters = request.DesignParameters ? *request.DesignParameters : noParameters;
  // Both ends of the envelope are passed on, since the largest value alone would hide a negative
  // moment. Without combinations the two come from the member's own series.
  const BoundedVector& largest = sets.Maximum->Polynomial2;
  const BoundedVector& smallest = sets.Minimum->Polynomial2;
  checks::DesignCheckReport report =
      checks::DesignChecks::Run(code.Key, section, parameters, segments, largest, smallest, frameDefaults);
  for (const records::RejectedParameter& rejected : report.Rejected) {
    Note(result.Notes, NoteCodes::kRejectedOverride,
         rejected.Field + " = " + rejected.Value + " was not used: " + rejected.Reason);
  }
  auto checkSet = std::make_shared<const checks::DesignCheckSet>(std::move(report.Checks));
  result.Checks = checkSet;

  // Carries plain pointers to the check set, the member model and the parameters. Their owners are
  // the result, the request and this function, which all outlive the run.
  checks::CheckRunInputs inputs;
  inputs.Checks = checkSet.get();
  inputs.Segments = segments;
  if (resolution->SectionDiagram) {
    inputs.SectionVector = BoundedVector::FromDoubleVector(resolution->SectionDiagram->SecondDiagram);
  }
  inputs.Model = request.MemberModel.get();
  inputs.Parameters = &parameters;
  inputs.LargestMoments = largest;
  inputs.SmallestMoments = smallest;
  inputs.SampleSegments = sampleSegments;
  inputs.DesignCode = code.Key;
  inputs.Length = length;
  auto runs = std::make_shared<const checks::CheckRunResults>(checks::CheckRunners::Run(inputs));
  result.CheckResults = runs;
  analysis::CheckEvaluation evaluation = analysis::ResultEvaluation::Evaluate(sets, selection, *runs);
  // Has to follow Evaluate, which worked with the strength-level deflection still in the envelope.
  // That value is removed here so that it cannot be shown as a serviceability result.
  if (noServiceCombination && selection.Has(CheckSelection::kDeflection)) {
    // Only accidental or seismic situations: no serviceability combination, nothing to check.
    evaluation.Deflection.Value.reset();
    evaluation.Deflection.Status = {checks::CheckState::NotRequired,
                                    checks::CheckAbsence{checks::CheckReason::NotSelected,
                                                         "no service-level load combination"}};
  }
  analysis::ResultSummary summary = analysis::ResultEvaluation::Summarise(sets, *runs);
  // Comes last among the corrections, so an unsolved member also overrides the "not required"
  // status set for deflection above.
  if (const records::CombinationSetStatus* flags = loadCase->Selection.get()) {
    if (flags->FourthCondition) {
      MarkUnsolved(evaluation, summary, "the member has no solution (not supported)");
    } else if (flags->FifthCondition) {
      MarkUnsolved(evaluation, summary, "the member has no solution (not stable on its supports)");
    }
  }
  // The evaluation and the summary are frozen as shared constant objects here, so any further
  // change to a status belongs before this point.
  result.Evaluation = std::make_shared<const analysis::CheckEvaluation>(std::move(evaluation));
  result.Summary = std::make_shared<const analysis::ResultSummary>(std::move(summary));
  if (loadCase->Projection) {
    result.ForceValues = std::make_shared<const records::AnalysisSetup::NodeReactionList>(
        ForceValues::Build(*loadCase->Projection, units));
  }

  // Notes are listed in the order they are added, so those on the layout and the assumptions
  // follow those on the design code, the positions and the rejected values.
  LayoutNotes(result.Notes, *loadCase);
  AssumptionNotes(result.Notes, *checkSet, parameters, frameDefaults);
  return CalculationOutcome{std::move(result), selection};
}

CalculationOutcome Calculation::RunSingle(const std::optional<std::string>& designCode,
                                          const records::CalculationInputBlock& inputs,
                                          const std::shared_ptr<const records::ShapeModel>& sectionSource, bool coarse,
                                          const numeric::UnitPreferences& units) {
  // May come back absent; Calculate then throws with the reason. No frame defaults are passed on,
  // so an effective-length factor from this path is never described as coming from a frame.
  const std::optional<analysis::LoadCase> loadCase = LoadCases::Expand(designCode, inputs);
  return Calculate(inputs.PointLoads, inputs.DistributedLoads, CalculationRequests::FromInputs(inputs), sectionSource,
                   coarse, false, loadCase, units, designCode);
}

}  // namespace engine::calculation
