/*
 * Runs whole member calculations, from loads and supports to check ratios, and compares them with
 * values found by hand. Five beams are held against their closed formulas; further tests cover
 * absent or odd input, the notes attached to a result, AISC design examples, custom shapes and
 * thousands of loads. Runs mostly go through RunSingle, which takes one input block; where the
 * load case is to differ from the request, or be absent, Calculate is called directly. Values are
 * in newtons and metres unless a table says kips, and downward loads are negative. The catalogue
 * has to be loaded before a section is looked up in it.
 */
#include "engine/calculation/driver/Calculation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/analysis/member/LoadCase.h"
#include "engine/analysis/results/CheckSelection.h"
#include "engine/analysis/results/ResultEvaluation.h"
#include "engine/calculation/cases/LoadCases.h"
#include "engine/calculation/driver/MemberResolution.h"
#include "engine/checks/runners/CheckRunners.h"
#include "engine/checks/runners/CombinationEnvelope.h"
#include "engine/checks/runners/DiagramValues.h"
#include "engine/checks/shapes/ShapeModels.h"
#include "engine/codes/sections/ParametricShapes.h"
#include "engine/codes/sections/ShapeKinds.h"
#include "engine/codes/sections/ShapeModel.h"
#include "engine/records/ElementKindTags.h"
#include "numeric/Decimal.h"
#include "numeric/UnitPreferences.h"
#include "tests/engine/calculation/cases/InputBlocks.h"
#include "tests/engine/calculation/driver/DesignInputs.h"
#include "tests/support/TestSupport.h"

