// The check runs: deflection and member limits, section limits by the sign of (level − c)/I,
// tension capacities under both codes, and the reasons of absent runs. Expected values are hand
// calculations from the inputs.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tests/engine/checks/strengths/Sections.h"
#include "engine/checks/runners/CheckRunners.h"
#include "engine/checks/runners/CombinationEnvelope.h"
#include "engine/checks/runners/FlexureShearChecks.h"
#include "engine/checks/runners/DesignChecks.h"
#include "engine/checks/runners/SegmentSet.h"
#include "engine/checks/strengths/DesignCode.h"
#include "engine/checks/strengths/FactorSets.h"
#include "engine/records/AnalysisSetup.h"
#include "engine/records/CheckResults.h"
#include "engine/records/DesignParameters.h"
#include "engine/records/MemberModel.h"
#include "engine/records/SectionProperties.h"
#include "numeric/Quantity.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/VirtualClock.h"
#include "services/core/DiagnosticsReporter.h"
#include "services/core/IEventTracker.h"
#include "services/core/Log.h"
#include "util/base/JsonText.h"

namespace {

using engine::checks::CheckReason;
using engine::checks::CheckRunInputs;
using engine::checks::CheckRunners;
using engine::checks::DesignCheckSet;
using engine::checks::DesignCodeKey;
using engine::checks::FlexureCheck;
using engine::records::BoundedSegment;
using numeric::BoundedDouble;
using numeric::BoundedVector;

// The third field is the length, derived here so that it cannot disagree with the two ends. The
// flag marks a free end, which gets twice the deflection allowance.
BoundedSegment Segment(double start, double end, bool free) {
  return {BoundedDouble::FromDouble(start), BoundedDouble::FromDouble(end), BoundedDouble::FromDouble(end - start),
          free};
}

// A member of 9.5 with a free end of 1.5, a span of 6 and a free end of 2. Inputs hands out the
// addresses of the fixture's own members, so the fixture must outlive the run, and a test changes
// the members before it calls Inputs.
struct RunFixture {
  DesignCheckSet checks;
  std::vector<BoundedSegment> segments{Segment(0, 1.5, true), Segment(1.5, 7.5, false), Segment(7.5, 9.5, true)};
  // The segment index of each sample: the second and third samples both lie in the middle segment.
  // Every entry must be a valid index into segments.
  std::vector<std::int32_t> samples{0, 1, 1, 2};
  engine::records::MemberModel model;
  engine::records::DesignParameters parameters;
  CheckRunInputs Inputs(std::string_view code = DesignCodeKey::AllowableStress) {
    CheckRunInputs in;
    in.Checks = &checks;
    in.Segments = segments;
    in.Model = &model;
    in.Parameters = &parameters;
    in.SampleSegments = samples;
    in.DesignCode = code;
    in.Length = 9.5;
    return in;
  }
};

TEST(CheckRunners, DeflectionLimitsPerSegmentWithTwiceTheAllowanceAtFreeEnds) {
  RunFixture f;
  f.parameters.SegmentRatio = numeric::Decimal(360);
  const auto r = CheckRunners::Run(f.Inputs());
  ASSERT_TRUE(r.DeflectionLimits);
  // 2·1.5/360, 6/360, 6/360, 2·2/360.
  const double expected[] = {0.008333333333333333, 0.016666666666666666, 0.016666666666666666, 0.011111111111111112};
  // One limit per sample, not per segment: the middle segment's 6/360 appears twice.
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(r.DeflectionLimits[i].Value(), expected[i], 1e-9 * expected[i]);
  // No section: the four runs are absent as not checked, the limits are still made.
  for (const auto* absence : {&r.FlexureAbsence, &r.TensionAbsence, &r.CompressionAbsence, &r.ShearAbsence}) {
    ASSERT_TRUE(absence->has_value());
    EXPECT_EQ((*absence)->Reason, CheckReason::NoSection);
  }
  EXPECT_FALSE(r.Flexure || r.Tension || r.Compression || r.Shear);

  // Without a ratio, or with a negative one, there is no limit vector at all; a limit of zero or
  // below would fail every deflection.
  f.parameters.SegmentRatio.reset();
  EXPECT_FALSE(CheckRunners::Run(f.Inputs()).DeflectionLimits);
  f.parameters.SegmentRatio = numeric::Decimal(-360);
  EXPECT_FALSE(CheckRunners::Run(f.Inputs()).DeflectionLimits);
}

TEST(CheckRunners, SectionLimitsFollowTheSignOfTheSectionVector) {
  struct Case {
    const char* name;
    bool second;
    std::vector<double> first, secondLimits;
  };
  // Over the section vector -0.1, 0, 0.1 the first limits are S, F, F and the second limits F, S,
  // S: the two strengths swap where the sign turns negative, and zero goes with the positive side.
  const Case cases[] = {{"F = 5, S = 7", true, {7, 5, 5}, {5, 7, 7}}, {"S absent: F everywhere", false, {5, 5, 5}, {5, 5, 5}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunFixture f;
    f.model.MemberStrength1 = numeric::Quantity::FromBaseValue(numeric::QuantityKind::Stress, 5);
    if (c.second) f.model.MemberStrength2 = numeric::Quantity::FromBaseValue(numeric::QuantityKind::Stress, 7);
    CheckRunInputs in = f.Inputs();
    // One level on each side of the axis and one on it, so the treatment of zero is pinned down
    // too.
    in.SectionVector = BoundedVector::FromDoubles(std::vector<double>{-0.1, 0, 0.1});
    const auto r = CheckRunners::Run(in);
    ASSERT_TRUE(r.SectionFirstLimits && r.SectionSecondLimits);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(r.SectionFirstLimits[i].Value(), c.first[static_cast<std::size_t>(i)]);
      EXPECT_EQ(r.SectionSecondLimits[i].Value(), c.secondLimits[static_cast<std::size_t>(i)]);
    }
    EXPECT_FALSE(r.SectionThirdLimits);
    ASSERT_TRUE(r.FirstLimits);
    // The same limit is kept in two layouts: one entry for each of the three segments and one for
    // each of the four samples.
    EXPECT_EQ(r.FirstLimits->PerSegment.size(), 3u);
    EXPECT_EQ(r.FirstLimits->PerSample.Count(), 4);
    // Along the member the second limits exist only if S is given, whereas the limits over the
    // section fall back to F.
    EXPECT_EQ(r.SecondLimits.has_value(), c.second);
  }
}

TEST(CheckRunners, TensionCapacityIsTheSmallerScaledLimitState) {
  // Yielding Fy·Ag = 300 MPa · 0.003 m² = 900 kN; rupture Fu·0.75·Ag = 800 kN.
  engine::records::SectionProperties section = strengthtests::RectangularBar(0.03, 0.1, 300e6);
  // Solved backwards from the rupture load: 800 kN over an effective area of 0.75 · 0.003 m² gives
  // Fu of about 355.6 MPa.
  section.TensileStrength = 800e3 / (0.75 * 0.003);
  struct Case {
    std::string_view code;
    double yielding, rupture;
  };
  // Allowable stress divides: 900/1.67 = 538.9 kN and 800/2 = 400 kN. Strength design multiplies:
  // 0.9 · 900 = 810 kN and 0.75 · 800 = 600 kN. Rupture is the smaller under both codes, so it is
  // the design strength expected below.
  const Case cases[] = {{DesignCodeKey::AllowableStress, 900e3 / 1.67, 400e3},
                        {DesignCodeKey::StrengthDesign, 810e3, 600e3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    RunFixture f;
    f.checks.Section = std::make_shared<const engine::records::SectionProperties>(section);
    // Only the tension set-up is made; the flexure run therefore has a section but nothing to work
    // with, which the last assertion looks at.
    f.checks.Tension = engine::checks::TensionFactors::Create(f.parameters).Factors;
    const auto r = CheckRunners::Run(f.Inputs(c.code));
    ASSERT_TRUE(r.Tension);
    EXPECT_NEAR(*r.Tension->YieldingStrength, c.yielding, 1e-9 * c.yielding);
    EXPECT_NEAR(*r.Tension->RuptureStrength, c.rupture, 1e-9 * c.rupture);
    EXPECT_NEAR(*r.Tension->DesignStrength, c.rupture, 1e-9 * c.rupture);
    EXPECT_EQ(r.Tension->PositionStrengths.Count(), 4);
    EXPECT_FALSE(r.TensionAbsence);
    // Set-ups not made: not checked, never a pass.
    ASSERT_TRUE(r.FlexureAbsence);
    EXPECT_EQ(r.FlexureAbsence->Reason, CheckReason::NoRuleForSection);
  }
}

TEST(CheckRunners, CompressionWithoutAnEffectiveLengthFactorIsNotChecked) {
  RunFixture f;
  f.checks.Section =
      std::make_shared<const engine::records::SectionProperties>(strengthtests::RectangularBar(0.1, 0.1, 345e6));
  auto factors = engine::checks::CompressionFactors::Create(f.parameters).Factors;
  // Only this factor is cleared and the others stay as created, so the absence can come from
  // nothing else. The run must not assume a factor of its own.
  factors.EffectiveLengthFactorY.reset();
  f.checks.Compression = factors;
  const auto r = CheckRunners::Run(f.Inputs());
  EXPECT_FALSE(r.Compression);
  ASSERT_TRUE(r.CompressionAbsence);
  EXPECT_EQ(r.CompressionAbsence->Reason, CheckReason::NoEffectiveLengthFactor);
}

TEST(CheckRunners, ASampleNamingNoSegmentFailsTheLimits) {
  RunFixture f;
  f.parameters.SegmentRatio = numeric::Decimal(360);
  // The fixture has segments 0 to 2, so 3 is one past the end. The exception leaves Run, unlike
  // the failure of a single check, which is recorded as the reason of its absence.
  f.samples = {0, 3};
  EXPECT_THROW((void)CheckRunners::Run(f.Inputs()), std::out_of_range);
}

// The flexure run of an unbraced 35 ft W18X50 (Cb = 1): the segment's own Lb, so φbMn = 82.8 and
// Mn/Ωb = 55.1 kip·ft at every sample (AISC Design Examples F.1-1A); the run keeps the design
// values of every limit state.
TEST(CheckRunners, FlexureRunGivesEverySampleItsSegmentsDesignStrengthDesignExampleF11A) {
  const double kFoot = 0.3048;
  const double kKipFoot = strengthtests::kKip * kFoot;
  const double span = 35 * kFoot;
  // Without interior positions there is a single segment, so the unbraced length is the whole span
  // of 35 ft (10.668 m).
  const auto segments = engine::checks::SegmentSet::FromPositions({}, span);
  const auto section =
      std::make_shared<const engine::records::SectionProperties>(strengthtests::W18x50Si());
  const BoundedVector moments = BoundedVector::FromDoubles(std::vector<double>{0, 100e3, 0});
  const std::vector<std::int32_t> samples{0, 0, 0};
  struct Case {
    std::string_view code;
    double expected;  // kip-ft
  };
  const Case cases[] = {{DesignCodeKey::StrengthDesign, 82.8}, {DesignCodeKey::AllowableStress, 55.1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    engine::records::DesignParameters p;
    engine::records::MemberModel model;
    // The set-ups must be made before the run, from the same code, section and segments. The
    // inputs then point into design, which has to live until the run is over.
    const auto design = engine::checks::DesignChecks::Run(c.code, section, p, segments, moments, moments);
    CheckRunInputs in;
    in.Checks = &design.Checks;
    in.Segments = segments;
    in.Model = &model;
    in.Parameters = &p;
    // With a single combination the largest and smallest moments are the same vector.
    in.LargestMoments = moments;
    in.SmallestMoments = moments;
    in.SampleSegments = samples;
    in.DesignCode = c.code;
    in.Length = span;
    const auto r = CheckRunners::Run(in);
    ASSERT_TRUE(r.Flexure) << (r.FlexureAbsence ? static_cast<int>(r.FlexureAbsence->Reason) : -1);
    ASSERT_EQ(r.Flexure->SegmentStrengths->size(), 1u);
    // The strength comes back in N·m and is divided down to kip·ft; the 0.5 % tolerance covers the
    // rounding of the published values.
    EXPECT_NEAR((*r.Flexure->SegmentStrengths)[0].Value() / kKipFoot, c.expected, 0.005 * c.expected);
    ASSERT_EQ(r.Flexure->PositionStrengths.Count(), 3);
    // Compared exactly, since the sample takes over its segment's strength without a further
    // calculation. Even the last sample, where the moment is zero, gets one.
    EXPECT_EQ(r.Flexure->PositionStrengths[2].Value(), (*r.Flexure->SegmentStrengths)[0].Value());
    const auto& limits = *(*r.Flexure->SegmentResults)[0];
    ASSERT_TRUE(limits.LateralTorsionalBuckling && limits.LateralTorsionalBuckling->Value);
    // Lateral-torsional buckling governs at this unbraced length. The equality also shows that the
    // stored limit state already includes φ or Ω, as the segment strength does.
    EXPECT_EQ(*limits.LateralTorsionalBuckling->Value, (*r.Flexure->SegmentStrengths)[0].Value());
    EXPECT_TRUE(r.Shear);
  }
}

// A tee (kips, inches: Fy 50, Sx 3.0, Zx 5.5) whose stem is in tension under positive moment.
engine::records::SectionProperties TeeUs() {
  // Starts from the W18X50 in the same units, so each field not set below keeps that shape's
  // value.
  engine::records::SectionProperties s = strengthtests::W18x50Us();
  s.ShapeKind = "Tee";
  s.Symmetry = engine::records::SectionSymmetry::Single;
  s.Area = 7.35;
  s.InertiaX = 40;
  s.InertiaY = 20;
  // The smaller modulus, at the stem's tip, sets My = 50 · 3.0 = 150; the top one would give 500.
  s.SectionModulusX = 3.0;
  s.SectionModulusXTop = 10.0;
  // Fy·Zx = 50 · 5.5 = 275 exceeds 1.6 My = 240, so the cap of 1.6 My decides the case with the
  // stem in tension.
  s.PlasticModulusX = 5.5;
  s.TorsionConstant = 0.6;
  s.RadiusOfGyrationY = 1.65;
  s.Depth = 9.0;
  s.WebHeight = 9.0;
  return s;
}

// Two combinations give +10 and −9 at the same sample: the envelope's Maximum and Minimum keep
// both signs, so the tee's yielding is My = Fy·Sx = 150 kip·in (F9-2, stem in compression
// somewhere) and not Mp = min(Fy·Zx, 1.6 My) = 240 (F9-1/F9-3, stem in tension only).
TEST(CheckRunners, OppositeMomentsOfTwoCombinationsGiveTheTeeBothSigns) {
  std::vector<engine::records::AnalysisSeries> sets(2);
  sets[0].Polynomial2 = BoundedVector::FromDoubles(std::vector<double>{0, 10, 0});
  sets[1].Polynomial2 = BoundedVector::FromDoubles(std::vector<double>{0, -9, 0});
  const auto env = engine::checks::CombinationEnvelope::Build(sets);
  ASSERT_TRUE(env);
  // The signs are read from two vectors, so +10 is found in the maxima and −9 in the minima of the
  // same sample.
  const auto both = FlexureCheck::MomentSigns(env->Maximum.Polynomial2, env->Minimum.Polynomial2);
  EXPECT_TRUE(both.HasPositive && both.HasNegative);
  // The merged extremes alone keep only the larger magnitude: +10, positive only.
  const auto extremesOnly = FlexureCheck::MomentSigns(env->Extremes.Polynomial2, env->Extremes.Polynomial2);
  // The −9 is lost here, and the tee would be given 240 where only 150 is available.
  EXPECT_TRUE(extremesOnly.HasPositive && !extremesOnly.HasNegative);

  const engine::records::SectionProperties tee = TeeUs();
  engine::records::DesignParameters p;
  const auto segments = engine::checks::SegmentSet::FromPositions({}, 120);
  struct Case {
    const char* name;
    engine::checks::BendingSigns signs;
    double yielding;  // kip·in
  };
  const Case cases[] = {{"both signs", both, 150}, {"positive only", extremesOnly, 240}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The set-up and the selection get the same signs, because the choice between 150 and 240
    // depends on them.
    const auto setup = FlexureCheck::Run(&tee, p, segments, c.signs, DesignCodeKey::StrengthDesign).Setup;
    const auto r = FlexureCheck::SelectCase(tee, setup, c.signs, 120);
    ASSERT_TRUE(r && r->Yielding && r->Yielding->Value);
    // The values are nominal although the strength design key is passed: with φ = 0.9 the first
    // would be 135 instead of 150.
    EXPECT_NEAR(*r->Yielding->Value, c.yielding, 1e-9 * c.yielding);
  }
}

// Sections without a flexure rule here — a singly symmetric I-shape (F4), a single angle, a lipped
// Z — are not checked for flexure, never passed; their other runs go on.
TEST(CheckRunners, FlexureOfSectionsWithoutARuleIsNotChecked) {
  // The dimensions stay those of the W18X50; only the symmetry or the shape kind is changed, so
  // those fields alone decide that no rule applies.
  engine::records::SectionProperties f4 = strengthtests::W18x50Si();
  f4.Symmetry = engine::records::SectionSymmetry::Single;
  engine::records::SectionProperties angle = strengthtests::W18x50Si();
  angle.ShapeKind = "Angle";
  angle.Symmetry = engine::records::SectionSymmetry::None;
  engine::records::SectionProperties zee = strengthtests::W18x50Si();
  zee.ShapeKind = "LippedZ";
  zee.Symmetry = engine::records::SectionSymmetry::None;
  // Four values to match the fixture's four samples, with both signs, so that bending demand
  // exists and the absence is not due to zero moments.
  const BoundedVector moments = BoundedVector::FromDoubles(std::vector<double>{0, 50e3, -20e3, 0});
  for (const auto* s : {&f4, &angle, &zee}) {
    SCOPED_TRACE(s->ShapeKind.value_or("?"));
    RunFixture f;
    const auto section = std::make_shared<const engine::records::SectionProperties>(*s);
    const auto design =
        engine::checks::DesignChecks::Run(DesignCodeKey::AllowableStress, section, f.parameters, f.segments, moments, moments);
    // Replaces the fixture's empty set with the one made for this section; Inputs must be called
    // after this to see the final set-ups.
    f.checks = design.Checks;
    if (!f.checks.Flexure) {
      // No set-up at all is reported the same way by the run.
      f.checks.Flexure = engine::records::FlexureCheckSetup{};
    }
    CheckRunInputs in = f.Inputs();
    in.LargestMoments = moments;
    in.SmallestMoments = moments;
    const auto r = CheckRunners::Run(in);
    EXPECT_FALSE(r.Flexure);
    ASSERT_TRUE(r.FlexureAbsence);
    EXPECT_EQ(r.FlexureAbsence->Reason, CheckReason::NoRuleForSection);
    // The missing flexure rule does not stop the other runs.
    EXPECT_TRUE(r.Tension);
  }
}

// W18X50 (d 17.99 in, tw 0.355 in, h/tw 38.7 ≤ 2.24√(E/Fy)): Vn = 0.6·50·17.99·0.355 = 191.6 kips
// (G2-1, Cv1 = 1); φv = 1.00 → 192 kips, Ωv = 1.50 → 128 kips (AISC Manual Table 3-2).
TEST(CheckRunners, ShearRunOfAW18x50ManualTable32) {
  const auto section = std::make_shared<const engine::records::SectionProperties>(strengthtests::W18x50Si());
  struct Case {
    std::string_view code;
    double kips;
  };
  // Strength design keeps the full 191.6 kips because φv is 1.00; allowable stress gives 191.6/1.5
  // = 127.7 kips.
  const Case cases[] = {{DesignCodeKey::StrengthDesign, 191.6}, {DesignCodeKey::AllowableStress, 191.6 / 1.5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    RunFixture f;
    // No moments are passed: the shear set-up does not depend on them.
    const auto design = engine::checks::DesignChecks::Run(c.code, section, f.parameters, f.segments, {}, {});
    f.checks = design.Checks;
    const auto r = CheckRunners::Run(f.Inputs(c.code));
    ASSERT_TRUE(r.Shear) << (r.ShearAbsence ? static_cast<int>(r.ShearAbsence->Reason) : -1);
    ASSERT_TRUE(r.Shear->DesignStrength);
    EXPECT_NEAR(r.Shear->DesignStrength->Value() / strengthtests::kKip, c.kips, 0.002 * c.kips);
    ASSERT_EQ(r.Shear->PositionStrengths.Count(), 4);
    // The shear strength is the same along the whole member, so every sample repeats the single
    // design strength exactly.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(r.Shear->PositionStrengths[i].Value(), r.Shear->DesignStrength->Value());
  }
}

// Records the failure reports that reach the event tracker.
class RecordingTracker : public services::IEventTracker {
 public:
  // The name is copied because a string view need not outlive the call, and the payload is parsed
  // at once so that the test can look up its fields.
  void Track(std::string_view eventName, const std::string& payloadJson) override {
    events.push_back({std::string(eventName), util::JsonValue::parse(payloadJson)});
  }
  // Events are stored as they arrive, so there is never anything left to flush.
  bool WaitForFlush(std::chrono::milliseconds) override { return true; }
  struct Event {
    std::string name;
    util::JsonValue payload;
  };
  std::vector<Event> events;
};

// A run that fails (here a design-code key none of the rules know) is logged, reported through
// the application sink with the run's detail text, and recorded as RunFailed; the deflection
// limits, which need no code, are still made.
TEST(CheckRunners, AFailedRunIsReportedAndRecordedAsRunFailed) {
  platform::VirtualClock clock;
  // Work that is posted or delayed runs on the virtual clock while the scope lives, so the test
  // decides when the reports go out. The clock is declared first and so is destroyed after the
  // scope.
  const platform::Runtime::Scope scope(clock.Pool(), clock.Main());
  // The tracker is shared by the whole process; the old one is kept so that later tests get it
  // back.
  const auto previousTracker = services::DiagnosticsReporter::SharedTracker();
  const auto tracker = std::make_shared<RecordingTracker>();
  services::DiagnosticsReporter::SetSharedTracker(tracker);
  std::vector<util::JsonValue> lines;
  // The sink holds a reference to lines, so it must be removed before lines goes out of scope.
  services::Log::SetOutput([&lines](std::string_view line) { lines.push_back(util::JsonValue::parse(line)); });

  engine::records::SectionProperties section = strengthtests::RectangularBar(0.03, 0.1, 300e6);
  // With both strengths and the factors present, the unknown code key is the only thing left that
  // can make the tension run fail.
  section.TensileStrength = 400e6;
  RunFixture f;
  f.checks.Section = std::make_shared<const engine::records::SectionProperties>(section);
  f.checks.Tension = engine::checks::TensionFactors::Create(f.parameters).Factors;
  f.parameters.SegmentRatio = numeric::Decimal(360);
  const auto r = CheckRunners::Run(f.Inputs("NoSuchCode"));
  // The application sink sends its reports after its flush delay.
  clock.AdvanceBy(std::chrono::milliseconds(5000));
  // Both globals are put back before the assertions, since a failing ASSERT returns at once and
  // would leave the log with a reference to a dead vector.
  services::Log::SetOutput(nullptr);
  services::DiagnosticsReporter::SetSharedTracker(previousTracker);

  EXPECT_FALSE(r.Tension);
  ASSERT_TRUE(r.TensionAbsence);
  EXPECT_EQ(r.TensionAbsence->Reason, CheckReason::RunFailed);
  EXPECT_TRUE(r.DeflectionLimits);
  bool logged = false;
  for (const auto& line : lines) {
    // Lines without an exception message give an empty string and do not match, so unrelated log
    // lines do no harm.
    logged = logged || line.value("exceptionMessage", "").find("'NoSuchCode'") != std::string::npos;
  }
  EXPECT_TRUE(logged);
  // Exactly one report: the other checks have no set-up here and end as absent, not as failed.
  ASSERT_EQ(1u, tracker->events.size());
  EXPECT_EQ("tension check", tracker->events[0].payload["detail"]);
  EXPECT_NE(std::string::npos,
            tracker->events[0].payload["exception"]["message"].get<std::string>().find("'NoSuchCode'"));
}

}  // namespace
