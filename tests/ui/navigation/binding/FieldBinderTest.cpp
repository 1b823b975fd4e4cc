// The design-parameter field binders and the member-model commits on a self-updating page bound
// to a real design input, and the cut-mark count of a section outline.
#include "ui/navigation/binding/FieldBinder.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/checks/runners/FlexureShearChecks.h"
#include "engine/checks/runners/SegmentSet.h"
#include "engine/checks/strengths/DesignCode.h"
#include "engine/checks/strengths/FactorSets.h"
#include "engine/records/CheckResults.h"
#include "engine/records/CheckSetup.h"
#include "geometry/outlines/SectionOutline.h"
#include "numeric/Decimal.h"
#include "numeric/UnitDefinitions.h"
#include "tests/engine/checks/strengths/Sections.h"
#include "tests/ui/navigation/binding/BinderFixture.h"

namespace ui::navigation {
namespace {

using engine::records::DesignParameters;
using testing::BinderFixture;
using testing::Metres;
using Log = std::vector<std::string>;
using Handler = void (*)(IInputPanel&, PageController&, const FieldBinder::Value&);

numeric::Quantity Number(double value) {
  return numeric::Quantity::Create(numeric::UnitDefinitions::Unitless(), value);
}

// What a row stored, as text, so decimal and quantity rows share one table.
std::string Stored(const DesignParameters& p, std::optional<numeric::Decimal> DesignParameters::*field) {
  // The member pointer picks the field at run time, which lets one table check different fields. A
  // missing override becomes the word absent, distinct from every number.
  const auto& v = p.*field;
  return v ? v->ToString() : "absent";
}

// Each row calls one handler on a fresh page and follows one of two paths. A refused value must
// leave no trace at all; an accepted one must swap in a changed copy of the parameter record and
// then store, schedule and refresh, in that order.
TEST(FieldBinder, EveryRowValidatesStoresACopyThenStoresTheDesignSchedulesAndRefreshes) {
  // NaN makes every ordered comparison false, so it's refused only by a check that asks whether
  // the value is inside the range. One that asked whether it was below or above the limits would
  // let it through.
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* row;
    Handler handler;
    std::optional<numeric::Decimal> DesignParameters::*field;
    double entered;
    const char* stored;  // null: refused
  };
  using P = DesignParameters;
  using F = FieldBinder;
  // Every handler in the table has at least one accepted and one refused value, several right at a
  // limit: 10.0 passes as an Ω and 10.01 doesn't, 1.0 passes as a φ and 0.0 doesn't. Expected
  // texts have no trailing zeros, since a double can't carry them: 0.80 is stored as 0.8.
  const Case cases[] = {
      // Ω rows take 1..10, φ rows (0, 1]: a value good for one kind is refused by the other.
      {"shear Ω", &F::SetShearOmega, &P::ShearSafetyFactor, 1.5, "1.5"},
      {"shear Ω", &F::SetShearOmega, &P::ShearSafetyFactor, 0.9, nullptr},
      {"shear φ", &F::SetShearPhi, &P::ShearResistanceFactor, 0.9, "0.9"},
      {"shear φ", &F::SetShearPhi, &P::ShearResistanceFactor, 1.5, nullptr},
      {"flexure Ω", &F::SetFlexureOmega, &P::FlexureSafetyFactor, 1.67, "1.67"},
      {"flexure Ω", &F::SetFlexureOmega, &P::FlexureSafetyFactor, 10.01, nullptr},
      {"flexure φ", &F::SetFlexurePhi, &P::FlexureResistanceFactor, 1.0, "1"},
      {"flexure φ", &F::SetFlexurePhi, &P::FlexureResistanceFactor, 0.0, nullptr},
      {"tension yield Ω", &F::SetTensionYieldOmega, &P::TensionYieldSafetyFactor, 10.0, "10"},
      {"tension yield Ω", &F::SetTensionYieldOmega, &P::TensionYieldSafetyFactor, 0.5, nullptr},
      {"tension yield φ", &F::SetTensionYieldPhi, &P::TensionYieldResistanceFactor, 0.85, "0.85"},
      {"tension yield φ", &F::SetTensionYieldPhi, &P::TensionYieldResistanceFactor, 1.67, nullptr},
      {"tension rupture Ω", &F::SetTensionRuptureOmega, &P::TensionRuptureSafetyFactor, 2.0, "2"},
      {"tension rupture Ω", &F::SetTensionRuptureOmega, &P::TensionRuptureSafetyFactor, kNaN, nullptr},
      {"tension rupture φ", &F::SetTensionRupturePhi, &P::TensionRuptureResistanceFactor, 0.75, "0.75"},
      {"tension rupture φ", &F::SetTensionRupturePhi, &P::TensionRuptureResistanceFactor, 2.0, nullptr},
      {"compression Ω", &F::SetCompressionOmega, &P::CompressionSafetyFactor, 1.67, "1.67"},
      {"compression Ω", &F::SetCompressionOmega, &P::CompressionSafetyFactor, 0.9, nullptr},
      {"compression φ", &F::SetCompressionPhi, &P::CompressionResistanceFactor, 0.9, "0.9"},
      {"compression φ", &F::SetCompressionPhi, &P::CompressionResistanceFactor, 1.67, nullptr},
      // The net-area ratio: 0 < value <= 1.
      {"tension factor", &F::SetTensionFactor, &P::EffectiveAreaRatio, 1.0, "1"},
      {"tension factor", &F::SetTensionFactor, &P::EffectiveAreaRatio, 0.85, "0.85"},
      {"tension factor", &F::SetTensionFactor, &P::EffectiveAreaRatio, 1.0000001, nullptr},
      {"tension factor", &F::SetTensionFactor, &P::EffectiveAreaRatio, 0.0, nullptr},
      {"tension factor", &F::SetTensionFactor, &P::EffectiveAreaRatio, kNaN, nullptr},
      // Effective-length factors: 0 < K <= 2.5. The recommended design values of the
      // commentary's table of idealised end conditions (0.65, 0.80, 1.2, 1.0, 2.10, 2.0) pass.
      {"K x", &F::SetCompressionFactorA, &P::EffectiveLengthFactorX, 2.5, "2.5"},
      {"K x", &F::SetCompressionFactorA, &P::EffectiveLengthFactorX, 2.51, nullptr},
      {"K x", &F::SetCompressionFactorA, &P::EffectiveLengthFactorX, 0.0, nullptr},
      {"K x", &F::SetCompressionFactorA, &P::EffectiveLengthFactorX, 0.65, "0.65"},
      {"K x", &F::SetCompressionFactorA, &P::EffectiveLengthFactorX, 0.80, "0.8"},
      {"K y", &F::SetCompressionFactorB, &P::EffectiveLengthFactorY, 1.2, "1.2"},
      {"K y", &F::SetCompressionFactorB, &P::EffectiveLengthFactorY, 1.0, "1"},
      {"K y", &F::SetCompressionFactorB, &P::EffectiveLengthFactorY, 2.51, nullptr},
      {"K z", &F::SetCompressionFactorC, &P::EffectiveLengthFactorZ, 2.10, "2.1"},
      {"K z", &F::SetCompressionFactorC, &P::EffectiveLengthFactorZ, 2.0, "2"},
      {"K z", &F::SetCompressionFactorC, &P::EffectiveLengthFactorZ, -1.0, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.row) + " " + std::to_string(c.entered));
    BinderFixture f;
    // Holding this pointer keeps the first record alive after the handler replaces it, so it can
    // be compared by address and its contents read again at the end.
    const auto start = f.design->Parameters;
    f.Reset();
    c.handler(f.inputPanel, f.controller, Number(c.entered));
    // For a refused value the pointer itself must be unchanged: not even an equal copy may be put
    // in, and nothing is stored, scheduled or refreshed.
    if (!c.stored) {
      EXPECT_TRUE(f.log.empty());
      EXPECT_EQ(f.design->Parameters, start);
      continue;
    }
    // Writing first matters, since a store or an update that ran before it would work from the old
    // parameters.
    EXPECT_EQ(f.log, (Log{"write parameters", "store", "schedule", "panel"}));
    ASSERT_NE(f.design->Parameters, start) << "a copy replaces the record";
    EXPECT_EQ(Stored(*f.design->Parameters, c.field), c.stored);
    EXPECT_EQ(Stored(*start, c.field), "absent") << "the old record is unchanged";
  }
}

