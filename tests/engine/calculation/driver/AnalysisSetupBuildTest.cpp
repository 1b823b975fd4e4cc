/*
 * Checks how a named section becomes bending and shear factors over its depth, how evaluated beam
 * pieces become sampled result series, and how node results become a list of reactions. One simple
 * span is expanded, analysed and evaluated for the tests that need pieces, which then go to
 * AnalysisSetupBuilder for a whole series or for one position. MemberResolution supplies the
 * factors that turn shear and moment into the scaled series, so without a profile those series
 * stay empty. Tests that look up a section by name load the catalogue first.
 */
#include "engine/calculation/driver/AnalysisSetupBuild.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/analysis/member/AnalysisModel.h"
#include "engine/analysis/member/LoadCase.h"
#include "engine/calculation/cases/LoadCases.h"
#include "engine/calculation/driver/MemberResolution.h"
#include "engine/records/ElementKindTags.h"
#include "engine/records/LoadCaseRecords.h"
#include "engine/records/SpanRecords.h"
#include "numeric/UnitPreferences.h"
#include "tests/engine/calculation/cases/InputBlocks.h"
#include "tests/engine/calculation/driver/DesignInputs.h"

namespace {

using engine::calculation::AnalysisSetupBuilder;
using engine::calculation::ForceValues;
using engine::calculation::MemberResolution;
using engine::calculation::ResolvedPieces;
using engine::records::ElementKindTags;
using inputblocks::Block;
using inputblocks::Node;
using inputblocks::Range;
using designinputs::UseShippedCatalogue;

// Sets the second moment and the section name and leaves the rest of the record at its defaults.
// The name goes in as given, so an unknown one reaches Build unchecked.
engine::records::MemberSummary Summary(const char* name) {
  engine::records::MemberSummary summary;
  summary.SecondMoment = inputblocks::Q(numeric::QuantityKind::SecondMoment, inputblocks::kInertia);
  summary.Section = engine::records::SectionChoice{};
  summary.Section->Reference1 = name;
  return summary;
}

// The simple span of 6 m under 10 kN/m, analysed: its own load case and its evaluated pieces.
struct Analysed {
  // Kept beside the pieces because the tests also need its Model, for Create, and its Projection,
  // the node results behind the reactions.
  engine::analysis::LoadCase Case;
  std::shared_ptr<const ResolvedPieces> Pieces;
};

Analysed SimpleSpan() {
  const auto inputs = Block(6, {}, {Range("w", 0, -10e3, 6, -10e3, "0")},
                            {Node("A", 0, ElementKindTags::Pinned), Node("B", 6, ElementKindTags::Roller)});
  // Expand returns an optional that is dereferenced untested here, so the inputs above must stay
  // ones that expand to a load case.
  auto c = *engine::calculation::LoadCases::Expand(std::string("ASD"), inputs);
  const auto pieces = engine::analysis::AnalysisModel::Analyse(c);
  return {c, std::make_shared<const ResolvedPieces>(engine::analysis::AnalysisModel::EvaluatePieces(pieces, std::nullopt))};
}

// IPE 300: h = 300 mm, I = 8356 cm^4; the bending factor (y - c) / I at the bottom and top
// fibres is -/+ 0.15 / 8356e-8 = 1795.1 m^-3.
TEST(MemberResolutionTest, TheProfileRunsFromBottomToTopWithTheExtremeFibreFactors) {
  UseShippedCatalogue();
  // The last argument picks the resolution: false gives 600 levels over the depth, true gives 20.
  const MemberResolution fine = MemberResolution::Build(Summary("IPE 300"), nullptr, false);
  ASSERT_TRUE(fine.Definition.Resolved);
  ASSERT_TRUE(fine.Section && fine.SectionDiagram);
  const auto& p = *fine.SectionDiagram;
  ASSERT_EQ(600, p.Levels.Count());
  EXPECT_NEAR(-0.15, p.Levels.First().Value(), 1e-12);
  EXPECT_NEAR(0.15, p.Levels.Last().Value(), 1e-12);
  EXPECT_NEAR(-0.15 / 8356e-8, p.SecondFactor, 1e-6);
  EXPECT_NEAR(0.15 / 8356e-8, p.ThirdFactor, 1e-6);
  // Q / (I t) at the centroid: Q = Wpl / 2 = 314.2 cm^3, t = 7.1 mm: 529.6 m^-2 (the outline's
  // root radii within 1 %).
  EXPECT_NEAR(314.2e-6 / (8356e-8 * 7.1e-3), p.FirstFactor, 0.01 * 529.6);

  const MemberResolution coarse = MemberResolution::Build(Summary("IPE 300"), nullptr, true);
  EXPECT_EQ(20, coarse.SectionDiagram->Levels.Count());
  // Both builds find the same catalogue item, but their outlines compare unequal, so the outline
  // cannot serve as a sign that two members have the same section.
  EXPECT_EQ(fine.Definition.Item, coarse.Definition.Item);
  EXPECT_NE(fine.Section->Outline, coarse.Section->Outline);

  // An unknown name is reported through Resolved and empty members, not by an exception.
  const MemberResolution unresolved = MemberResolution::Build(Summary("NoSuchSection"), nullptr, true);
  EXPECT_FALSE(unresolved.Definition.Resolved);
  EXPECT_FALSE(unresolved.Section);
  EXPECT_FALSE(unresolved.SectionDiagram);
}

TEST(AnalysisSetupBuilderTest, SeriesExistOnlyWhereTheirSourcesDo) {
  UseShippedCatalogue();
  const Analysed a = SimpleSpan();
  const numeric::UnitPreferences units;
  {
    SCOPED_TRACE("no pieces, 6 m, coarse: 50 positions from 0 to 6 and nothing else");
    const auto s = AnalysisSetupBuilder::Create(MemberResolution{}, engine::records::LoadCaseValue{}, nullptr, units,
                                                true, 6).Series;
    // 50 samples include both ends, so there are 49 steps of 6 / 49 = 0.1224 m; a step of 6 / 50
    // would stop short of the end.
    ASSERT_EQ(50, s.Positions.Count());
    EXPECT_EQ(0, s.Positions.First().Value());
    EXPECT_NEAR(6.0 / 49, s.Positions[1].Value(), 1e-15);
    EXPECT_EQ(6, s.Positions.Last().Value());
    for (auto series : {s.Polynomial0, s.Polynomial1, s.Polynomial2, s.Polynomial4, s.ScaledPolynomial0,
                        s.ScaledPolynomial2B, s.ScaledPolynomial2C}) {
      EXPECT_FALSE(series);
    }
  }
  {
    SCOPED_TRACE("pieces without a profile: the envelope, no derived series");
    const auto setup = AnalysisSetupBuilder::Create(MemberResolution{}, a.Case.Model, a.Pieces, units, true, 6);
    EXPECT_EQ(50, setup.Series.Positions.Count());
    // The moment needs the pieces alone; the scaled series also need the section's factors, which
    // a default MemberResolution lacks.
    EXPECT_TRUE(setup.Series.Polynomial2);
    EXPECT_FALSE(setup.Series.ScaledPolynomial0);
    EXPECT_EQ(a.Pieces->size(), setup.SampleValues->size());
  }
  {
    SCOPED_TRACE("a zero factor gives exact zeros; the others scale shear and moment");
    MemberResolution resolution = MemberResolution::Build(Summary("IPE 300"), nullptr, true);
    // Overwritten after the build, so that one run shows a zero factor beside the real third one.
    resolution.SectionDiagram->SecondFactor = 0;
    const auto s = AnalysisSetupBuilder::Create(resolution, a.Case.Model, a.Pieces, units, true, 6).Series;
    ASSERT_TRUE(s.ScaledPolynomial2B);
    for (int i = 0; i < s.ScaledPolynomial2B.Count(); ++i) {
      EXPECT_EQ(0, s.ScaledPolynomial2B[i].Value());
      // The bound has to vanish as well: a zero value with an error bound left over from the
      // moment would not be an exact zero.
      EXPECT_EQ(0, s.ScaledPolynomial2B[i].AbsoluteBound());
    }
    const double f3 = resolution.SectionDiagram->ThirdFactor;
    for (int i = 0; i < s.Polynomial2.Count(); ++i) {
      EXPECT_DOUBLE_EQ(s.Polynomial2[i].Value() * f3, s.ScaledPolynomial2C[i].Value());
    }
  }
}

TEST(AnalysisSetupBuilderTest, ResultsAtOnePositionComeFromThePieceThatHoldsIt) {
  const Analysed a = SimpleSpan();
  // M(x) = w x (L - x) / 2: 40 kN m at 2 m, 0 at 6 m (the end-point piece); nothing beyond.
  const auto at2 = AnalysisSetupBuilder::AtPosition(*a.Pieces, std::nullopt, numeric::BoundedDouble::Exact(2));
  ASSERT_TRUE(at2);
  ASSERT_EQ(1, at2->Polynomial2.Count());
  EXPECT_NEAR(40e3, at2->Polynomial2[0].Value(), 1e-6);
  // Shear by the same statics: w (L / 2 - x) = 10 (3 - 2) = 10 kN.
  EXPECT_NEAR(10e3, at2->Polynomial0[0].Value(), 1e-6);
  EXPECT_FALSE(at2->ScaledPolynomial2B);
  const auto withFactors = AnalysisSetupBuilder::AtPosition(*a.Pieces, std::array<double, 3>{1, 2, 3},
                                                            numeric::BoundedDouble::Exact(2));
  // The third factor scales the moment: 3 x 40 kN m = 120 kN m. Using 1, 2 and 3 makes a mix-up
  // between the factors show.
  EXPECT_NEAR(120e3, withFactors->ScaledPolynomial2C[0].Value(), 1e-6);
  const auto atEnd = AnalysisSetupBuilder::AtPosition(*a.Pieces, std::nullopt, numeric::BoundedDouble::Exact(6));
  ASSERT_TRUE(atEnd);
  EXPECT_NEAR(0, atEnd->Polynomial2[0].Value(), 1e-6);
  // 6.5 m lies past the last piece, so the answer is empty and not a value carried on from the
  // end.
  EXPECT_FALSE(AnalysisSetupBuilder::AtPosition(*a.Pieces, std::nullopt, numeric::BoundedDouble::Exact(6.5)));
}

TEST(ForceValuesTest, NodesWithASourceGiveTheirReactionsAsEntries) {
  const Analysed a = SimpleSpan();
  // A copy, because one node is altered below and the analysed case must stay as it was.
  std::vector<engine::records::TaggedNodeResult> nodes = *a.Case.Projection;
  ASSERT_EQ(2u, nodes.size());
  nodes[1].Source.reset();  // a free end: no entry
  const auto list = ForceValues::Build(nodes, numeric::UnitPreferences());
  ASSERT_EQ(1u, list.size());
  EXPECT_EQ("A", list[0].first);
  const auto& values = list[0].second;
  EXPECT_EQ(0, values.NodeIndex);
  ASSERT_NE(nullptr, values.ReactionY);
  // w L / 2 = 10 x 6 / 2 = 30 kN; the magnitude is compared, which leaves the sign of the reaction
  // open here.
  EXPECT_NEAR(30e3, std::fabs(values.ReactionY->Value.BaseValue()), 1e-6);
  EXPECT_EQ(nullptr, values.ReactionX);  // no axial reaction
  // The support holds the node, so its deflection is exactly zero, not merely small.
  EXPECT_EQ(0, values.DisplacementY.BaseValue());
}

}  // namespace