namespace {

using engine::calculation::Calculation;
using engine::calculation::CalculationOutcome;
using engine::calculation::CalculationResult;
using engine::records::CalculationInputBlock;
using engine::records::ElementKindTags;
using inputblocks::Block;
using inputblocks::Node;
using inputblocks::Point;
using inputblocks::Q;
using inputblocks::Range;
using designinputs::Ipe300;
using designinputs::UseShippedCatalogue;
using designinputs::W18x50Beam;
using designinputs::kFoot;
using designinputs::kKip;
using numeric::QuantityKind;

// Flexural stiffness: 210e9 x 8356e-8 = 17.55e6 N m². The deflection formulas below divide by it.
constexpr double kEI = inputblocks::kModulus * inputblocks::kInertia;
// Held as a positive magnitude, like P; the minus sign is added where the loads are built.
constexpr double q = 10e3;  // N/m, downwards
constexpr double P = 50e3;  // N, downwards

CalculationOutcome RunBeam(const CalculationInputBlock& inputs, std::optional<std::string> code = std::string("ASD"),
                       bool coarse = false) {
  // No shape is passed to the run, so the section can only come from the catalogue, which must be
  // loaded by then.
  UseShippedCatalogue();
  return Calculation::RunSingle(code, Ipe300(inputs), nullptr, coarse, numeric::UnitPreferences());
}

using Curve = std::function<double(double)>;

// Every sample of the series against the closed form, relative to the closed form's largest
// magnitude over the samples.
void ExpectSeries(const numeric::BoundedVector& positions, const numeric::BoundedVector& series, const Curve& f,
                  double relTol, const char* what) {
  SCOPED_TRACE(what);
  // A failed ASSERT leaves only this helper; the caller goes on with its next series.
  ASSERT_TRUE(series);
  ASSERT_EQ(positions.Count(), series.Count());
  // The tolerance is made absolute from the curve's peak because the curves pass through zero,
  // where a relative one would demand an exact match. With a peak moment of 45 kN m and 1e-9, a
  // sample may be off by 4.5e-5 N m.
  double scale = 0;
  for (int i = 0; i < positions.Count(); ++i) scale = std::max(scale, std::fabs(f(positions[i].Value())));
  for (int i = 0; i < positions.Count(); ++i) {
    const double x = positions[i].Value();
    ASSERT_NEAR(f(x), series[i].Value(), relTol * scale) << "at x = " << x;
  }
}

// One beam with its inputs and expected results. The curves take a position in metres from the
// left end and follow the signs of the computed series.
struct ClosedForm {
  const char* name;
  CalculationInputBlock inputs;
  Curve shear, moment, deflection;  // deflection upwards positive
  // Magnitudes. A maxDeflection of 0 marks a beam whose largest sag is not compared.
  double maxMoment, maxShear, maxDeflection;
  // Magnitudes in newtons, in the order of the supports from left to right.
  std::vector<double> reactions;
};

// IPE 300 (I = 8356 cm^4), E = 210 GPa, L = 6 m, w = 10 kN/m, P = 50 kN at a = 2 m; the beam
// formulas of any structural handbook (e.g. the AISC Manual, Table 3-23, cases 1, 7, 15, 22, 29).
std::vector<ClosedForm> ClosedForms() {
  const double L = 6;
  // The load's distances to the left and the right support, so they must add up to L.
  const double a = 2, b = 4;
  const auto pin = [](double x) { return Node("A", x, ElementKindTags::Pinned); };
  const auto roller = [](const char* id, double x) { return Node(id, x, ElementKindTags::Roller); };
  std::vector<ClosedForm> cases;
  // The formulas capture by copy because they outlive this function's locals. Peaks by hand: 10 x
  // 36 / 8 = 45 kN m and 10 x 6 / 2 = 30 kN.
  cases.push_back({"simple span under w",
                   Block(L, {}, {Range("w", 0, -q, L, -q, "0")}, {pin(0), roller("B", L)}),
                   [=](double x) { return q * (L / 2 - x); }, [=](double x) { return q * x * (L - x) / 2; },
                   [=](double x) { return -q * x * (L * L * L - 2 * L * x * x + x * x * x) / (24 * kEI); }, 45e3,
                   30e3, 5 * q * std::pow(L, 4) / (384 * kEI), {30e3, 30e3}});
  // The shear drops by P at the load, from 50 x 4 / 6 = 33.3 kN to -16.7 kN, and at x = a the
  // formula gives the right-hand value. Moment and deflection are continuous there, so either
  // branch would serve. The largest sag lies between the load and midspan and is left uncompared.
  cases.push_back({"simple span under P at a",
                   Block(L, {Point("P", a, -P, "0")}, {}, {pin(0), roller("B", L)}),
                   [=](double x) { return x < a ? P * b / L : -P * a / L; },
                   [=](double x) { return x <= a ? P * b * x / L : P * a * (L - x) / L; },
                   [=](double x) {
                     // The second branch is the first one seen from the right end, with a and b
                     // swapped: for x' = L - x, the term L² - x'² becomes 2 L x - x².
                     return x <= a ? -P * b * x * (L * L - b * b - x * x) / (6 * kEI * L)
                                   : -P * a * (L - x) * (2 * L * x - x * x - a * a) / (6 * kEI * L);
                   },
                   P * a * b / L, P * b / L, 0.0, {P * b / L, P * a / L}});
  // The fixed ends govern: -10 x 36 / 12 = -30 kN m there against +15 kN m at midspan, so
  // maxMoment is the size of a negative moment.
  cases.push_back({"fixed-fixed under w",
                   Block(L, {}, {Range("w", 0, -q, L, -q, "0")},
                         {Node("A", 0, ElementKindTags::Fixed), Node("B", L, ElementKindTags::Fixed)}),
                   [=](double x) { return q * (L / 2 - x); },
                   [=](double x) { return q * (6 * L * x - 6 * x * x - L * L) / 12; },
                   [=](double x) { return -q * x * x * (L - x) * (L - x) / (24 * kEI); }, q * L * L / 12, q * L / 2,
                   q * std::pow(L, 4) / (384 * kEI), {30e3, 30e3}});
  // The one support carries everything: 10 x 6 = 60 kN and 10 x 36 / 2 = 180 kN m. The free end
  // needs no node.
  cases.push_back({"cantilever under w",
                   Block(L, {}, {Range("w", 0, -q, L, -q, "0")}, {Node("A", 0, ElementKindTags::Fixed)}),
                   [=](double x) { return q * (L - x); }, [=](double x) { return -q * (L - x) * (L - x) / 2; },
                   [=](double x) { return -q * x * x * (6 * L * L - 4 * L * x + x * x) / (24 * kEI); },
                   q * L * L / 2, q * L, q * std::pow(L, 4) / (8 * kEI), {60e3}});
  const double T = 2 * L;
  const auto span = [=](double x) { return x <= L ? x : T - x; };  // the mirror image of span 1
  // The shear beside the middle support is 5 x 10 x 6 / 8 = 37.5 kN on either side, which adds up
  // to its reaction of 75 kN. Shear changes sign in the mirror image while moment and deflection
  // keep theirs, so only those two can use span.
  cases.push_back({"two equal spans under w",
                   Block(T, {}, {Range("w", 0, -q, T, -q, "0")}, {pin(0), roller("B", L), roller("C", T)}),
                   [=](double x) { return x < L ? q * (3 * L / 8 - x) : -q * (3 * L / 8 - (T - x)); },
                   [=](double x) {
                     // Distance from the nearer outer support. At the middle support s = 6 gives
                     // 135 - 180 = -45 kN m from either side.
                     const double s = span(x);
                     return 3 * q * L * s / 8 - q * s * s / 2;
                   },
                   [=](double x) {
                     const double s = span(x);
                     return -q * s * (L * L * L - 3 * L * s * s + 2 * s * s * s) / (48 * kEI);
                   },
                   q * L * L / 8, 5 * q * L / 8, 0.0, {22.5e3, 75e3, 22.5e3}});
  return cases;
}

TEST(CalculationClosedForms, TheFormulasGiveTheHandValues) {
  const auto cases = ClosedForms();
  // The expected numbers are typed in and not taken from the lambdas, so a slip in a formula shows
  // here before the formulas are used to judge the calculation.
  EXPECT_NEAR(9.6167e-3, -cases[0].deflection(3), 1e-7);
  EXPECT_NEAR(10.1312e-3, -cases[1].deflection(2), 1e-7);
  EXPECT_NEAR(66.667e3, cases[1].moment(2), 1);
  EXPECT_NEAR(1.9233e-3, -cases[2].deflection(3), 1e-7);
  EXPECT_NEAR(-30e3, cases[2].moment(0), 1e-6);
  EXPECT_NEAR(15e3, cases[2].moment(3), 1e-6);
  // At the free end: q L^4 / (8 EI) = 12.96e6 / (8 x 17.55e6) = 92.3 mm.
  EXPECT_NEAR(92.320e-3, -cases[3].deflection(6), 1e-6);
  EXPECT_NEAR(-45e3, cases[4].moment(6), 1e-6);
}

TEST(CalculationClosedForms, SeriesReactionsAndGoverningValuesMatchTheBeamFormulas) {
  for (const ClosedForm& c : ClosedForms()) {
    SCOPED_TRACE(c.name);
    const CalculationOutcome outcome = RunBeam(c.inputs);
    const CalculationResult& r = outcome.Result;
    const engine::records::AnalysisSeries& own = r.Setup->Series;
    ASSERT_EQ(600, own.Positions.Count());
    // Between breakpoints the exact solution is a polynomial of at most fourth degree, so 1e-9
    // leaves room for rounding but not for an approximate method.
    ExpectSeries(own.Positions, own.Polynomial0, c.shear, 1e-9, "shear");
    ExpectSeries(own.Positions, own.Polynomial2, c.moment, 1e-9, "moment");
    ExpectSeries(own.Positions, own.Polynomial4, c.deflection, 1e-9, "deflection");

    ASSERT_NE(nullptr, r.ForceValues);
    ASSERT_EQ(c.reactions.size(), r.ForceValues->size());
    for (std::size_t i = 0; i < c.reactions.size(); ++i) {
      ASSERT_NE(nullptr, (*r.ForceValues)[i].second.ReactionY);
      // Nodes are matched to the expected reactions by index, so the two lists must keep the same
      // order.
      EXPECT_NEAR(c.reactions[i], std::fabs((*r.ForceValues)[i].second.ReactionY->Value.BaseValue()), 1e-9 * c.reactions[i]);
    }

    // The dead load's strongest combination is the load itself: the governing values are the
    // closed-form extremes (the samples straddle peaks that are no breakpoints).
    ASSERT_TRUE(r.Evaluation->Flexure.Value);
    // Wider than the 1e-9 above because a peak can fall between two samples. With 600 evenly
    // spaced samples on 6 m, midspan is 0.005 m from the nearest one, which costs 10e3 x 0.005² /
    // 2 = 0.125 N m of 45 kN m, or 2.8e-6.
    EXPECT_TRUE(testsupport::NearRel(c.maxMoment, r.Evaluation->Flexure.Value->Demand.Value(), 1e-5));
    ASSERT_TRUE(r.Evaluation->Shear.Value);
    EXPECT_TRUE(testsupport::NearRel(c.maxShear, r.Evaluation->Shear.Value->Demand.Value(), 1e-5));
    ASSERT_NE(nullptr, r.DeflectionSummary);
    if (c.maxDeflection > 0) {
      // Downward deflection is negative, so the largest sag is the minimum.
      EXPECT_TRUE(testsupport::NearRel(-c.maxDeflection, r.DeflectionSummary->Minimum.Value(), 1e-5));
    }
    // A loaded beam has at least one combination and therefore extremes, unlike the case without
    // loads further down.
    EXPECT_FALSE(r.Combinations->empty());
    EXPECT_NE(nullptr, r.Extremes);
  }
}

}  // namespace