TEST(FieldBinder, AnEnteredDecimalReadsBackExactlyAndClearingARowStoresAbsent) {
  BinderFixture f;
  FieldBinder::SetFlexureOmega(f.inputPanel, f.controller, Number(1.67));
  ASSERT_TRUE(f.design->Parameters->FlexureSafetyFactor);
  // 1.67 has no exact double. Equality with the parsed decimal therefore shows that the entry is
  // converted to the short decimal that was entered and not to the double's full expansion,
  // 1.66999 and so on.
  EXPECT_EQ(*f.design->Parameters->FlexureSafetyFactor, numeric::Decimal::Parse("1.67"));
  EXPECT_EQ(f.design->Parameters->FlexureSafetyFactor->ToString(), "1.67");

  const Handler rows[] = {&FieldBinder::SetFlexureOmega,        &FieldBinder::SetFlexurePhi,
                          &FieldBinder::SetTensionYieldOmega,   &FieldBinder::SetTensionYieldPhi,
                          &FieldBinder::SetTensionRuptureOmega, &FieldBinder::SetTensionRupturePhi,
                          &FieldBinder::SetCompressionOmega,    &FieldBinder::SetCompressionPhi,
                          &FieldBinder::SetShearOmega,          &FieldBinder::SetShearPhi,
                          &FieldBinder::SetTensionFactor,       &FieldBinder::SetCompressionFactorA,
                          &FieldBinder::SetCompressionFactorB,  &FieldBinder::SetCompressionFactorC,
                          &FieldBinder::SetParameterQuantityA,  &FieldBinder::SetParameterQuantityB};
  // Each field these handlers bind gets a value first, so that a handler clearing the wrong field,
  // or none, leaves something behind for the final comparison to find.
  auto full = std::make_shared<DesignParameters>();
  const auto one = numeric::Decimal(1);
  full->ShearSafetyFactor = full->ShearResistanceFactor = full->FlexureSafetyFactor = full->FlexureResistanceFactor =
      full->TensionYieldSafetyFactor = full->TensionRuptureSafetyFactor = full->TensionYieldResistanceFactor =
          full->TensionRuptureResistanceFactor = full->CompressionSafetyFactor = full->CompressionResistanceFactor =
              full->EffectiveAreaRatio = full->EffectiveLengthFactorX = full->EffectiveLengthFactorY =
                  full->EffectiveLengthFactorZ = one;
  // No handler in the list touches this field. It must come through sixteen successive copies of
  // the record, which shows that each copy keeps what it wasn't asked to change.
  full->SegmentRatio = numeric::Decimal(360);
  full->UnbracedLength = full->StiffenerSpacing = Metres(1.0);
  f.design->Parameters = full;
  // The log is emptied after the record is put in place, so the 64 entries expected, four for each
  // of sixteen rows, come from the handlers alone.
  f.Reset();
  for (const auto row : rows) row(f.inputPanel, f.controller, std::nullopt);
  EXPECT_EQ(f.log.size(), 16u * 4u) << "every cleared row is stored, scheduled and refreshed";
  DesignParameters cleared;
  cleared.SegmentRatio = numeric::Decimal(360);
  EXPECT_EQ(*f.design->Parameters, cleared) << "only the ratio, which no field binder binds, is left";
}

