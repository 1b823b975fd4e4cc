/*
 * Prepares the sampled results of an analysed member for display and checking. Create samples
 * every piece, merges the samples into one series and adds the node reactions and end actions in
 * the user's units; AtPosition takes the same route for a single position. In both, the samples
 * pass through ComputeEnvelopes and ToSeries before the section stresses are scaled from the
 * finished series. ForceValues::Build turns solved node results into the reaction list that Create
 * stores.
 */
#include "engine/calculation/driver/AnalysisSetupBuild.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/analysis/member/AnalysisResults.h"
#include "engine/calculation/driver/MemberResolution.h"
#include "engine/checks/runners/DiagramValues.h"
#include "engine/project/frame/MemberEndForces.h"
#include "engine/records/AnalysisPieces.h"
#include "engine/records/LoadCaseRecords.h"
#include "engine/records/SpanRecords.h"
#include "numeric/DoubleVector.h"
#include "numeric/QuantityKind.h"
#include "numeric/QuantityKindTags.h"
#include "numeric/UnitPreferences.h"

namespace engine::calculation {

namespace {

using analysis::AnalysisResults;
using analysis::PieceSamples;
using numeric::BoundedDouble;
using numeric::BoundedVector;

records::AnalysisSetup::PieceSamples ToArray(const PieceSamples& s) {
  // The values are matched by order and not by name, so this order must follow that of the
  // target's fields.
  return {s.Positions, s.Shear, s.Axial, s.Moment, s.Slope, s.Deflection, s.Extra};
}

// The three section-stress series of a set whose shear and moment are present.
void AddDerived(records::AnalysisSeries& series, double f1, double f2, double f3) {
  // The stresses are scaled from the shear (Polynomial0) and the moment (Polynomial2); when either
  // is missing the three scaled series stay unset.
  if (!series.Polynomial0 || !series.Polynomial2) return;
  const checks::DerivedSeriesValues derived =
      checks::DerivedSeries::Scale(series.Positions, series.Polynomial0, series.Polynomial2, f1, f2, f3);
  series.ScaledPolynomial0 = derived.Shear;
  series.ScaledPolynomial2B = derived.FirstMoment;
  series.ScaledPolynomial2C = derived.SecondMoment;
}

std::shared_ptr<const records::AnalysisSetup::EntryList> EndEntries(const records::LoadCaseValue& caseValue,
                                                                    const numeric::UnitPreferences& units) {
  const records::CaseEndActions& ends = caseValue.EndActions;
  auto entries = std::make_shared<records::AnalysisSetup::EntryList>();
  // The values are made afresh by this call, so each can be moved into its own shared record.
  for (auto& value : project::MemberEndForces::ToLoadValues(ends.Start, ends.End, ends.Length, units)) {
    entries->push_back(std::make_shared<const records::InputValue>(std::move(value)));
  }
  return entries;
}

}  // namespace

records::AnalysisSetup AnalysisSetupBuilder::Create(const MemberResolution& resolution,
                                                    const records::LoadCaseValue& caseValue,
                                                    const std::shared_ptr<const ResolvedPieces>& pieces,
                                                    const numeric::UnitPreferences& units, bool coarse,
                                                    double length) {
  const std::int32_t count = coarse ? records::AnalysisSetup::SampleCountCoarse : records::AnalysisSetup::SampleCountFine;
  records::AnalysisSetup setup;
  setup.Pieces = pieces;
  // A null list and an empty one are treated alike: both take the branch that gives positions
  // without results.
  if (pieces && !pieces->empty()) {
    std::vector<double> bounds;
    bounds.reserve(pieces->size() * 2);
    for (const auto& piece : *pieces) {
      // Every piece adds both of its ends, so an inner breakpoint appears twice: pieces from 0 to
      // 2 and from 2 to 5 give 0, 2, 2, 5.
      bounds.push_back(piece->Start().Value());
      bounds.push_back(piece->End().Value());
    }
    const std::vector<std::vector<double>> positions = AnalysisResults::EnvelopePoints(bounds, count);
    // The loop below uses one index for the position sets and the pieces, so a surplus set would
    // read past the last piece. Fewer sets than pieces are accepted, and the pieces beyond them
    // are not sampled.
    if (positions.size() > pieces->size()) {
      throw std::out_of_range("the sample positions of breakpoint " + std::to_string(pieces->size()) +
                              " have no analysed piece (" + std::to_string(pieces->size()) + " pieces)");
    }
    std::vector<PieceSamples> samples;
    samples.reserve(positions.size());
    auto array = std::make_shared<records::AnalysisSetup::SampleArray>();
    array->reserve(positions.size());
    for (std::size_t i = 0; i < positions.size(); ++i) {
      // Each sample set is stored twice: here as analysed, for the envelope, and below converted,
      // for the record kept in the setup.
      samples.push_back(AnalysisResults::EvaluatePiece(BoundedVector::FromDoubles(positions[i]), (*pieces)[i]));
      array->push_back(ToArray(samples.back()));
    }
    setup.SampleValues = std::move(array);
    setup.Series = AnalysisResults::ToSeries(AnalysisResults::ComputeEnvelopes(samples));
    // Without a section profile there are no factors to scale with, and the series keeps its other
    // values only.
    if (resolution.SectionDiagram) {
      const SectionProfile& p = *resolution.SectionDiagram;
      AddDerived(setup.Series, p.FirstFactor, p.SecondFactor, p.ThirdFactor);
    }
  } else {
    setup.SampleValues = records::AnalysisSetup::EmptySampleValues();
    // Gives a plot an axis over the whole member even though there are no values to draw. This is
    // the only use of the length argument; with pieces, the positions follow from their ends.
    setup.Series.Positions = BoundedVector::FromDoubleVector(numeric::DoubleVector::Linspace(count, 0.0, length));
  }
  // Absent node results leave the reactions unset, which differs from a list that is present but
  // empty because no node had a Source.
  if (caseValue.NodeResults) {
    setup.NodeReactions =
        std::make_shared<const records::AnalysisSetup::NodeReactionList>(ForceValues::Build(*caseValue.NodeResults, units));
  }
  // Done for both branches, so the end actions are listed even when no piece was sampled.
  setup.EndActionEntries = EndEntries(caseValue, units);
  return setup;
}

std::optional<records::AnalysisSeries> AnalysisSetupBuilder::AtPosition(
    const ResolvedPieces& pieces, const std::optional<std::array<double, 3>>& factors, BoundedDouble position) {
  // The position and the piece ends are all compared as snapped values, so that a breakpoint
  // compares equal on both sides. The evaluation below still receives the position with its bound.
  const double x = position.Snapped();
  std::vector<PieceSamples> samples;
  for (const auto& piece : pieces) {
    const double start = piece->Start().Snapped();
    const double end = piece->End().Snapped();
    // A piece holds its start but its end only when it is closed there. With pieces from 0 to 2
    // and from 2 to 5, position 2 belongs to the second, and to the first as well if that one is
    // closed; position 5 is held only if the second is closed. When two pieces hold the position,
    // both samples enter the envelope.
    const bool holds = start <= x && (x < end || (piece->ClosedAtEnd() && x == end));
    if (holds) samples.push_back(AnalysisResults::EvaluatePiece(BoundedVector::FromValues({position}), piece));
  }
  // A position before the first piece, after the last or in a gap between pieces has no result.
  if (samples.empty()) return std::nullopt;
  records::AnalysisSeries series = AnalysisResults::ToSeries(AnalysisResults::ComputeEnvelopes(samples));
  if (!series.Positions || series.Positions.Count() == 0) return std::nullopt;
  if (factors) AddDerived(series, (*factors)[0], (*factors)[1], (*factors)[2]);
  return series;
}

records::AnalysisSetup::NodeReactionList ForceValues::Build(std::span<const records::TaggedNodeResult> sources,
                                                            const numeric::UnitPreferences& units) {
  records::AnalysisSetup::NodeReactionList list;
  for (const records::TaggedNodeResult& node : sources) {
    // Nodes without a Source are left out, so a place in this list is not a node number; NodeIndex
    // keeps the link to the solved node.
    if (!node.Source) continue;
    const numeric::Quantity position = numeric::Quantity::FromBaseValue(numeric::QuantityKind::Length, node.Position)
                                           .WithPreferredDisplayUnit(numeric::QuantityKindTags::Length, units);
    // The position and the solved result together give up to three loads. A component that comes
    // back absent leaves its pointer null below, so a reader must test each one.
    const project::EndLoadValues loads =
        project::EndLoadValues::At(position, project::ForceQuantities::FromBounded(node.Result.ToTuple(), units));
    records::NodeReactionValues values;
    values.NodeIndex = node.NodeIndex;
    if (loads.Axial) values.ReactionX = std::make_shared<const records::InputValue>(*loads.Axial);
    if (loads.Transverse) values.ReactionY = std::make_shared<const records::InputValue>(*loads.Transverse);
    if (loads.Moment) values.ReactionMoment = std::make_shared<const records::InputValue>(*loads.Moment);
    // Unlike the three reactions, the displacement is filled in for every listed node.
    values.DisplacementY =
        numeric::Quantity::FromBaseValue(numeric::QuantityKind::Length, node.Result.DisplacementY.Snapped())
            .WithPreferredDisplayUnit(numeric::QuantityKindTags::Length, units);
    list.emplace_back(*node.Source, std::move(values));
  }
  return list;
}

}  // namespace engine::calculation
