/*
 * Checks how a series kind turns a result block into figure data, and how it styles its main line
 * and reads a selection. Most tests start from the shared beam entry or its series and compare
 * with BeamProviders, a table of hand-worked values, limits and ratios, through small helpers that
 * tell an absent vector or ratio from a present one. Other tests take checks, demands or limits
 * out of the block to see what falls away. The fixture keeps a theme installed throughout. The
 * suffix test writes to the default text registry, which outlives it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/calculation/driver/Calculation.h"
#include "engine/calculation/driver/CalculationResult.h"
#include "engine/checks/runners/CheckRunners.h"
#include "geometry/drawing/LabelLayout.h"
#include "numeric/QuantityKindTags.h"
#include "numeric/UnitPreferences.h"
#include "services/guard/Guard.h"
#include "tests/engine/calculation/driver/DesignInputs.h"
#include "tests/support/MessageReporter.h"
#include "tests/ui/results/figures/BeamResultEntry.h"
#include "tests/ui/results/figures/ResultFiguresTestSupport.h"
#include "ui/results/entry/TextKeys.h"
#include "ui/results/figures/SeriesContent.h"
#include "util/core/KeyedRegistry.h"
#include "util/core/LocalizedText.h"
#include "util/core/TextRegistry.h"

namespace {

using numeric::BoundedVector;
using numeric::QuantityKindTags;
using ui::results::ResultBlock;
using ui::results::ResultFigureData;
using ui::results::SeriesContent;
using ui::results::SeriesKind;

// The elements of a vector as doubles; empty for an absent vector.
std::vector<double> ValuesOf(const BoundedVector& v) {
  std::vector<double> out;
  // An absent vector and a present one without elements both come out empty here, so a test that
  // has to tell them apart asks IsAbsent itself.
  if (v.IsAbsent()) return out;
  for (std::int32_t i = 0; i < v.Count(); ++i) out.push_back(v[i].Value());
  return out;
}

// One copy per sample, so a constant limit can be compared element by element. The parentheses
// matter: braces would make a list of the two numbers.
std::vector<double> Repeated(double value) { return std::vector<double>(beamentry::kSamples, value); }

// The sample index doubles as the position along the member, so sample 3 is worked out at x = 3.
// The positions check in the beam test confirms this spacing.
std::vector<double> HandValues(const std::function<double(double)>& f) {
  std::vector<double> out;
  for (std::int32_t i = 0; i < beamentry::kSamples; ++i) out.push_back(f(i));
  return out;
}

// The tolerance is absolute up to a magnitude of 1 and relative above it: 1e-9 for an expected
// 0.01, but 5e-4 for an expected 500000. A failed size check leaves this helper before any element
// is read, though the calling test goes on.
void ExpectNear(const std::vector<double>& actual, const std::vector<double>& expected, const std::string& what) {
  ASSERT_EQ(actual.size(), expected.size()) << what;
  for (std::size_t i = 0; i < actual.size(); ++i) {
    EXPECT_NEAR(actual[i], expected[i], 1e-9 * std::max(1.0, std::fabs(expected[i]))) << what << " at " << i;
  }
}

// One provider's expected figure data for the beam entry with every show flag set.
struct ProviderCase {
  SeriesKind Kind;
  // Gives the expected value at a position, already with the sign and divisor the provider
  // applies.
  std::function<double(double)> Values;
  std::string_view Tag;
  std::optional<double> Upper;  // a constant limit along the member; none for no limit
  std::optional<double> Lower;
  // The ratios are expected from the checks and not from the values: tension has values of zero
  // and still a ratio of 0.05.
  std::optional<double> FirstRatio;
  std::optional<double> SecondRatio;
  // The expectation when the entry's own invert flag is false.
  bool Inverted;
};

// The beam's values by hand (BeamResultEntry.h) and its checks' limits and ratios.
std::vector<ProviderCase> BeamProviders() {
  using beamentry::kModulus;
  using beamentry::kShearArea;
  // Axial joins the two one-sided kinds: the upper limit and first ratio of compression with the
  // lower limit and second ratio of tension. StressC is StressB with the sign turned, so their
  // limits change places: 250e6 and -345e6 become 345e6 and -250e6.
  return {
      {SeriesKind::Shear, beamentry::Shear, QuantityKindTags::Force, 100000.0, -100000.0, 0.3, 0.3, false},
      {SeriesKind::Axial, [](double) { return 20000.0; }, QuantityKindTags::Force, 200000.0, -300000.0, 0.1, 0.05,
       true},
      {SeriesKind::Compression, [](double) { return 20000.0; }, QuantityKindTags::Force, 200000.0, std::nullopt, 0.1,
       std::nullopt, true},
      {SeriesKind::Tension, [](double) { return 0.0; }, QuantityKindTags::Force, std::nullopt, -300000.0, std::nullopt,
       0.05, true},
      {SeriesKind::Moment, beamentry::Moment, QuantityKindTags::Moment, 500000.0, -500000.0, 0.09, 0.09, false},
      {SeriesKind::Angle, beamentry::Slope, QuantityKindTags::Angle, std::nullopt, std::nullopt, std::nullopt,
       std::nullopt, false},
      {SeriesKind::Length, beamentry::Deflection, QuantityKindTags::SecondaryLength, std::nullopt, std::nullopt,
       std::nullopt, std::nullopt, false},
      {SeriesKind::LimitedLength, beamentry::Deflection, QuantityKindTags::SecondaryLength, 6.0 / 360.0,
       -6.0 / 360.0, 0.4, 0.4, false},
      {SeriesKind::StressA, [](double x) { return beamentry::Shear(x) / kShearArea; }, QuantityKindTags::Stress,
       200.0e6, -200.0e6, 0.6, 0.6, false},
      {SeriesKind::StressB, [](double x) { return beamentry::Moment(x) / kModulus; }, QuantityKindTags::Stress,
       250.0e6, -345.0e6, 0.2, 0.3, false},
      {SeriesKind::StressC, [](double x) { return -beamentry::Moment(x) / kModulus; }, QuantityKindTags::Stress,
       345.0e6, -250.0e6, 0.4, 0.5, false},
  };
}

// An expectation of none demands an absent vector; a present but empty one fails. Otherwise the
// limit must have one equal element per sample.
void ExpectLimit(const BoundedVector& actual, const std::optional<double>& expected, const std::string& what) {
  if (!expected) {
    EXPECT_TRUE(actual.IsAbsent()) << what;
    return;
  }
  ExpectNear(ValuesOf(actual), Repeated(*expected), what);
}

// Presence is compared first, and a mismatch leaves the helper, so an empty optional is not read
// below.
void ExpectRatio(const std::optional<double>& actual, const std::optional<double>& expected, const std::string& what) {
  ASSERT_EQ(actual.has_value(), expected.has_value()) << what;
  if (expected) {
    EXPECT_NEAR(*actual, *expected, 1e-12) << what;
  }
}

// Every provider's style needs the application theme.
class SeriesContentTest : public ::testing::Test {
 protected:
  // Built anew for each test before its body runs, and destroyed after it, so the providers made
  // in a test have a theme for their whole life.
  const resultfigurestest::InstalledTheme theme_{false};
};

// Runs the whole table against one entry that has checks, demands and show flags, with the invert
// flag off.
TEST_F(SeriesContentTest, EachProviderTakesItsSeriesLimitsRatiosAndSignFromTheBeamEntry) {
  const ui::results::ResultEntry entry = beamentry::BeamEntry();
  for (const ProviderCase& c : BeamProviders()) {
    const SeriesContent provider(c.Kind);
    const std::string name = provider.ToString();
    const ResultFigureData data = provider.GetFigureData(entry.Block(), false);
    ExpectNear(ValuesOf(data.Positions), HandValues([](double x) { return x; }), name + " positions");
    ExpectNear(ValuesOf(data.Values), HandValues(c.Values), name + " values");
    ASSERT_TRUE(data.CaseValues.has_value()) << name;
    // Stops the test on a wrong count, because the next line reads the second case by index.
    ASSERT_EQ(data.CaseValues->size(), 2u) << name;
    // The case values must pass through the same sign and divisor as the main values: for StressC
    // each is the negated moment over the modulus too.
    ExpectNear(ValuesOf((*data.CaseValues)[1]), HandValues(c.Values), name + " case values");
    EXPECT_EQ(data.KindTag, c.Tag) << name;
    ExpectLimit(data.UpperLimits, c.Upper, name + " upper limit");
    ExpectLimit(data.LowerLimits, c.Lower, name + " lower limit");
    ExpectRatio(data.FirstRatio, c.FirstRatio, name + " first ratio");
    ExpectRatio(data.SecondRatio, c.SecondRatio, name + " second ratio");
    EXPECT_EQ(data.Inverted, c.Inverted) << name;
    EXPECT_TRUE(data.Visible) << name;
    EXPECT_FALSE(data.Faded) << name;
    EXPECT_FALSE(data.HideLimitLines) << name;
    // These providers give neither a sample scale nor a second series, so both have to stay unset
    // and not zero or empty.
    EXPECT_FALSE(data.SampleScale.has_value()) << name;
    EXPECT_TRUE(data.SecondValues.IsAbsent()) << name;
  }
}

TEST_F(SeriesContentTest, OnlyTheMomentFollowsTheEntrysInvertFlag) {
  const ui::results::ResultEntry entry = beamentry::BeamEntry();
  for (const ProviderCase& c : BeamProviders()) {
    const SeriesContent provider(c.Kind);
    // The flag turns the moment from false to true. The axial kinds stay inverted and the others
    // stay upright whatever its value.
    const bool expected = c.Kind == SeriesKind::Moment ? true : c.Inverted;
    EXPECT_EQ(provider.GetFigureData(entry.Block(), true).Inverted, expected) << provider.ToString();
  }
}

TEST_F(SeriesContentTest, VisibilityFollowsTheShowFlagsOrAPresentOutcome) {
  // Visible with no show flag set, with and without the checks; then with ShowLength alone.
  struct Case {
    SeriesKind Kind;
    bool WithoutChecks;
    bool WithChecks;
    bool LengthOnly;
  };
  // With the checks present, the force and moment kinds show themselves. The limited length and
  // the stresses stay hidden even then, because they wait for their show flag.
  const Case cases[] = {
      {SeriesKind::Shear, false, true, false},        {SeriesKind::Axial, false, true, false},
      {SeriesKind::Compression, false, true, false},  {SeriesKind::Tension, false, true, false},
      {SeriesKind::Moment, false, true, false},       {SeriesKind::Angle, false, false, false},
      {SeriesKind::Length, false, false, false},      {SeriesKind::LimitedLength, false, false, true},
      {SeriesKind::StressA, false, false, false},     {SeriesKind::StressB, false, false, false},
      {SeriesKind::StressC, false, false, false},
  };
  // The three blocks differ in one respect each: none set, checks added, or ShowLength set. A
  // change in visibility can therefore be traced to that one input.
  ResultBlock bare;
  bare.SetSeries(beamentry::BeamSeries());
  // A copy, so adding the checks leaves the bare block without them.
  ResultBlock checked = bare;
  checked.SetChecks(beamentry::BeamChecks());
  ResultBlock lengthOnly = bare;
  lengthOnly.SetShowLength(true);
  for (const Case& c : cases) {
    const SeriesContent provider(c.Kind);
    EXPECT_EQ(provider.GetFigureData(bare, false).Visible, c.WithoutChecks) << provider.ToString();
    EXPECT_EQ(provider.GetFigureData(checked, false).Visible, c.WithChecks) << provider.ToString();
    EXPECT_EQ(provider.GetFigureData(lengthOnly, false).Visible, c.LengthOnly) << provider.ToString();
  }
  // Each show flag on its own turns on its providers.
  ResultBlock angle = bare;
  angle.SetShowAngle(true);
  EXPECT_TRUE(SeriesContent(SeriesKind::Angle).GetFigureData(angle, false).Visible);
  ResultBlock stress = bare;
  stress.SetShowStress(true);
  EXPECT_TRUE(SeriesContent(SeriesKind::StressC).GetFigureData(stress, false).Visible);
  // ShowLength is already set on this block and left Length hidden in the loop above, so it is
  // ShowLengthA that turns it on.
  lengthOnly.SetShowLengthA(true);
  EXPECT_TRUE(SeriesContent(SeriesKind::Length).GetFigureData(lengthOnly, false).Visible);
}

// Visibility is only a flag in the data: the values are filled in even when it is false, so a
// caller has to look at the flag before drawing.
TEST_F(SeriesContentTest, ABlockWithoutChecksOrDemandsStillGivesItsSeriesAndNoLimitsOrRatios) {
  ResultBlock block;
  block.SetSeries(beamentry::BeamSeries());
  for (const ProviderCase& c : BeamProviders()) {
    const SeriesContent provider(c.Kind);
    const ResultFigureData data = provider.GetFigureData(block, false);
    EXPECT_FALSE(data.Visible) << provider.ToString();
    EXPECT_TRUE(data.UpperLimits.IsAbsent()) << provider.ToString();
    EXPECT_TRUE(data.LowerLimits.IsAbsent()) << provider.ToString();
    EXPECT_FALSE(data.FirstRatio || data.SecondRatio) << provider.ToString();
    // Without a case list the optional itself is empty, which differs from the present but empty
    // list that an empty case series gives.
    EXPECT_FALSE(data.CaseValues.has_value()) << provider.ToString();
    ExpectNear(ValuesOf(data.Values), HandValues(c.Values), provider.ToString());
  }
}

// Fills the demands only in part, so that each provider meets either a complete path to its ratio
// or one that breaks off midway.
TEST_F(SeriesContentTest, ARatioIsTakenOnlyWithItsWholeChainAndCleanedToZeroWithinItsBound) {
  ResultBlock block;
  block.SetSeries(beamentry::BeamSeries());
  engine::analysis::CheckEvaluation demands;
  demands.Shear.Value.emplace();  // a demand without a ratio
  // No checks are set on this block, so 0.85 and 0.40 can come only from the demands.
  demands.Compression = beamentry::Demand(0.85);
  demands.Tension = beamentry::Demand(0.40);
  engine::analysis::GoverningFlexureValue flexure;
  // A value of 3e-16 with a bound of 1.0 counts as rounding noise. The ratio must come out as
  // exactly 0.0, which is why it is compared without a tolerance below.
  flexure.Ratio = numeric::BoundedDouble(3e-16, 1.0);
  demands.Flexure.Value = flexure;
  block.SetDemands(demands);
  engine::analysis::ResultSummary stresses;
  // StressB takes its first ratio from this demand. Its second ratio and both ratios of StressA
  // have no demand behind them and stay empty.
  stresses.SecondPositive = beamentry::Demand(0.7);  // the rest of the chain is absent
  block.SetStressDemands(stresses);

  const ResultFigureData shear = SeriesContent(SeriesKind::Shear).GetFigureData(block, false);
  EXPECT_FALSE(shear.FirstRatio || shear.SecondRatio);
  const ResultFigureData axial = SeriesContent(SeriesKind::Axial).GetFigureData(block, false);
  ExpectRatio(axial.FirstRatio, 0.85, "compression");
  ExpectRatio(axial.SecondRatio, 0.40, "tension");
  const ResultFigureData moment = SeriesContent(SeriesKind::Moment).GetFigureData(block, false);
  // Cleaning to zero must not remove the ratio: a present 0.0 is a result, whereas an empty
  // optional means there was none.
  ASSERT_TRUE(moment.FirstRatio.has_value());
  EXPECT_EQ(*moment.FirstRatio, 0.0);
  const ResultFigureData length = SeriesContent(SeriesKind::LimitedLength).GetFigureData(block, false);
  EXPECT_FALSE(length.FirstRatio || length.SecondRatio);
  const ResultFigureData stressB = SeriesContent(SeriesKind::StressB).GetFigureData(block, false);
  ExpectRatio(stressB.FirstRatio, 0.7, "stress B first");
  EXPECT_FALSE(stressB.SecondRatio.has_value());
  const ResultFigureData stressA = SeriesContent(SeriesKind::StressA).GetFigureData(block, false);
  EXPECT_FALSE(stressA.FirstRatio || stressA.SecondRatio);
}

// Clears one limit at a time. StressB has the second limit above and the first below, StressC the
// reverse, and StressA the third limit on both sides.
TEST_F(SeriesContentTest, TheStressLimitsFallBackToTheFirstLimitWhereTheirsIsAbsent) {
  // (second limit present, third limit present) → the upper and lower limits of A, B and C.
  struct Case {
    const char* Name;
    bool Second;
    bool Third;
    SeriesKind Kind;
    std::optional<double> Upper;
    std::optional<double> Lower;
  };
  // Without the second limit, B's upper limit goes from 250e6 to the first limit of 345e6, and C's
  // lower limit from -250e6 to -345e6. A has no such fallback and loses both limits. Clearing the
  // third limit leaves B as it was.
  const Case cases[] = {
      {"B without the second limit", false, true, SeriesKind::StressB, 345.0e6, -345.0e6},
      {"C without the second limit", false, true, SeriesKind::StressC, 345.0e6, -345.0e6},
      {"A without the third limit", true, false, SeriesKind::StressA, std::nullopt, std::nullopt},
      {"B without the third limit", true, false, SeriesKind::StressB, 250.0e6, -345.0e6},
  };
  for (const Case& c : cases) {
    // Fetched again for each case, so a limit cleared for one case is back for the next.
    engine::checks::CheckRunResults checks = beamentry::BeamChecks();
    if (!c.Second) checks.SectionSecondLimits = {};
    if (!c.Third) checks.SectionThirdLimits = {};
    ResultBlock block;
    block.SetSeries(beamentry::BeamSeries());
    block.SetChecks(checks);
    const ResultFigureData data = SeriesContent(c.Kind).GetFigureData(block, false);
    ExpectLimit(data.UpperLimits, c.Upper, std::string(c.Name) + " upper");
    ExpectLimit(data.LowerLimits, c.Lower, std::string(c.Name) + " lower");
  }
  // Without the first limit as well, B has its second limit above and nothing below; with no
  // stress limit at all none of the three has limits.
  engine::checks::CheckRunResults checks = beamentry::BeamChecks();
  checks.SectionFirstLimits = {};
  ResultBlock block;
  // No series is set on this block: the limits are worked out from the checks alone.
  block.SetChecks(checks);
  ExpectLimit(SeriesContent(SeriesKind::StressB).GetFigureData(block, false).LowerLimits, std::nullopt, "B lower");
  checks.SectionSecondLimits = {};
  checks.SectionThirdLimits = {};
  block.SetChecks(checks);
  for (SeriesKind kind : {SeriesKind::StressA, SeriesKind::StressB, SeriesKind::StressC}) {
    const ResultFigureData data = SeriesContent(kind).GetFigureData(block, false);
    EXPECT_TRUE(data.UpperLimits.IsAbsent() && data.LowerLimits.IsAbsent());
  }
}

TEST_F(SeriesContentTest, TheMomentLimitsAreTheFlexuralDesignStrengthOfTheEntrysCode) {
  // The W18×50 beam, braced continuously, calculated under each code; its flexure check's
  // strengths become the moment provider's limits. Hand values: Fy = 50 ksi, Zx = 101 in³,
  // Mp = 5050 kip·in = 420.8 kip·ft; LRFD φMp = 0.9 Mp = 378.75 kip·ft, ASD Mp / 1.67 = 252.0 kip·ft
  // (1 kip·ft = 1355.818 N·m).
  constexpr double kKipFoot = 1355.8179483314004;
  designinputs::UseShippedCatalogue();
  const struct {
    const char* code;
    double designKipFoot;
  } cases[] = {{"LRFD", 378.75}, {"ASD", 5050.0 / 12.0 / 1.67}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    const engine::calculation::CalculationResult run =
        engine::calculation::Calculation::RunSingle(std::string(c.code), designinputs::W18x50Beam(0.0, std::nullopt),
                                                    nullptr, false, numeric::UnitPreferences())
            .Result;
    // Stops here if the calculation gave no check results, since the pointer is dereferenced
    // below.
    ASSERT_NE(run.CheckResults, nullptr);
    ResultBlock block;
    block.SetChecks(*run.CheckResults);
    const ResultFigureData data = ui::results::MomentSeriesContent().GetFigureData(block, false);
    ASSERT_FALSE(data.UpperLimits.IsAbsent());
    // Without this, an empty limit vector would let the loop below pass with nothing compared.
    ASSERT_GT(data.UpperLimits.Count(), 0);
    for (std::int32_t i = 0; i < data.UpperLimits.Count(); ++i) {
      // The limits are in N·m and are divided back to kip·ft: about 513516 N·m under LRFD becomes
      // 378.75. The tolerance of 0.05 is therefore in kip·ft.
      EXPECT_NEAR(data.UpperLimits[i].Value() / kKipFoot, c.designKipFoot, 0.05) << i;
      // The same strength with its sign turned, at every sample: the beam is expected to be as
      // strong in negative bending as in positive.
      EXPECT_NEAR(data.LowerLimits[i].Value() / kKipFoot, -c.designKipFoot, 0.05) << i;
    }
    // No show flag is set, so the visibility comes from the flexure check alone.
    EXPECT_TRUE(data.Visible);
  }
}

// GetFigureData passes the case values on without comparing lengths. A mismatch is first noticed
// by the rebuild, which reports it and goes on.
TEST_F(SeriesContentTest, CaseSeriesAreHandedOnWhateverTheirLengthAndAnEmptyListStaysEmpty) {
  ui::results::ResultEntry entry = beamentry::BeamEntry();
  ResultBlock block = entry.Block();
  engine::records::AnalysisSeries shortCase = beamentry::BeamSeries();
  // The moment provider reads its case values from this member, so the second case has two
  // elements where the positions have one per sample.
  shortCase.Polynomial2 = BoundedVector::FromDoubles(std::vector<double>{1.0, 2.0});
  block.SetCaseSeries(ResultBlock::SeriesList{beamentry::BeamSeries(), shortCase});
  entry.SetBlock(block);
  ui::results::MomentSeriesContent moment;
  const ResultFigureData data = moment.GetFigureData(entry.Block(), false);
  ASSERT_TRUE(data.CaseValues.has_value());
  EXPECT_EQ((*data.CaseValues)[1].Count(), 2);
  // Has to exist before the rebuild, so that the soft guard's message is collected here and can be
  // counted.
  const testsupport::CapturedReports reports(services::Guard::Soft());
  EXPECT_NO_THROW(moment.RebuildFromEntry(entry));
  // One message for the one case of the wrong length; the matching case adds none.
  EXPECT_EQ(reports->messages.size(), 1U);
  // The utilisation must survive the reported case, so the rebuild still did the rest of its work.
  ASSERT_TRUE(moment.Utilization().has_value());
  EXPECT_NEAR(*moment.Utilization(), 0.09, 1e-12);

  // A list that was set but holds no cases stays a present, empty list and is not turned into an
  // absent one.
  block.SetCaseSeries(ResultBlock::SeriesList{});
  const ResultFigureData none = moment.GetFigureData(block, false);
  ASSERT_TRUE(none.CaseValues.has_value());
  EXPECT_TRUE(none.CaseValues->empty());
}

// Position and value come from separate vectors, so both have to be present and hold an element
// before there is a point to mark.
TEST_F(SeriesContentTest, ASelectedPointNeedsBothVectorsWithAnElement) {
  const SeriesContent provider(SeriesKind::Shear);
  using ui::results::DiagramSelection;
  using ui::results::SelectionPoint;
  EXPECT_FALSE(provider.SelectedPoint(std::nullopt));
  EXPECT_FALSE(provider.SelectedPoint(DiagramSelection{}));
  const BoundedVector one = BoundedVector::FromDoubles(std::vector<double>{2.0});
  const BoundedVector empty = BoundedVector::FromDoubles(std::vector<double>{});
  EXPECT_FALSE(provider.SelectedPoint(DiagramSelection{SelectionPoint{one, {}}, {}}));
  EXPECT_FALSE(provider.SelectedPoint(DiagramSelection{SelectionPoint{{}, one}, {}}));
  // The position vector is present here but has no element. Testing for presence alone would go on
  // to read a first element that is not there.
  EXPECT_FALSE(provider.SelectedPoint(DiagramSelection{SelectionPoint{empty, one}, {}}));
  // The value is five times the position, 10 against 2, so an exchange of the two would show.
  const auto point = provider.SelectedPoint(DiagramSelection{SelectionPoint{one, one * numeric::BoundedDouble(5)}, {}});
  ASSERT_TRUE(point.has_value());
  EXPECT_EQ(point->first.Value(), 2.0);
  EXPECT_EQ(point->second.Value(), 10.0);

  EXPECT_EQ(provider.SelectedItems(std::nullopt), nullptr);
  // The second item has no value vector and is dropped, while the first is kept. One incomplete
  // item does not discard the whole list.
  const auto items =
      provider.SelectedItems(DiagramSelection{std::nullopt, {SelectionPoint{one, one}, SelectionPoint{one, {}}}});
  ASSERT_NE(items, nullptr);
  ASSERT_EQ(items->size(), 1u);
  EXPECT_EQ((*items)[0].Position.Value(), 2.0);
}

// Registers short texts for the two suffixes, styles each kind and reads the suffixes back. The
// axial kinds count compression as positive and stresses B and C count tension as positive, so
// their suffixes are reversed.
TEST_F(SeriesContentTest, TheArrowedProvidersMarkNegativeValuesWithTheirSignSuffixes) {
  // The default registry is shared beyond this test, and the texts put in here are not taken out
  // at the end.
  auto& registry = util::TextRegistry::Default();
  auto tension = std::make_shared<util::LocalizedText>();
  tension->Add(0, "T");
  auto compression = std::make_shared<util::LocalizedText>();
  compression->Add(0, "C");
  registry.AddFor(ui::results::SectionText::TensionSuffix, tension);
  registry.AddFor(ui::results::SectionText::CompressionSuffix, compression);

  struct Case {
    SeriesKind Kind;
    std::optional<std::string> Positive;
    std::optional<std::string> Negative;
  };
  // The leading space comes from the provider, since the registered texts are only T and C. Kinds
  // without suffixes must leave both optionals empty, not set to an empty text.
  const Case cases[] = {
      {SeriesKind::Axial, " C", " T"},      {SeriesKind::Compression, " C", " T"}, {SeriesKind::Tension, " C", " T"},
      {SeriesKind::StressB, " T", " C"},    {SeriesKind::StressC, " T", " C"},     {SeriesKind::Shear, {}, {}},
      {SeriesKind::Moment, {}, {}},         {SeriesKind::StressA, {}, {}},
  };
  for (const Case& c : cases) {
    SeriesContent provider(c.Kind);
    // The suffixes are looked up during this call, so the texts have to be registered first.
    provider.ApplyResultStyle();
    const ui::results::ResultStyle& style = provider.Style().MainLine.PartStyle;
    EXPECT_EQ(style.PositiveSuffix, c.Positive) << provider.ToString();
    EXPECT_EQ(style.NegativeSuffix, c.Negative) << provider.ToString();
    // Arrows go together with suffixes: a kind has both or neither.
    const bool arrowed = c.Positive.has_value();
    EXPECT_EQ(style.DrawArrows, arrowed) << provider.ToString();
    // The finer arrow settings are checked only where arrows are drawn, as they say nothing about
    // the other kinds.
    if (arrowed) {
      EXPECT_FALSE(style.ArrowsForPositive);
      EXPECT_TRUE(style.ArrowsForNegative);
      EXPECT_FALSE(style.ArrowHeads);
    }
  }
  // An entry without a text is the empty text; a missing entry too (the note), not the key.
  registry.AddFor(ui::results::SectionText::TensionSuffix, std::make_shared<util::LocalizedText>());
  // Registering under the same key again puts the empty text in place of C, so the providers
  // styled from here on find nothing to show.
  registry.AddFor(ui::results::SectionText::CompressionSuffix, std::make_shared<util::LocalizedText>());
  SeriesContent stress(SeriesKind::StressB);
  stress.ApplyResultStyle();
  // The separating space is still added to an empty text, so the suffix is one space and not an
  // empty optional.
  EXPECT_EQ(stress.Style().MainLine.PartStyle.PositiveSuffix, std::optional<std::string>(" "));
  // std::get throws if the note holds another alternative, so this also shows that the note is a
  // string and not unset.
  EXPECT_EQ(std::get<std::string>(stress.NoteTextPart()), "");
}

TEST_F(SeriesContentTest, TheSketchResultKindsAreTheAxialMomentAndShearProviders) {
  const ui::results::ResultEntry entry = beamentry::BeamEntry();
  // Builds the figure data of both providers from the same block and compares them without a
  // tolerance, since the same input taken the same way must give identical numbers.
  const auto same = [&](const SeriesContent& kind, SeriesKind provider) {
    const ResultFigureData a = kind.GetFigureData(entry.Block(), false);
    const ResultFigureData b = SeriesContent(provider).GetFigureData(entry.Block(), false);
    EXPECT_EQ(ValuesOf(a.Values), ValuesOf(b.Values));
    EXPECT_EQ(ValuesOf(a.UpperLimits), ValuesOf(b.UpperLimits));
    EXPECT_EQ(a.FirstRatio, b.FirstRatio);
    EXPECT_EQ(a.KindTag, b.KindTag);
  };
  // Passed as a temporary, which lives until the call returns; the helper keeps no reference to
  // it.
  same(ui::results::ResultContentKind0(), SeriesKind::Axial);
  same(ui::results::ResultContentKind1(), SeriesKind::Moment);
  same(ui::results::ResultContentKind2(), SeriesKind::Shear);
}

}  // namespace