// A cleared row leaves the override absent, and the checks read the design code's default.
TEST(FieldBinder, ClearedOverridesLeaveTheChecksOnTheCodesDefaults) {
  BinderFixture f;
  // Every override differs from the default expected at the end, for example 2.0 against 1.67 and
  // 0.7 against 0.75, so a row that failed to clear can't pass unnoticed.
  FieldBinder::SetFlexureOmega(f.inputPanel, f.controller, Number(2.0));
  FieldBinder::SetFlexurePhi(f.inputPanel, f.controller, Number(0.8));
  FieldBinder::SetTensionYieldOmega(f.inputPanel, f.controller, Number(2.0));
  FieldBinder::SetTensionRuptureOmega(f.inputPanel, f.controller, Number(2.5));
  FieldBinder::SetTensionYieldPhi(f.inputPanel, f.controller, Number(0.8));
  FieldBinder::SetTensionRupturePhi(f.inputPanel, f.controller, Number(0.7));
  FieldBinder::SetCompressionOmega(f.inputPanel, f.controller, Number(2.0));
  FieldBinder::SetCompressionPhi(f.inputPanel, f.controller, Number(0.8));
  {
    // Some of the overrides are first seen to reach the factors, or the defaults below would prove
    // less. The block ends this reference before the clearing starts, because each write replaces
    // the record it refers to.
    const auto& p = *f.design->Parameters;
    const auto tension = engine::checks::TensionFactors::Create(p).Factors;
    EXPECT_EQ(tension.OmegaYielding, 2.0);
    EXPECT_EQ(tension.OmegaRupture, 2.5);
    EXPECT_EQ(engine::checks::CompressionFactors::Create(p).Factors.Omega, 2.0);
  }
  for (const Handler row : {&FieldBinder::SetFlexureOmega, &FieldBinder::SetFlexurePhi,
                            &FieldBinder::SetTensionYieldOmega, &FieldBinder::SetTensionRuptureOmega,
                            &FieldBinder::SetTensionYieldPhi, &FieldBinder::SetTensionRupturePhi,
                            &FieldBinder::SetCompressionOmega, &FieldBinder::SetCompressionPhi}) {
    row(f.inputPanel, f.controller, std::nullopt);
  }
  const auto& p = *f.design->Parameters;
  // Only the setup's two factors are read, so the check runs with no section and no segments. The
  // real section comes in the next test.
  const auto flexure = engine::checks::FlexureCheck::Run(nullptr, p, {}, engine::checks::BendingSigns{},
                                                         engine::checks::DesignCodeKey::AllowableStress)
                           .Setup;
  EXPECT_EQ(flexure.Omega, 1.67);
  EXPECT_EQ(flexure.Phi, 0.90);
  const auto tension = engine::checks::TensionFactors::Create(p).Factors;
  EXPECT_EQ(tension.OmegaYielding, 1.67);
  EXPECT_EQ(tension.PhiYielding, 0.90);
  EXPECT_EQ(tension.OmegaRupture, 2.00);
  EXPECT_EQ(tension.PhiRupture, 0.75);
  const auto compression = engine::checks::CompressionFactors::Create(p).Factors;
  EXPECT_EQ(compression.Omega, 1.67);
  EXPECT_EQ(compression.Phi, 0.90);
}

