// The values a calculation page reads off a result along the member and across the section: the
// extremes of the selected load combination (or of all) at a chosen position and at each position
// of a list, the section curves under the end values, and the section curves at one selected
// position; and the runs of one design for such a page.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/analysis/results/CheckSelection.h"
#include "engine/calculation/driver/CalculationResult.h"
#include "engine/calculation/driver/MemberResolution.h"
#include "engine/calculation/driver/SectionDiagramValues.h"
#include "engine/records/AnalysisSetup.h"
#include "engine/records/CalculationRequest.h"
#include "engine/records/InputValues.h"
#include "numeric/BoundedDouble.h"
#include "numeric/BoundedVector.h"

namespace engine::calculation {
struct FrameInput;
}
namespace engine::codes {
struct LoadCombination;
}
namespace engine::records {
class ShapeModel;
struct DesignInput;
}  // namespace engine::records
namespace numeric {
class UnitPreferences;
}

namespace engine::analysis {

// Where a page samples: one position and a list of positions along the member (metres).
struct PagePositions {
  numeric::BoundedDouble Position;
  std::vector<numeric::BoundedDouble> Positions;
};

// The shear curve and the moment curve of a section profile under one shear and one moment.
using CurvePair = std::pair<calculation::DiagramCurve, calculation::DiagramCurve>;

struct PageSummary {
  // The envelope of the kept combinations at the (clamped) position; absent when none is kept.
  std::optional<records::AnalysisSeries> Extremes;
  // The envelopes at the listed positions that lie on the member, in list order.
  std::vector<records::AnalysisSeries> PositionExtremes;
  // The section curves under the shear and moment at the position's first sample.
  std::optional<CurvePair> EndLoads;
};

// The curves across the section at one position along the member.
struct PositionValues {
  numeric::BoundedDouble Governing;
  numeric::BoundedVector ShearValues;
  numeric::BoundedVector MomentLevels;
  numeric::BoundedVector MomentValues;
};

struct PageValues {
  std::optional<PageSummary> Summary;
  std::optional<PositionValues> Values;
};

struct PageRun {
  std::optional<records::CalculationInputBlock> Inputs;
  // The default selection when the run gave no outcome.
  CheckSelection Status;
  bool Complete = false;
  std::optional<calculation::CalculationResult> Result;
  std::optional<PageValues> Page;
  // Of a case run: the member's end loads enveloped over the frame's solutions, always six
  // entries (axial, transverse and moment at the start, then at the end), an entry absent where
  // the force is zero or the end has no envelope. They are the load values themselves, each in
  // the user's unit and at its end's position, not their printed form: the page prints them as
  // its six end texts in the unit each carries, and the same value can be applied as a load.
  std::optional<std::vector<std::optional<records::InputValue>>> Texts;
};

class PageCalculation {
 public:
  // The result's combinations with their set-ups; a result without combinations gives the one
  // pair (no combination, the set-up of the own loads).
  [[nodiscard]] static std::vector<std::pair<std::optional<codes::LoadCombination>,
                                             std::shared_ptr<const records::AnalysisSetup>>>
  CaseSetups(const calculation::CalculationResult& result);

  // The profile curves: `diagram`'s shear profile times the shear and its bending profile times
  // the moment, both against `levels`.
  [[nodiscard]] static CurvePair Curves(const calculation::SectionProfile& diagram, const numeric::BoundedVector& levels,
                                        bool firstStyle, bool secondStyle, numeric::BoundedDouble shear,
                                        numeric::BoundedDouble moment);

  // The page summary of a result. Only the set-ups of the selected combination count (compared by
  // its text); all of them when none is selected. The position is clamped to the member for the
  // extremes; listed positions off the member (or not a number) are left out.
  [[nodiscard]] static PageSummary RunForPage(const calculation::CalculationResult& result,
                                              const PagePositions& positions,
                                              const std::optional<std::array<double, 3>>& summaryOptions,
                                              const std::optional<calculation::SectionProfile>& endInput,
                                              const std::optional<codes::LoadCombination>& combination);

  // The section curves under the end values: the end input's profiles times the first shear
  // and the first moment of the extremes. None without end input or extremes, or when either
  // series holds no value to scale by.
  [[nodiscard]] static std::optional<CurvePair> EndLoadsOf(const std::optional<records::AnalysisSeries>& extremes,
                                                           const std::optional<calculation::SectionProfile>& endInput);

  // The curves across the section at the position: absent unless the extremes hold exactly one
  // sample. A position within its bound of zero is taken as 0 for the profile level.
  [[nodiscard]] static std::optional<PositionValues> AtPosition(const records::AnalysisSeries& extremes,
                                                                const calculation::MemberSection& span,
                                                                const records::CalculationInputBlock& inputs,
                                                                numeric::BoundedDouble position);

  [[nodiscard]] static PageValues ComputeValues(const std::optional<numeric::BoundedDouble>& selected,
                                                const PagePositions& positions,
                                                const std::optional<codes::LoadCombination>& combination,
                                                const calculation::CalculationResult& result,
                                                const records::CalculationInputBlock& inputs);

  // The design calculated alone (fine resolution) for a page.
  [[nodiscard]] static PageRun RunSingle(const records::DesignInput& design,
                                         const std::shared_ptr<const records::ShapeModel>& context,
                                         const numeric::UnitPreferences& units);

  // The design as the member of the structure that has its Id (fine resolution), under the
  // structure's design code; the end loads of the member as its texts.
  [[nodiscard]] static PageRun RunCase(const records::DesignInput& design,
                                       const std::shared_ptr<const records::ShapeModel>& context,
                                       const calculation::FrameInput& structure, const numeric::UnitPreferences& units);

  // The page run of a case outcome, its end loads in the user's units. No outcome gives the
  // empty run (no inputs, result or texts; the default selection; not complete), on which no
  // page values are computed.
  [[nodiscard]] static PageRun FromCase(std::optional<calculation::CaseOutcome> outcome,
                                        const numeric::UnitPreferences& units);

  // RunSingle without a structure, or when the structure holds no member (no frame to solve),
  // else RunCase; then the page values of its result.
  [[nodiscard]] static PageRun Run(const records::DesignInput& design,
                                   const std::shared_ptr<const records::ShapeModel>& context,
                                   const std::optional<calculation::FrameInput>& structure,
                                   const std::optional<numeric::BoundedDouble>& selected,
                                   const PagePositions& positions, const numeric::UnitPreferences& units,
                                   const std::optional<codes::LoadCombination>& combination);
};

}  // namespace engine::analysis