namespace {

// One pin and one roller make the beam statically determinate. The positions fit Uniform's default
// length of 6 m.
const std::vector<engine::records::BoundInputValue> kSimpleSupports{Node("A", 0, ElementKindTags::Pinned),
                                                                    Node("B", 6, ElementKindTags::Roller)};

CalculationInputBlock Uniform(double length = 6) {
  return Block(length, {}, {Range("w", 0, -q, length, -q, "0")}, kSimpleSupports);
}

// Code and text must both match in full, so rewording a note in the calculation breaks the tests
// that look for it.
bool HasNote(const CalculationResult& r, std::string_view code, std::string_view text) {
  for (const auto& note : r.Notes) {
    if (note.Code == code && note.Text == text) return true;
  }
  return false;
}

TEST(CalculationEdges, ACaseWithoutLoadsChecksItsOwnVectorsAndDrawsNoDeflection) {
  const CalculationOutcome outcome = RunBeam(Block(6, {}, {}, kSimpleSupports));
  const CalculationResult& r = outcome.Result;
  // Combinations is present but empty while Extremes is null, so a reader of the result has to
  // allow for both forms of nothing.
  EXPECT_TRUE(r.Combinations->empty());
  EXPECT_EQ(nullptr, r.Extremes);
  // Identity is tested, not equal content: with no combinations to envelop, the vectors are the
  // case's own series and not a copy of them.
  EXPECT_TRUE(r.Vectors.Positions.SameObject(r.Setup->Series.Positions));
  EXPECT_TRUE(r.Vectors.Polynomial2.SameObject(r.Setup->Series.Polynomial2));
  // The deflection flag stays off, and both deflection outputs stay null with it.
  EXPECT_FALSE(outcome.Flags.Has(engine::analysis::CheckSelection::kDeflection));
  EXPECT_EQ(nullptr, r.DeflectedShape);
  EXPECT_EQ(nullptr, r.DeflectionSummary);
  // A check without a demand is not required; not checked is kept for one that could not be made.
  EXPECT_EQ(engine::checks::CheckState::NotRequired, r.Evaluation->Flexure.Status.State);
}

TEST(CalculationEdges, TheDeflectedShapeIsDrawnFromZeroToOneWithItsPeakAtTheDrawingHeight) {
  const CalculationResult r = RunBeam(Uniform()).Result;
  ASSERT_NE(nullptr, r.DeflectedShape);
  // The shape is drawn over a fraction of the length, so the 6 m span must end at exactly 1.
  EXPECT_EQ(0, r.DeflectedShape->X.First());
  EXPECT_EQ(1, r.DeflectedShape->X.Last());
  EXPECT_NEAR(22, r.DeflectedShape->Y.Range().Max, 1e-12);  // the sag drawn upwards, sign reversed
}

TEST(CalculationEdges, AnAbsentDesignCodeIsTheAllowableStressCodeWithANote) {
  // An empty optional stands for a code that was not given, XYZ for one that is not recognised.
  // Both must reach the capacity of ASD, each with its own note.
  const CalculationResult absent = RunBeam(Uniform(), std::nullopt).Result;
  const CalculationResult asd = RunBeam(Uniform(), std::string("ASD")).Result;
  const CalculationResult unknown = RunBeam(Uniform(), std::string("XYZ")).Result;
  ASSERT_TRUE(absent.Evaluation->Flexure.Value && asd.Evaluation->Flexure.Value);
  EXPECT_EQ(asd.Evaluation->Flexure.Value->Capacity->Value(), absent.Evaluation->Flexure.Value->Capacity->Value());
  EXPECT_EQ(asd.Evaluation->Flexure.Value->Capacity->Value(), unknown.Evaluation->Flexure.Value->Capacity->Value());
  // Omega = 1.67 is the allowable-stress safety factor for flexure, so the fallback shows in the
  // check itself and not just in the note.
  EXPECT_EQ(1.67, absent.Checks->Flexure->Omega);
  EXPECT_TRUE(HasNote(absent, "design-code", "No design code was given; the allowable-stress code (ASD) was used."));
  EXPECT_TRUE(HasNote(unknown, "design-code",
                      "The design code 'XYZ' is not known; the allowable-stress code (ASD) was used."));
  for (const auto& note : asd.Notes) EXPECT_NE("design-code", note.Code);
  // Strength design multiplies by phi: a larger capacity than Mn / 1.67.
  const CalculationResult lrfd = RunBeam(Uniform(), std::string("LRFD")).Result;
  // phi Mn / (Mn / Omega) = 0.90 x 1.67 = 1.503. Mn cancels, so the strength of the section need
  // not be known.
  EXPECT_NEAR(0.90 * 1.67, lrfd.Evaluation->Flexure.Value->Capacity->Value() / asd.Evaluation->Flexure.Value->Capacity->Value(),
              1e-12);
}

TEST(CalculationEdges, PositionsCutTheMemberIntoSegmentsAndThoseOffTheMemberAreNoted) {
  struct Case {
    const char* name;
    std::vector<double> positions;
    std::size_t segments;
    bool noted;
  };
  const Case cases[] = {{"no positions: one segment", {}, 1, false},
                        {"at 2 and 4: three", {2, 4}, 3, false},
                        {"at 2 and 7: two, 7 noted", {2, 7}, 2, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CalculationInputBlock inputs = Uniform();
    // Copies the list but not the nodes, which stay shared. The hinges go in after the support at
    // 6 m, so the list is not in order of position.
    auto nodes = std::vector<std::shared_ptr<const engine::records::BoundInputValue>>(*inputs.Nodes);
    for (double x : c.positions) {
      nodes.push_back(std::make_shared<const engine::records::BoundInputValue>(
          engine::records::ToBoundInputValue(Q(QuantityKind::Length, x), ElementKindTags::Hinge, std::nullopt)));
    }
    // The list is const once shared, so a new one takes the place of the old.
    inputs.Nodes = std::make_shared<const std::vector<std::shared_ptr<const engine::records::BoundInputValue>>>(nodes);
    // The calculation takes its segment cuts from the request's nodes; the hinges lie on a
    // continuous member here only to be cut at, so the supports alone carry the loads.
    CalculationInputBlock supportsOnly = inputs;
    // A hinge inside a span on two supports would make it a mechanism with no solution, so the
    // load case is built from the original nodes.
    supportsOnly.Nodes = Uniform().Nodes;
    const std::optional<engine::analysis::LoadCase> loadCase =
        engine::calculation::LoadCases::Expand(std::string("ASD"), Ipe300(supportsOnly));
    // Calculate is called directly here, without RunBeam, which otherwise loads the catalogue.
    UseShippedCatalogue();
    const CalculationInputBlock section = Ipe300(inputs);
    const CalculationResult r = Calculation::Calculate(section.PointLoads, section.DistributedLoads,
                                                       engine::calculation::CalculationRequests::FromInputs(section),
                                                       nullptr, false, false, loadCase, numeric::UnitPreferences(),
                                                       std::string("ASD"))
                                    .Result;
    // Cuts at 2 and 4 give 0-2, 2-4 and 4-6. The cut at 7 is dropped, which leaves 0-2 and 2-6.
    ASSERT_TRUE(r.CheckResults->Flexure);
    // The supports at 0 and 6 are positions too; they add no cut at the member's ends.
    EXPECT_EQ(c.segments, r.CheckResults->Flexure->SegmentResults->size());
    // Compared in both directions, so a note that appears without an outside position fails as
    // well.
    EXPECT_EQ(c.noted, HasNote(r, "position-outside", "1 position lies outside the member and divides nothing."));
  }
}

TEST(CalculationEdges, InputsThatCannotBeCalculatedFailWithTheirReason) {
  // This block has neither length nor supports, and the message speaks of the length, so the
  // length is what gets reported.
  testsupport::ExpectFailure<std::invalid_argument>(
      [] { (void)RunBeam(Block(0, {}, {}, {})); },
      "The design cannot be calculated: the member length is 0 m; it must be finite and above 0.");
  CalculationInputBlock inputs = Uniform();
  // The block has a length, loads and supports; what is absent is the load case, passed as
  // nullopt. Calculate then throws and does not return an empty result.
  testsupport::ExpectFailure<std::invalid_argument>(
      [&] {
        (void)Calculation::Calculate(inputs.PointLoads, inputs.DistributedLoads,
                                     engine::calculation::CalculationRequests::FromInputs(inputs), nullptr, true, false,
                                     std::nullopt, numeric::UnitPreferences(), std::nullopt);
      },
      "The design cannot be calculated: the member has no span between its ends.");
}

TEST(CalculationEdges, TheNotesNameTheAssumedFactorsAndWhatWasLeftOut) {
  // No factors are given, so the ones assumed have to be named in the notes.
  const CalculationResult plain = RunBeam(Uniform()).Result;
  EXPECT_TRUE(HasNote(plain, "effective-length", "K = default 1.0"));
  EXPECT_TRUE(HasNote(plain, "unbraced-length", "Lb = segment length (no unbraced length given)."));
  EXPECT_TRUE(HasNote(plain, "moment-gradient", "Cb = 1.0 assumed."));
  EXPECT_TRUE(HasNote(plain, "stiffeners", "Stiffeners: none (no stiffeners assumed)."));

  CalculationInputBlock given = Uniform();
  auto parameters = std::make_shared<engine::records::DesignParameters>();
  // Only one of the two factors is given, so one note must say given and the other default.
  parameters->EffectiveLengthFactorX = numeric::Decimal::Parse("1.5");
  // A length of 0 is a given value and not an absent one, so the note about the assumed length
  // must not appear.
  parameters->UnbracedLength = Q(QuantityKind::Length, 0);
  given.DesignParameters = parameters;
  // 7 m is past the end of the 6 m member. Such a load is dropped with a note and the run goes on,
  // whereas a zero length throws.
  given.PointLoads = std::make_shared<const std::vector<std::shared_ptr<const engine::records::InputValue>>>(
      std::vector{std::make_shared<const engine::records::InputValue>(Point("off", 7, -1e3))});
  const CalculationResult r = RunBeam(given).Result;
  EXPECT_TRUE(HasNote(r, "effective-length", "Kx = 1.5 given"));
  EXPECT_TRUE(HasNote(r, "effective-length", "Ky = default 1.0"));
  for (const auto& note : r.Notes) EXPECT_NE("unbraced-length", note.Code);
  EXPECT_TRUE(HasNote(r, "load-off-member", "A load lies off the member and was left out."));

  // A load but no supports: this must not throw, and the result must still hold entries that can
  // be read.
  const CalculationResult loose = RunBeam(Block(6, {Point("P", 2, -1e3)}, {}, {})).Result;
  EXPECT_TRUE(HasNote(loose, "no-solution", "The member is not supported: it has no solution and nothing was checked."));
  // Nothing was analysed, so nothing passes: every entry and summary group is not checked.
  for (const auto* entry : {&loose.Evaluation->Shear.Status, &loose.Evaluation->Flexure.Status,
                            &loose.Evaluation->Deflection.Status, &loose.Evaluation->Compression.Status}) {
    EXPECT_EQ(engine::checks::CheckState::NotChecked, entry->State);
    EXPECT_EQ("the member has no solution (not supported)", entry->Absence->Detail);
  }
  // The summary has to pass the state on, or an unsupported member would look like one with
  // nothing to check.
  const engine::calculation::RunSummary looseSummary = engine::calculation::RunSummary::FromResult(loose);
  EXPECT_EQ(engine::checks::CheckState::NotChecked, looseSummary.FlexureStatus.State);
  EXPECT_EQ(engine::checks::CheckState::NotChecked, looseSummary.SecondThirdDerivedStatus.State);
}

}  // namespace

namespace {

// AISC Design Examples (v15.0) F.1-1A/F.1-1B and F.1-2B, with the span's shear and the
// deflection 5wL^4/384EI by hand: ratios within 0.5 % of the printed values.
TEST(CalculationDesignExamples, TheW18x50BeamUnderBothCodes) {
  UseShippedCatalogue();
  struct Case {
    const char* name;
    const char* code;
    // 0 means braced along the whole length; nullopt means that no length was given, which leaves
    // the full 35 ft as the unbraced length.
    std::optional<double> unbraced;
    std::optional<const char*> divisor;
    // Capacities are design or allowable strengths already, so a ratio is demand over capacity
    // with no further factor.
    double moment, momentCapacity;  // kip ft
    double shear, shearCapacity;    // kips
    std::optional<double> deflectionRatio;
  };
  // Demands on the 35 ft span: 1.74 x 35² / 8 = 266.4 kip ft and 1.74 x 35 / 2 = 30.45 kips under
  // strength design; the second row follows in the same way from 1.2 kip/ft. The deflection limit
  // is 420 in / 360 = 1.167 in, which the sag of 1.746 in exceeds.
  const Case cases[] = {
      {"braced, strength design (F.1-1A)", "LRFD", 0.0, std::nullopt, 1.74 * 35 * 35 / 8, 378.75, 30.45, 191.7,
       std::nullopt},
      {"unbraced, allowable stress (F.1-2B), L/360", "ASD", std::nullopt, "360", 183.75, 92.0 / 1.67, 21.0, 127.8,
       1.746 / 1.167},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CalculationResult r =
        Calculation::RunSingle(std::string(c.code), W18x50Beam(c.unbraced, c.divisor), nullptr, false,
                               numeric::UnitPreferences())
            .Result;
    const auto& flexure = r.Evaluation->Flexure;
    ASSERT_TRUE(flexure.Value && flexure.Value->Ratio);
    EXPECT_TRUE(testsupport::NearRel(c.moment * kKip * kFoot, flexure.Value->Demand.Value(), 1e-5));
    // 266.4 / 378.75 = 0.70 with bracing and 183.75 / 55.1 = 3.34 without, so the rows cover both
    // sides of 1. The wider tolerance allows for the rounding of printed capacities.
    EXPECT_TRUE(testsupport::NearRel(c.moment / c.momentCapacity, flexure.Value->Ratio->Value(), 5e-3));
    const auto& shear = r.Evaluation->Shear;
    ASSERT_TRUE(shear.Value && shear.Value->Ratio);
    EXPECT_TRUE(testsupport::NearRel(c.shear * kKip, shear.Value->Demand.Value(), 1e-5));
    EXPECT_TRUE(testsupport::NearRel(c.shear / c.shearCapacity, shear.Value->Ratio->Value(), 5e-3));
    // The load is transverse, so there is no axial demand and neither axial check is required.
    EXPECT_EQ(engine::checks::CheckState::NotRequired, r.Evaluation->Compression.Status.State);
    EXPECT_EQ(engine::checks::CheckState::NotRequired, r.Evaluation->Tension.Status.State);
    // The divisor decides whether deflection is checked at all; the row without one expects not
    // required.
    if (c.deflectionRatio) {
      ASSERT_TRUE(r.Evaluation->Deflection.Value && r.Evaluation->Deflection.Value->Ratio);
      EXPECT_TRUE(testsupport::NearRel(*c.deflectionRatio, r.Evaluation->Deflection.Value->Ratio->Value(), 5e-3));
      EXPECT_EQ(engine::checks::CheckState::Fails, r.Evaluation->Deflection.Status.State);
    } else {
      EXPECT_EQ(engine::checks::CheckState::NotRequired, r.Evaluation->Deflection.Status.State);
    }
    const engine::calculation::RunSummary summary = engine::calculation::RunSummary::FromResult(r);
    // Exact equality: the summary must carry the ratio of the entry and not a value worked out
    // anew.
    EXPECT_EQ(flexure.Value->Ratio->Value(), summary.FlexureRatio);
  }
}

}  // namespace

namespace {

// W14X132 column of 30 ft, pinned at the base, held laterally at the top and free to shorten
// there, under D 140 and L 420 kips along its axis at the top (AISC Design Example E.1A):
// Pu = 840 kips against phi Pn = 893 kips, Pa = 560 kips against Pn / Omega = 594 kips,
// flexural buckling about y (Lc = 30 ft, K = 1.0 by default).
TEST(CalculationDesignExamples, TheW14x132ColumnUnderBothCodes) {
  UseShippedCatalogue();
  const double L = 30 * kFoot;
  const auto axial = [&](const char* id, double kips, std::optional<std::string> category) {
    auto load = Point(id, L, -kips * kKip, std::move(category));
    // An angle of 0 turns the load along the axis. Negative and at the top, it presses on the
    // pinned base and compresses the full height, since the roller takes no axial force.
    load.Angle = Q(QuantityKind::Angle, 0);
    return load;
  };
  // The load without a category has to count as live to give the expected demands: 1.2 x 140 + 1.6
  // x 420 = 840 kips under strength design and 140 + 420 = 560 kips under allowable stress.
  CalculationInputBlock inputs = Block(L, {axial("D", 140, "0"), axial("L", 420, std::nullopt)}, {},
                                       {Node("A", 0, ElementKindTags::Pinned), Node("B", L, ElementKindTags::Roller)});
  auto summary = std::make_shared<engine::records::MemberSummary>();
  summary->Area = Q(QuantityKind::Area, 38.8 * designinputs::kInch * designinputs::kInch);
  summary->SecondMoment = Q(QuantityKind::SecondMoment, 1530 * std::pow(designinputs::kInch, 4));
  summary->Section = engine::records::SectionChoice{};
  // The record sets a single second moment, so what buckling about y needs has to come from the
  // section found under this name.
  summary->Section->Reference1 = "W14X132";
  inputs.MemberSummary = summary;
  inputs.MemberModel = designinputs::W18x50Beam(0.0, std::nullopt).MemberModel;  // A992

  struct Case {
    const char* code;
    double demand, capacity;  // kips
  };
  for (const Case& c : {Case{"LRFD", 840, 893.2}, Case{"ASD", 560, 594.3}}) {
    SCOPED_TRACE(c.code);
    const CalculationResult r =
        Calculation::RunSingle(std::string(c.code), inputs, nullptr, false, numeric::UnitPreferences()).Result;
    const auto& compression = r.Evaluation->Compression;
    ASSERT_TRUE(compression.Value && compression.Value->Ratio);
    // The axial force is constant along the member, so nothing is lost between samples and the
    // demand must agree to rounding.
    EXPECT_TRUE(testsupport::NearRel(c.demand * kKip, compression.Value->Demand.Value(), 1e-9));
    // 840 / 893.2 = 0.940 and 560 / 594.3 = 0.942: both pass with about 6 % to spare.
    EXPECT_TRUE(testsupport::NearRel(c.demand / c.capacity, compression.Value->Ratio->Value(), 5e-3));
    EXPECT_EQ(engine::checks::CheckState::Passes, compression.Status.State);
  }
}

}  // namespace

namespace {

using engine::checks::CheckState;

// Takes the block by value and replaces its member records, leaving the caller's block alone. No
// section name is set, so the shape must be passed to the run separately, with an area and inertia
// here that match it. The unit weight of 0 keeps self-weight out of the hand calculation.
CalculationInputBlock CustomBar(CalculationInputBlock inputs, double area, double inertia) {
  auto summary = std::make_shared<engine::records::MemberSummary>();
  summary->Area = Q(QuantityKind::Area, area);
  summary->SecondMoment = Q(QuantityKind::SecondMoment, inertia);
  inputs.MemberSummary = summary;
  auto model = std::make_shared<engine::records::MemberModel>();
  model->ElasticModulus = Q(QuantityKind::Stress, 200e9);
  model->ShearModulus = Q(QuantityKind::Stress, 77e9);
  model->YieldStrength = Q(QuantityKind::Stress, 250e6);
  model->TensileStrength = Q(QuantityKind::Stress, 400e6);
  model->UnitWeight = Q(QuantityKind::ForcePerVolume, 0);
  inputs.MemberModel = model;
  return inputs;
}

// A custom 20 x 100 mm bar (Fy 250 MPa, E 200 GPa) as a cantilever of 1 m under 5 kN dead load at
// its free end, allowable stress. By hand: Lb d / t^2 = 250, so F11-2 gives
// Mn = (1.52 - 0.274 x 250 x 250 / 200000) My = 1.434 x 8.333 = 11.953 kN m, Mn / 1.67 = 7.158;
// Vn = 0.6 Fy Aw Cv (G4, kv = 1.2, Cv = 1) = 300 kN, / 1.67 = 179.6 kN.
TEST(CalculationCustomSections, ARectangularBarCantileverFromItsShape) {
  engine::codes::RectangleShape bar;
  bar.Width = Q(QuantityKind::Length, 0.020);
  bar.Height = Q(QuantityKind::Length, 0.100);
  const auto shape = engine::checks::ShapeModels::Create(bar);
  // A = 0.02 x 0.1 = 0.002 m² and I = 0.02 x 0.1³ / 12 = 1.667e-6 m⁴ are those of the bar above,
  // so analysis and checks describe one section.
  const CalculationInputBlock inputs = CustomBar(
      Block(1, {Point("P", 1, -5e3, "0")}, {}, {Node("A", 0, ElementKindTags::Fixed)}), 0.002, 0.02 * 0.001 / 12);
  const CalculationResult r =
      Calculation::RunSingle(std::string("ASD"), inputs, shape, false, numeric::UnitPreferences()).Result;
  // Resolved without a section name: the shape passed in takes the place of a catalogue entry.
  ASSERT_TRUE(r.Resolution->Definition.Resolved);
  ASSERT_TRUE(r.Evaluation->Flexure.Value && r.Evaluation->Flexure.Value->Ratio);
  // The fixed end takes 5 kN x 1 m = 5 kN m, so the ratio is 5 / 7.158 = 0.699. The shear is 5 kN
  // all along and gives 5 / 179.6 = 0.028.
  EXPECT_TRUE(testsupport::NearRel(5.0 / 7.158, r.Evaluation->Flexure.Value->Ratio->Value(), 5e-3));
  ASSERT_TRUE(r.Evaluation->Shear.Value && r.Evaluation->Shear.Value->Ratio);
  EXPECT_TRUE(testsupport::NearRel(5.0 / 179.6, r.Evaluation->Shear.Value->Ratio->Value(), 5e-3));
}

// A lipped Z has no flexure, shear or compression rule here: those entries and their summary
// groups are not checked (never a pass), while tension is checked.
TEST(CalculationCustomSections, ALippedZIsNotCheckedWhereNoRuleApplies) {
  const auto zed = engine::codes::ShapeModel::CreateForItem(engine::codes::ShapeKinds::LippedZ);
  // Joined below by a transverse load, so that flexure, shear and compression all have a demand;
  // an entry without one could come out as not required and prove nothing about the rules.
  auto axial = Point("N", 3, -10e3, "0");
  axial.Angle = Q(QuantityKind::Angle, 0);
  const CalculationInputBlock inputs =
      CustomBar(Block(3, {Point("P", 1.5, -1e3, "0"), axial}, {},
                      {Node("A", 0, ElementKindTags::Pinned), Node("B", 3, ElementKindTags::Roller)}),
                4e-4, 1e-6);
  const CalculationResult r = Calculation::RunSingle(std::string("ASD"), inputs,
                                                     engine::checks::ShapeModels::Create(*zed), false,
                                                     numeric::UnitPreferences())
                                  .Result;
  EXPECT_EQ(CheckState::NotChecked, r.Evaluation->Flexure.Status.State);
  EXPECT_EQ(CheckState::NotChecked, r.Evaluation->Shear.Status.State);
  EXPECT_EQ(CheckState::NotChecked, r.Evaluation->Compression.Status.State);
  // A pass or not required would both do here; what is ruled out is that the lack of rules for the
  // shape spreads to tension.
  EXPECT_NE(CheckState::NotChecked, r.Evaluation->Tension.Status.State);
  const engine::calculation::RunSummary summary = engine::calculation::RunSummary::FromResult(r);
  EXPECT_EQ(CheckState::NotChecked, summary.FlexureStatus.State);
  EXPECT_EQ(CheckState::NotChecked, summary.ShearStatus.State);
  // The axial group joins compression and tension, and not checked outranks a pass or not required
  // from tension.
  EXPECT_EQ(CheckState::NotChecked, summary.AxialStatus.State);
}

// The simple span under w (6 m, 10 kN/m) made of 5,000 loads of one kind: w/n over the whole
// span each, w over each of n equal stretches, or wL/n at the middle of each stretch. For an even
// n the point loads give the same midspan moment as w: R L/2 - sum P (L/2 - x_i) = wL^2/4 -
// (wL^2/n^2)(n^2/8) = wL^2/8, constant between the two middle loads; both reactions are wL/2.
TEST(CalculationManyLoads, FiveThousandLoadsOfEachKindGiveTheSimpleSpanValues) {
  // Must stay even: with an odd count one point load would sit at midspan, and the moment there
  // would no longer be exactly wL²/8.
  constexpr int kCount = 5000;
  const double L = 6;
  enum class Kind { FullSpan, Stretches, Points };
  for (const Kind kind : {Kind::FullSpan, Kind::Stretches, Kind::Points}) {
    SCOPED_TRACE(static_cast<int>(kind));
    std::vector<engine::records::InputValue> points;
    std::vector<engine::records::RangeInputValue> ranges;
    for (int i = 0; i < kCount; ++i) {
      const std::string id = "w" + std::to_string(i);
      const double a = L * i / kCount;
      // The same expression as the next stretch's start, so neighbours share one double and leave
      // neither gap nor overlap. The last stretch ends at L itself, so rounding cannot carry it
      // past the member's end.
      const double b = i + 1 == kCount ? L : L * (i + 1) / kCount;
      // Shares of the 60 kN total: 10 kN/m / 5000 = 2 N/m over the whole span, the full 10 kN/m
      // over 1.2 mm, or 12 N at a point.
      if (kind == Kind::FullSpan) ranges.push_back(Range(id, 0, -q / kCount, L, -q / kCount, "0"));
      if (kind == Kind::Stretches) ranges.push_back(Range(id, a, -q, b, -q, "0"));
      if (kind == Kind::Points) points.push_back(Point(id, L * (i + 0.5) / kCount, -q * L / kCount, "0"));
    }
    const CalculationResult r =
        RunBeam(Block(L, std::move(points), std::move(ranges), kSimpleSupports)).Result;
    ASSERT_TRUE(r.Evaluation->Flexure.Value);
    EXPECT_TRUE(testsupport::NearRel(q * L * L / 8, r.Evaluation->Flexure.Value->Demand.Value(), 1e-5));
    ASSERT_TRUE(r.Evaluation->Shear.Value);
    // The first point load sits 0.6 mm in from the support, so the shear at the end is still the
    // whole reaction of 30 kN.
    EXPECT_TRUE(testsupport::NearRel(q * L / 2, r.Evaluation->Shear.Value->Demand.Value(), 1e-5));
    ASSERT_NE(nullptr, r.ForceValues);
    ASSERT_EQ(2u, r.ForceValues->size());
    for (const auto& [node, force] : *r.ForceValues) {
      ASSERT_NE(nullptr, force.ReactionY);
      // 1e-9 of 30 kN is 3e-5 N, so rounding must not build up while 5,000 loads are summed.
      EXPECT_TRUE(testsupport::NearRel(q * L / 2, std::fabs(force.ReactionY->Value.BaseValue()), 1e-9));
    }
  }
}

}  // namespace