// The W18X50 of the worked flexure example (AISC Design Examples F.1-1A) under the allowable-
// stress code: the allowable plastic moment is Mp / Ω, so Ω = 2.0 in place of 1.67 scales it by
// 1.67 / 2.0 = 0.835, and clearing the row restores the default exactly.
TEST(FieldBinder, AFlexureOmegaOverrideScalesTheAllowableMomentOfTheRealCheck) {
  BinderFixture f;
  const auto section = strengthtests::W18x50Si();
  const std::vector<double> positions{1.5, 7.5};
  const auto segments = engine::checks::SegmentSet::FromPositions(positions, 9.5);
  // The lambda reads the design's parameters afresh at each call, so the same expression gives the
  // moment before, during and after the override. Everything else it passes stays constant,
  // leaving Ω as the only thing that can change the result.
  const auto allowable = [&] {
    const auto setup = engine::checks::FlexureCheck::Run(&section, *f.design->Parameters, segments,
                                                         engine::checks::BendingSigns{true, false},
                                                         engine::checks::DesignCodeKey::AllowableStress)
                           .Setup;
    // A missing moment becomes 0, which the assertion below catches before it's used as a divisor.
    return setup.DesignPlasticMoment.value_or(0.0);
  };
  const double byDefault = allowable();
  ASSERT_GT(byDefault, 0.0);
  FieldBinder::SetFlexureOmega(f.inputPanel, f.controller, Number(2.0));
  // Mp cancels in the ratio: (Mp / 2.0) / (Mp / 1.67) = 0.835. The narrow tolerance allows for
  // rounding in the divisions, whereas the cleared case repeats the first computation with the
  // same inputs and so is compared exactly.
  EXPECT_NEAR(allowable() / byDefault, 0.835, 1e-15);
  FieldBinder::SetFlexureOmega(f.inputPanel, f.controller, std::nullopt);
  EXPECT_EQ(allowable(), byDefault);
}

