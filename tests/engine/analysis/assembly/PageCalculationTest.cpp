// Page values read off a calculation result, the section profile at chosen levels, and the data
// the member diagram is laid out with, against closed-form beams and AISC Design Example F.1-1A.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>

#include "engine/analysis/assembly/DesignModels.h"
#include "engine/analysis/assembly/MemberDiagrams.h"
#include "engine/analysis/assembly/PageCalculation.h"
#include "engine/analysis/assembly/SectionSegments.h"
#include "engine/calculation/driver/FrameCalculation.h"
#include "engine/calculation/driver/MemberResolution.h"
#include "engine/checks/shapes/ShapeModels.h"
#include "engine/codes/catalogue/PropertySet.h"
#include "engine/codes/sections/ParametricShapes.h"
#include "engine/records/DesignInput.h"
#include "numeric/UnitPreferences.h"
#include "tests/engine/analysis/assembly/AssemblyData.h"
#include "tests/engine/calculation/driver/DesignInputs.h"

namespace engine::analysis {
namespace {

using designinputs::kFoot;
using designinputs::kKip;
using numeric::BoundedDouble;

// The span in base units. It has to match the member length of the shared W18x50Beam inputs,
// because the tests place midspan and end positions from L and compare with closed forms written
// for 35 ft.
const double L = 35 * kFoot;

// AISC Design Example F.1-1A: W18X50 on a simple span of 35 ft, wD 0.45 and wL 0.75 kip/ft.
records::DesignInput F11A(const char* code) {
  const auto row = assemblydata::Row("W18X50");
  const auto inputs = designinputs::W18x50Beam(std::nullopt, std::nullopt);
  // One call gives both the summary and the model, so the two describe the same catalogue row at
  // rotation 0 and the same length. Taking them from separate calls with different arguments would
  // give a design whose parts disagree.
  auto [summary, model] =
      DesignModels::BuildForSection(std::nullopt, *row, 0, numeric::UnitPreferences::Create(), inputs.MemberLength);
  records::DesignInput design;
  design.DesignCodeKey = code;
  design.Length = inputs.MemberLength;
  design.Summary = std::make_shared<const records::MemberSummary>(std::move(summary));
  design.Model = std::move(model);
  design.Parameters = inputs.DesignParameters;
  // The loads and supports are added one by one to the sets that a new design already holds, so
  // the design does not share the sets of the input block.
  for (const auto& d : *inputs.DistributedLoads) design.DistributedLoads->Add(d);
  for (const auto& n : *inputs.Nodes) design.Nodes->Add(n);
  return design;
}

// The position is given a bound equal to its own magnitude, so At(0) is exact while At(L / 2) has
// the bound L / 2. The optional list goes through as it is, in the caller's order.
PagePositions At(double x, std::vector<BoundedDouble> list = {}) {
  return PagePositions{BoundedDouble(x, std::fabs(x)), std::move(list)};
}

// Both readers take element 0, the value at the requested position, and drop its sign so that the
// tests compare magnitudes whatever the sign convention. They dereference Extremes unchecked, so a
// test has to assert that it is present first.
double MomentAt(const PageSummary& summary) { return std::fabs(summary.Extremes->Polynomial2[0].Value()); }
double ShearAt(const PageSummary& summary) { return std::fabs(summary.Extremes->Polynomial0[0].Value()); }

const double kKipFoot = kKip * kFoot;

TEST(PageCalculation, F11AGoverningMomentAndShearUnderBothCodes) {
  struct Case {
    const char* Code;
    double W;  // governing factored load, kip/ft
  };
  // Strength design 1.2 D + 1.6 L = 1.74 kip/ft (Mu 266 kip-ft); allowable stress D + L = 1.20
  // kip/ft (Ma 184 kip-ft).
  for (const Case& c : {Case{"LRFD", 1.74}, Case{"ASD", 1.20}}) {
    SCOPED_TRACE(c.Code);
    const PageRun run = PageCalculation::Run(F11A(c.Code), nullptr, std::nullopt, std::nullopt, At(L / 2),
                                             numeric::UnitPreferences(), std::nullopt);
    ASSERT_TRUE(run.Page && run.Page->Summary && run.Page->Summary->Extremes);
    EXPECT_NEAR(MomentAt(*run.Page->Summary) / kKipFoot, c.W * 35 * 35 / 8, 1e-6);
    const PageSummary ends =
        PageCalculation::RunForPage(*run.Result, At(0), std::nullopt, std::nullopt, std::nullopt);
    EXPECT_NEAR(ShearAt(ends) / kKip, c.W * 35 / 2, 1e-6);
  }
}

// Each combination is read alone at midspan. The largest of these moments has to equal the page's
// moment without a selection, which shows that the page gives the envelope.
TEST(PageCalculation, ASelectedCombinationKeepsOnlyItsOwnExtremes) {
  const PageRun run = PageCalculation::Run(F11A("LRFD"), nullptr, std::nullopt, std::nullopt, At(L / 2),
                                           numeric::UnitPreferences(), std::nullopt);
  ASSERT_TRUE(run.Result && run.Result->Combinations && run.Result->Combinations->size() > 1);
  double largest = 0;
  double smallest = std::numeric_limits<double>::infinity();
  for (const auto& entry : *run.Result->Combinations) {
    const PageSummary one = PageCalculation::RunForPage(*run.Result, At(L / 2), std::nullopt, std::nullopt,
                                                        entry.Combination);
    ASSERT_TRUE(one.Extremes);
    largest = std::max(largest, MomentAt(one));
    smallest = std::min(smallest, MomentAt(one));
  }
  EXPECT_NEAR(largest, MomentAt(*run.Page->Summary), 1e-9 * largest);
  // Needed besides the comparison above: if a selection were ignored, each pass would return the
  // envelope, the largest would still match, and only the missing spread between combinations
  // would show it.
  EXPECT_LT(smallest, largest);

  // Without combinations the own loads are the single case set-up: kept without a selection,
  // dropped with one.
  calculation::CalculationResult own = *run.Result;
  // Only the copy gets an empty list. The result of the run keeps its combinations, and one of
  // them is needed further down as a selection that the copy does not hold.
  own.Combinations = std::make_shared<const std::vector<calculation::CombinationSetup>>();
  const auto pairs = PageCalculation::CaseSetups(own);
  ASSERT_EQ(pairs.size(), 1u);
  // The pair holds the combination first and its set-up second. An empty first entry marks loads
  // that belong to no combination.
  EXPECT_FALSE(pairs[0].first);
  EXPECT_EQ(pairs[0].second, own.Setup);
  const PageSummary unselected = PageCalculation::RunForPage(own, At(L / 2), std::nullopt, std::nullopt, std::nullopt);
  ASSERT_TRUE(unselected.Extremes);
  // The design code is LRFD, yet 1.20 kip/ft is expected and not 1.74: without combinations no
  // load factors apply, so the moment is that of D + L, 183.75 kip-ft.
  EXPECT_NEAR(MomentAt(unselected) / kKipFoot, 1.20 * 35 * 35 / 8, 1e-6);
  const PageSummary selected = PageCalculation::RunForPage(own, At(L / 2), std::nullopt, std::nullopt,
                                                           run.Result->Combinations->front().Combination);
  EXPECT_FALSE(selected.Extremes);
  EXPECT_TRUE(selected.PositionExtremes.empty());
  EXPECT_FALSE(selected.EndLoads);
}

// A single position and a listed one are treated differently off the member: the single one moves
// to the nearer end, a listed one is left out of the results.
TEST(PageCalculation, PositionsOffTheMemberAreClampedOrDropped) {
  const PageRun run = PageCalculation::Run(F11A("ASD"), nullptr, std::nullopt, std::nullopt, At(0),
                                           numeric::UnitPreferences(), std::nullopt);
  const calculation::CalculationResult& result = *run.Result;
  const auto summaryAt = [&](double x) {
    return PageCalculation::RunForPage(result, At(x), std::nullopt, std::nullopt, std::nullopt);
  };
  // Compared for equality and not within a tolerance, because a clamped position has to give the
  // very series of the end itself, positions included.
  EXPECT_EQ(summaryAt(-1.0).Extremes, summaryAt(0).Extremes);
  EXPECT_EQ(summaryAt(L + 5).Extremes, summaryAt(L).Extremes);

  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Of the six listed positions, -0.1, L + 0.1 and NaN are dropped, which leaves 0, L / 2 and L in
  // their given order. Index 1 is therefore midspan, with 183.75 kip-ft. A caller cannot pair the
  // results with its own list by index once an entry has been dropped.
  const PageSummary listed = PageCalculation::RunForPage(
      result,
      At(0, {BoundedDouble(-0.1, 0.1), BoundedDouble::Exact(0), BoundedDouble(L / 2, L / 2), BoundedDouble(L, L),
             BoundedDouble(L + 0.1, L), BoundedDouble(nan, 0)}),
      std::nullopt, std::nullopt, std::nullopt);
  ASSERT_EQ(listed.PositionExtremes.size(), 3u);
  EXPECT_NEAR(std::fabs(listed.PositionExtremes[1].Polynomial2[0].Value()) / kKipFoot, 1.20 * 35 * 35 / 8, 1e-6);
}

TEST(PageCalculation, EndLoadsAndPositionValuesNeedTheirInputs) {
  // The fourth argument, absent in the other runs here, is set to midspan, while the page position
  // is the support at 0. The later RunForPage call on the same result leaves its optional
  // arguments absent and gets no end loads.
  const PageRun run = PageCalculation::Run(F11A("ASD"), nullptr, std::nullopt, BoundedDouble(L / 2, L / 2), At(0),
                                           numeric::UnitPreferences(), std::nullopt);
  ASSERT_TRUE(run.Page && run.Page->Summary);
  const PageSummary& summary = *run.Page->Summary;
  ASSERT_TRUE(summary.EndLoads);
  // At the support the shear curve is the shear profile times the support shear.
  const auto& profile = *run.Result->Resolution->SectionDiagram;
  const double shear = summary.Extremes->Polynomial0[0].Value();
  // The signs are kept here, unlike in ShearAt, so an end load with the wrong direction fails. The
  // tolerance is relative to the expected product.
  EXPECT_NEAR(summary.EndLoads->first.Values[3].Value(), profile.FirstDiagram[3] * shear,
              1e-12 * std::fabs(profile.FirstDiagram[3] * shear));
  EXPECT_FALSE(PageCalculation::RunForPage(*run.Result, At(0), std::nullopt, std::nullopt, std::nullopt).EndLoads);

  ASSERT_TRUE(run.Page->Values);
  // The value has to be the first position of the same extremes, bit for bit apart from the sign
  // of zero, as it is read off and not calculated anew.
  EXPECT_EQ(run.Page->Values->Governing.Value(), summary.Extremes->Positions[0].Value());

  // Two samples (or none) give no position values.
  records::AnalysisSeries two = *summary.Extremes;
  two.Positions = numeric::BoundedVector::FromValues({BoundedDouble::Exact(0), BoundedDouble::Exact(1)});
  EXPECT_FALSE(PageCalculation::AtPosition(two, *run.Result->Resolution->Section, *run.Inputs, BoundedDouble::Exact(0)));
}

// The F.1-1A beam as the one member of a project on a pin and a roller: the page runs it as a
// frame member and gives its end loads; a project without members runs the design alone.
TEST(PageCalculation, AFrameMemberGivesItsEndLoadsAndAnEmptyProjectRunsTheDesignAlone) {
  records::DesignInput design = F11A("ASD");
  design.Id = "m1";
  calculation::FrameInput frame;
  frame.Model.DesignCodeKey = "ASD";
  // Both nodes get Flag2 and only the first gets Flag1. Node A is thus held in both directions as
  // the pin, and node B only vertically as the roller, which leaves the beam statically
  // determinate.
  const auto node = [](const char* id, double x, bool fixedX) {
    records::SketchNode n;
    n.Id = id;
    n.Position.X = numeric::Quantity::FromBaseValue(numeric::QuantityKind::Length, x);
    n.Position.Y = numeric::Quantity::FromBaseValue(numeric::QuantityKind::Length, 0);
    n.Flag1 = fixedX;
    n.Flag2 = true;
    return n;
  };
  // The member's id is that of the design, which ties the two together. The node ids have to match
  // those given to the nodes added further down.
  records::SketchMember member;
  member.Id = "m1";
  member.StartNodeId = "A";
  member.EndNodeId = "B";

  // This run has to come before the nodes and members are filled in: the frame is present but
  // empty, and the page has to complete without end load texts.
  const PageRun alone = PageCalculation::Run(design, nullptr, frame, std::nullopt, At(L / 2),
                                             numeric::UnitPreferences(), std::nullopt);
  EXPECT_TRUE(alone.Complete);
  EXPECT_FALSE(alone.Texts);
  ASSERT_TRUE(alone.Page && alone.Page->Summary && alone.Page->Summary->Extremes);
  EXPECT_NEAR(MomentAt(*alone.Page->Summary) / kKipFoot, 1.20 * 35 * 35 / 8, 1e-6);

  frame.Model.Nodes = std::make_shared<const std::vector<records::SketchNode>>(
      std::vector{node("A", 0, true), node("B", L, false)});
  frame.Model.Members = std::make_shared<const std::vector<records::SketchMember>>(std::vector{member});
  frame.Contexts.push_back(
      calculation::MemberContext{std::make_shared<const records::DesignInput>(design), nullptr});
  const PageRun member1 = PageCalculation::Run(design, nullptr, frame, std::nullopt, At(L / 2),
                                               numeric::UnitPreferences(), std::nullopt);
  EXPECT_TRUE(member1.Complete);
  ASSERT_TRUE(member1.Texts);
  // An entry can be absent, so entry 1 is asserted before it is read. Its magnitude is half the
  // total load, 1.20 x 35 / 2 = 21 kip.
  ASSERT_EQ(member1.Texts->size(), 6u);
  ASSERT_TRUE((*member1.Texts)[1]);
  EXPECT_NEAR(std::fabs((*member1.Texts)[1]->Value.BaseValue()) / kKip, 1.20 * 35 / 2, 1e-6);
  ASSERT_TRUE(member1.Page && member1.Page->Summary && member1.Page->Summary->Extremes);
  EXPECT_NEAR(MomentAt(*member1.Page->Summary) / kKipFoot, 1.20 * 35 * 35 / 8, 1e-6);
}

// A b x h rectangle: Q / (I t) = 1.5 / (b h) at the centroid and 0 at the top fibre; the bending
// factor (y - c) / I is 0 at the centroid and h / (2 I) at the top.
TEST(SectionSegments, RectangleAtItsCentroidAndTopFibre) {
  const double b = 0.02;
  const double h = 0.1;
  const double I = b * h * h * h / 12;
  codes::RectangleShape bar;
  bar.Width = numeric::Quantity::FromBaseValue(numeric::QuantityKind::Length, b);
  bar.Height = numeric::Quantity::FromBaseValue(numeric::QuantityKind::Length, h);
  records::MemberSummary summary;
  summary.SecondMoment = numeric::Quantity::FromBaseValue(numeric::QuantityKind::SecondMoment, I);
  const auto resolution = calculation::MemberResolution::Build(summary, checks::ShapeModels::Create(bar), false);
  ASSERT_TRUE(resolution.Section);
  // The centroid is read from the outline and not taken as h / 2, so the test does not depend on
  // where the outline has its origin.
  const double c = resolution.Section->Outline.Properties.Combined.Centroid.Y();

  numeric::DoubleVector centroid = numeric::DoubleVector::Create(1);
  centroid[0] = c;
  const calculation::SectionProfile middle = SectionSegments::SegmentAt(*resolution.Section, centroid, I);
  EXPECT_NEAR(middle.FirstFactor, 1.5 / (b * h), 1e-9 * 1.5 / (b * h));
  EXPECT_NEAR(middle.SecondFactor, 0, 1e-9);
  // With one level there is a single bending factor, so both fields have to hold it.
  EXPECT_EQ(middle.ThirdFactor, middle.SecondFactor);

  // The order of the levels sets the order of the profile: index 1 is the top fibre. The value
  // expected there is 0, so its tolerance is absolute, while the bending factor is compared
  // relative to 30000.
  const numeric::DoubleVector both = numeric::DoubleVector::CreateXY(c, c + h / 2);
  const calculation::SectionProfile top = SectionSegments::SegmentAt(*resolution.Section, both, I);
  EXPECT_NEAR(top.FirstDiagram[1], 0, 1e-9);
  EXPECT_NEAR(top.ThirdFactor, h / (2 * I), 1e-9 * h / (2 * I));
}

// Simply supported under a uniform load w: v(x) = w x (L³ - 2 L x² + x³) / (24 E I) (AISC
// Manual, Table 3-23, case 1).
TEST(MemberDiagrams, SimpleSpanStationsAndDeflectionRange) {
  assemblydata::UseShippedCatalogues();
  const records::CalculationInputBlock inputs = designinputs::W18x50Beam(std::nullopt, std::nullopt);
  const auto frame = MemberDiagrams::Prepare(inputs, nullptr, numeric::UnitPreferences());
  ASSERT_TRUE(frame);
  ASSERT_TRUE(frame->Section);
  ASSERT_TRUE(frame->Scale);
  // Stations are fractions of the span, so they are multiplied by L before they enter the closed
  // form.
  const numeric::DoubleVector& stations = frame->Scale->Stations;
  EXPECT_EQ(stations[0], 0);
  EXPECT_EQ(stations[stations.Count() - 1], 1);

  const double w = 1.20 * kKip / kFoot;
  const double EI = inputs.MemberModel->ElasticModulus.BaseValue() * inputs.MemberSummary->SecondMoment.BaseValue();
  // The stations need not include 0.5, so the closed form is evaluated at the one nearest to it.
  // The deflection is symmetric and falls away from midspan, so that station has the largest
  // sampled value. At exactly 0.5 the formula becomes 5 w L⁴ / (384 E I).
  std::int32_t nearest = 0;
  for (std::int32_t k = 1; k < stations.Count(); ++k) {
    if (std::fabs(stations[k] - 0.5) < std::fabs(stations[nearest] - 0.5)) nearest = k;
  }
  const double x = stations[nearest] * L;
  const double v = w * x * (L * L * L - 2 * L * x * x + x * x * x) / (24 * EI);
  // The larger magnitude of the two ends of the range is taken, so the check holds whichever sign
  // a downward deflection has.
  const double extreme = std::max(std::fabs(frame->Scale->Range.Min), std::fabs(frame->Scale->Range.Max));
  EXPECT_NEAR(extreme, v, 1e-9 * v);

  // Without supports the member cannot be solved: its case selects no deflection, so no scale.
  records::CalculationInputBlock unsupported = inputs;
  unsupported.Nodes = std::make_shared<const std::vector<records::ItemSet<records::BoundInputValue>::Entry>>();
  const auto loose = MemberDiagrams::Prepare(unsupported, nullptr, numeric::UnitPreferences());
  ASSERT_TRUE(loose);
  EXPECT_FALSE(loose->Options.Has(CheckSelection::kDeflection));
  EXPECT_FALSE(loose->Scale);

  // A zero length is refused as a whole: no frame comes back, whereas the member without supports
  // still gets a frame that merely lacks its scale.
  records::CalculationInputBlock refused = inputs;
  refused.MemberLength = numeric::Quantity::FromBaseValue(numeric::QuantityKind::Length, 0);
  EXPECT_FALSE(MemberDiagrams::Prepare(refused, nullptr, numeric::UnitPreferences()));
}

}  // namespace
}  // namespace engine::analysis
