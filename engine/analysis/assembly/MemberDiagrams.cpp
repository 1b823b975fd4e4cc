/*
 * Turns a member's calculation inputs into what a diagram is drawn from. The inputs are expanded
 * to a load case, which is analysed to get the position and deflection series; the section is
 * resolved separately from the same inputs. The check selection then decides whether the series
 * are reduced to a scale.
 */
#include "engine/analysis/assembly/MemberDiagrams.h"

#include <algorithm>

#include "engine/analysis/member/AnalysisModel.h"
#include "engine/analysis/member/LoadCase.h"
#include "engine/calculation/cases/LoadCases.h"
#include "engine/calculation/driver/AnalysisSetupBuild.h"
#include "engine/calculation/driver/MemberResolution.h"
#include "engine/records/AnalysisSetup.h"
#include "engine/records/CalculationRequest.h"
#include "numeric/BoundedVector.h"

namespace engine::analysis {

std::optional<DiagramFrame> MemberDiagrams::Prepare(const records::CalculationInputBlock& inputs,
                                                    const std::shared_ptr<const records::ShapeModel>& context,
                                                    const numeric::UnitPreferences& units) {
  const std::optional<LoadCase> loadCase = calculation::LoadCases::Expand(std::nullopt, inputs);
  if (!loadCase) return std::nullopt;
  // This resolution supplies only the drawn section; the analysis below gets an empty one. The
  // inputs must hold a member summary, since it is dereferenced here.
  const calculation::MemberResolution resolution =
      calculation::MemberResolution::Build(*inputs.MemberSummary, context, true);
  const double length = inputs.MemberLength.BaseValue();
  // The diagram needs the member's own series only, so no section profile is scaled in.
  const records::AnalysisSetup setup = calculation::AnalysisSetupBuilder::Create(
      calculation::MemberResolution{}, loadCase->Model,
      std::make_shared<const calculation::ResolvedPieces>(AnalysisModel::EvaluateSources(*loadCase).front()), units, true,
      length);

  DiagramFrame frame;
  if (resolution.Definition.Resolved && resolution.Definition.Section) {
    frame.Section.emplace(resolution.Definition.Section, resolution.Definition.Rotation);
  }
  frame.Options = CheckSelection::ForLoadCase(&*loadCase);

  // A frame can come back without a scale even when deflection is selected, because ScaleOf may
  // also decline.
  if (frame.Options.Has(CheckSelection::kDeflection)) frame.Scale = ScaleOf(setup.Series);
  return frame;
}

std::optional<DiagramScale> MemberDiagrams::ScaleOf(const records::AnalysisSeries& series) {
  const numeric::BoundedVector& positions = series.Positions;
  const numeric::BoundedVector& deflection = series.Polynomial4;
  // The count is tested before Last() is read, and a last position of zero is refused because the
  // stations are divided by it.
  if (!positions || positions.Count() == 0 || !deflection || positions.Last().IsZero()) return std::nullopt;
  DiagramScale scale;
  // Positions 0, 2 and 4 become stations 0, 0.5 and 1.
  scale.Stations = positions.ToSnappedDoubleVector() / positions.Last().Value();
  scale.Range = deflection.ToSnappedDoubleVector().Range();
  return scale;
}

}  // namespace engine::analysis