TEST(FieldBinder, ParameterQuantitiesAreStoredWholeAndRefusedWhenNotPositive) {
  const auto mm = [](double v) { return numeric::Quantity::Create(numeric::UnitDefinitions::Millimetre(), v); };
  BinderFixture f;
  f.Reset();
  FieldBinder::SetParameterQuantityA(f.inputPanel, f.controller, mm(3000.0));
  FieldBinder::SetParameterQuantityB(f.inputPanel, f.controller, mm(1200.0));
  EXPECT_EQ(f.log, (Log{"write parameters", "store", "schedule", "panel", "write parameters", "store", "schedule",
                        "panel"}));
  EXPECT_EQ(f.design->Parameters->UnbracedLength, mm(3000.0));
  EXPECT_EQ(f.design->Parameters->StiffenerSpacing, mm(1200.0));
  f.Reset();
  // Infinity is greater than zero, so a test for a positive value alone would accept it; the
  // refusal also needs a finite check. The 3000 mm entered before must still be there.
  FieldBinder::SetParameterQuantityA(f.inputPanel, f.controller, mm(0.0));
  FieldBinder::SetParameterQuantityB(f.inputPanel, f.controller, mm(std::numeric_limits<double>::infinity()));
  EXPECT_TRUE(f.log.empty());
  EXPECT_EQ(f.design->Parameters->UnbracedLength, mm(3000.0));
}

TEST(FieldBinder, MemberModelCommitsCopyTheModelFinishAndNotify) {
  const auto gpa = [](double v) { return numeric::Quantity::Create(numeric::UnitDefinitions::Gigapascal(), v); };
  const auto weight = [](double v) {
    return numeric::Quantity::Create(numeric::UnitDefinitions::NewtonPerCubicMetre(), v);
  };
  // Returns a separate model for each block, with a catalogue material and known values, so a
  // commit can be seen to drop the material and to leave the original alone.
  const auto fresh = [&] {
    auto model = std::make_shared<engine::records::MemberModel>();
    model->Material = engine::records::MaterialKey{};
    model->Material->MaterialId = "S355";
    model->ElasticModulus = gpa(210.0);
    model->UnitWeight = weight(77000.0);
    return model;
  };
  {
    BinderFixture f;
    const auto start = fresh();
    f.design->Model = start;
    f.Reset();
    FieldBinder::CommitA(f.controller, gpa(200.0), &f.sourcePanel);
    f.FlushChannels();
    EXPECT_EQ(f.log, (Log{"write model", "store", "schedule", "panel", "NotifyI"}));
    EXPECT_EQ(f.design->Model->ElasticModulus, gpa(200.0));
    EXPECT_FALSE(f.design->Model->Material) << "an edited model is no catalogue material";
    EXPECT_EQ(start->ElasticModulus, gpa(210.0));
    EXPECT_EQ(f.sourcePanel.subjects, (std::vector<std::shared_ptr<screens::DesignSource>>{f.design}));
  }
  {
    BinderFixture f;
    f.design->Model = fresh();
    f.Reset();
    // With no panel passed, the panel entry is missing from the log but the rest goes on.
    // Committing a unit weight also turns self weight on, and both writes come before the store so
    // that one save holds them together.
    FieldBinder::CommitB(f.controller, weight(78500.0), nullptr);
    f.FlushChannels();
    EXPECT_EQ(f.log, (Log{"write model", "write option", "store", "schedule", "NotifyI"}));
    EXPECT_EQ(f.design->Model->UnitWeight, weight(78500.0));
    EXPECT_TRUE(f.design->IncludeSelfWeight);
  }
  {
    BinderFixture f;
    f.design->Model = fresh();
    f.Reset();
    FieldBinder::CommitC(f.controller, numeric::Quantity::Create(numeric::UnitDefinitions::Megapascal(), 345.0),
                         &engine::records::MemberModel::WithYieldStrength, &f.sourcePanel);
    f.FlushChannels();
    EXPECT_EQ(f.log, (Log{"write model", "store", "schedule", "panel", "NotifyI"}));
    EXPECT_EQ(f.design->Model->YieldStrength, numeric::Quantity::Create(numeric::UnitDefinitions::Megapascal(), 345.0));
  }
  // Refused values are 0, a negative number and NaN. A refused unit weight must not switch self
  // weight on either, and with a panel passed to both commits the empty log shows it wasn't
  // refreshed.
  for (const double bad : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN()}) {
    BinderFixture f;
    const auto start = fresh();
    f.design->Model = start;
    f.Reset();
    FieldBinder::CommitA(f.controller, gpa(bad), &f.sourcePanel);
    FieldBinder::CommitB(f.controller, weight(bad), &f.sourcePanel);
    f.FlushChannels();
    EXPECT_TRUE(f.log.empty());
    EXPECT_EQ(f.design->Model, start);
    EXPECT_FALSE(f.design->IncludeSelfWeight);
  }
}

TEST(FieldBinder, FactorLimitIsTwoAndAHalf) {
  // This is the upper bound that the K rows above meet from both sides: 2.5 is accepted, 2.51 is
  // not.
  EXPECT_EQ(FieldBinder::FactorLimit().BaseValue(), 2.5);
  EXPECT_EQ(FieldBinder::FactorLimit().Unit(), Number(1.0).Unit());
}

// A closed rectangle, the first point repeated at the end, running from 0.05 below zero up to top.
// The part below zero separates two ways of measuring: for a top of 0.30 the height above zero
// gives ceil(5.9) = 6 steps, while the full depth of 0.35 would give 7.
geometry::SectionOutline OutlineUpTo(double top) {
  geometry::SectionOutline outline;
  outline.Parts.push_back(
      geometry::OutlinePart::Pair({{0.0, -0.05}, {0.1, -0.05}, {0.1, top}, {0.0, top}, {0.0, -0.05}}, {}));
  return outline;
}

TEST(StepCount, CutMarksFollowTheHighestPointInStepsOfTwoInches) {
  engine::records::MemberModel marked;
  marked.MaterialKind = StepCount::MarkedName();
  engine::records::MemberModel other;
  other.MaterialKind = "Steel";
  struct Case {
    std::optional<double> top;
    const engine::records::MemberModel* model;
    int count;
  };
  // The limits 3 and 7 apply to the marked material only. With it, a missing outline still gives
  // 3; with the other material the answer is 0 even though the outline is tall enough for 6.
  const Case cases[] = {
      {0.10, &marked, 3},         // ceil(0.10 / 0.0508) = 2, raised to 3
      {0.30, &marked, 6},         // ceil(5.9) = 6
      {1.0, &marked, 7},          // 20, capped at 7
      {std::nullopt, &marked, 3}, // no outline: extent 0
      {0.30, &other, 0},          // another material gets no marks
      // 0.1524 / 0.0508 is 3.0000000000000004 in doubles: the ceiling is 4, kept as computed.
      {0.1524, &marked, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.top ? std::to_string(*c.top) : "none");
    const auto outline = c.top ? std::optional(OutlineUpTo(*c.top)) : std::nullopt;
    EXPECT_EQ(StepCount::FromExtent(outline ? &*outline : nullptr, *c.model), c.count);
  }
  // A model whose material kind was never set counts as unmarked, so the result is 0 and not the 3
  // that the marked material gets without an outline.
  const engine::records::MemberModel unnamed;
  EXPECT_EQ(StepCount::FromExtent(nullptr, unnamed), 0);
}

}  // namespace
}  // namespace ui::navigation
