// The value binders on a self-updating page bound to a real design input: what is refused
// leaves no trace, what is accepted is written under the gate and then stored, scheduled,
// notified and shown, in that order.
#include "ui/navigation/binding/ValueBinder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "engine/codes/sections/ParametricShapes.h"
#include "numeric/Decimal.h"
#include "numeric/UnitDefinitions.h"
#include "services/guard/Exceptions.h"
#include "tests/ui/navigation/binding/BinderFixture.h"

namespace ui::navigation {
namespace {

using testing::BinderFixture;
using testing::Metres;
using Log = std::vector<std::string>;

// Feeds values into ValueBinder on a fresh BinderFixture and compares both the design's resulting
// state and the fixture's log of step names, exactly and in order. Values go in either through
// static functions that take the controller or through controller.Values(). A case that checks the
// log first seeds the design with a recognisable value where it needs one, then calls Reset so
// setup steps drop out of the log, then pushes. FlushChannels comes between the push and the check
// where channel notifications count. Reset must therefore stay after the seeding and before the
// push, or the expected logs no longer match.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

numeric::Quantity Millimetres(double value) {
  return numeric::Quantity::Create(numeric::UnitDefinitions::Millimetre(), value);
}

TEST(ValueBinder, PushQuantityAgainstTheLowerLimitComparesAtEightSignificantDigits) {
  struct Case {
    double limit;  // 0: the editor holds no limit
    double entered;
    bool accepted;
  };
  // The row that proves the rounding is 0.999999995: a raw comparison would refuse it against 1.0,
  // but at eight significant digits it becomes 1.0000000 and passes. By contrast 0.99999999
  // already has eight digits, stays below 1.0 and is refused.
  const Case cases[] = {
      {1.0, 1.000000004, true},    // rounds to the limit
      {1.0, 0.99999999, false},    // below it after rounding
      {1.0, 0.999999995, true},    // rounds up to the limit
      {1.0, 1.5, true},            //
      {0.4, 0.4, true},            // the extent of a 200 mm deep section upright
      {0.4, 0.40000000004, true},  //
      {0.4, 0.39999999, false},    //
      {0.0, 0.001, true},          // no limit: any positive length
      {0.0, 0.0, false},           // not positive, not finite: refused before anything
      {0.0, -1.0, false},          //
      {0.0, kNaN, false},          //
      {0.0, kInfinity, false},     //
      {1.0, kNaN, false},          //
      {1.0, kInfinity, false},     //
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Metres(c.entered).ToString() + " against " + std::to_string(c.limit));
    BinderFixture f;
    // Seven metres matches none of the entered values, so a refused push that still wrote
    // something would show up in the length as well as in the log.
    f.design->Length = Metres(7.0);
    // A limit of 0 in the table becomes an absent limit, which leaves the positive and finite test
    // as the sole reason for refusal in those rows.
    f.editor->lowerLimit = c.limit > 0.0 ? std::optional(Metres(c.limit)) : std::nullopt;
    f.Reset();
    ValueBinder::PushQuantity(Metres(c.entered), f.controller, &f.inputPanel);
    f.FlushChannels();
    if (c.accepted) {
      EXPECT_EQ(f.log, (Log{"write length", "store", "schedule", "panel"}));
      ASSERT_TRUE(f.design->Length);
      // Rounding serves the comparison only. The design keeps the value as entered, so 0.999999995
      // is stored unchanged and not as 1.0, which is why this check is exact.
      EXPECT_EQ(f.design->Length->BaseValue(), c.entered);
    } else {
      // The streamed front() is evaluated only when the expectation fails, that is when the log
      // has an entry, so it is never called on an empty vector.
      EXPECT_TRUE(f.log.empty()) << f.log.front();
      EXPECT_EQ(f.design->Length, Metres(7.0));
    }
  }
}

TEST(ValueBinder, PushQuantityWithoutAPanelStillStoresAndSchedules) {
  BinderFixture f;
  f.Reset();
  // A null panel is a valid argument and removes just the final "panel" step; storing and
  // scheduling do not depend on it.
  ValueBinder::PushQuantity(Millimetres(4500.0), f.controller, nullptr);
  EXPECT_EQ(f.log, (Log{"write length", "store", "schedule"}));
  EXPECT_EQ(f.design->Length, Millimetres(4500.0));
  ASSERT_EQ(f.documents->saves.size(), 1u);
  EXPECT_EQ(f.documents->saves[0].source, f.design);
}

TEST(ValueBinder, PushAngleClampsToAQuarterTurnInTheEnteredUnitAndRefusesNaN) {
  const auto radians = [](double v) { return numeric::Quantity::Create(numeric::UnitDefinitions::Radian(), v); };
  const auto degrees = [](double v) { return numeric::Quantity::Create(numeric::UnitDefinitions::Degree(), v); };
  {
    BinderFixture f;
    f.Reset();
    // 2.0 rad lies above the quarter turn of about 1.5708 rad, so the stored base value is exactly
    // the double nearest pi/2 while the display unit stays radians.
    ValueBinder::PushAngle(radians(2.0), f.controller, &f.inputPanel);
    EXPECT_EQ(f.log, (Log{"write angle", "store", "schedule", "panel"}));
    ASSERT_TRUE(f.design->Inclination);
    EXPECT_EQ(f.design->Inclination->BaseValue(), 1.5707963267948966);
    EXPECT_EQ(f.design->Inclination->EffectiveDisplayUnit(), radians(1.0).EffectiveDisplayUnit());
  }
  {
    BinderFixture f;
    ValueBinder::PushAngle(degrees(100.0), f.controller, &f.inputPanel);
    ASSERT_TRUE(f.design->Inclination);
    // The clamp gives an exact base value in radians even for an entry in degrees: 100 becomes
    // pi/2. Only the reading converted back to degrees needs a tolerance around 90.
    EXPECT_EQ(f.design->Inclination->BaseValue(), std::numbers::pi / 2);
    EXPECT_EQ(f.design->Inclination->EffectiveDisplayUnit(), degrees(1.0).EffectiveDisplayUnit());
    EXPECT_NEAR(f.design->Inclination->DisplayValue(), 90.0, 1e-12);
  }
  {
    BinderFixture f;
    f.design->Inclination = degrees(10.0);
    f.Reset();
    // An absent angle is an accepted entry, not a refused one: it clears the inclination and still
    // goes through write, store and schedule.
    ValueBinder::PushAngle(std::nullopt, f.controller, nullptr);
    EXPECT_EQ(f.log, (Log{"write angle", "store", "schedule"}));
    EXPECT_FALSE(f.design->Inclination);
  }
  // Infinity is refused like NaN and not clamped to a quarter turn, so the finite test has to come
  // before the clamp. The seeded 10 degrees must survive.
  for (const double bad : {kNaN, kInfinity}) {
    BinderFixture f;
    f.design->Inclination = degrees(10.0);
    f.Reset();
    ValueBinder::PushAngle(degrees(bad), f.controller, &f.inputPanel);
    EXPECT_TRUE(f.log.empty());
    EXPECT_EQ(f.design->Inclination, degrees(10.0));
  }
}

TEST(ValueBinder, OptionAndModelOptionAreWrittenUnderTheGateThenStored) {
  BinderFixture f;
  f.Reset();
  ValueBinder::ToggleOption(f.controller, &f.inputPanel);
  EXPECT_EQ(f.log, (Log{"write option", "store", "schedule", "panel"}));
  EXPECT_TRUE(f.design->IncludeSelfWeight);
  // The second toggle starts from the true left by the first, which shows that the call inverts
  // the current value and does not merely set it.
  ValueBinder::ToggleOption(f.controller, nullptr);
  EXPECT_FALSE(f.design->IncludeSelfWeight);

  // Clears the entries of both toggles so that the next log holds the model option's steps alone.
  // That call takes no panel, hence no "panel" step.
  f.Reset();
  ValueBinder::SetModelOption(f.controller, 3);
  EXPECT_EQ(f.log, (Log{"write model option", "store", "schedule"}));
  EXPECT_EQ(f.design->modelOption, 3);
}

// The design record has no field for the model option: the real design refuses the value instead
// of dropping it, and nothing is stored or scheduled for it.
TEST(ValueBinder, ADesignThatCannotHoldAModelOptionRefusesItAndStoresNothing) {
  BinderFixture f;
  const auto plain = std::make_shared<BoundDesign>();
  // The fixture's own design accepts a model option, so the presenter's source is swapped for a
  // plain BoundDesign. The Reset that follows keeps the swap out of the log.
  f.controller.Gate().Run([&] { f.controller.Presenter().SetSource(plain); });
  f.Reset();
  EXPECT_THROW(ValueBinder::SetModelOption(f.controller, 3), services::NotImplementedError);
  EXPECT_EQ(f.log, Log{});
}

TEST(ValueBinder, RatioBelowTenOrNotFiniteIsRefusedAndUnsetClears) {
  struct Case {
    std::optional<double> ratio;
    bool accepted;
  };
  // Ten itself is allowed and 9.99 is not. A negative ratio is refused by its sign, not read by
  // magnitude: -360 fails although 360 passes. An absent ratio skips the limit and clears the
  // field.
  const Case cases[] = {{9.99, false}, {10.0, true}, {360.0, true}, {kNaN, false}, {kInfinity, false},
                        {-360.0, false}, {std::nullopt, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ratio ? std::to_string(*c.ratio) : "unset");
    BinderFixture f;
    auto start = std::make_shared<engine::records::DesignParameters>();
    start->SegmentRatio = numeric::Decimal(240);
    // A second field is filled so that the accepted cases can show the replacement record carries
    // over what the ratio push does not touch.
    start->FlexureSafetyFactor = numeric::Decimal::Parse("1.67");
    f.design->Parameters = start;
    f.Reset();
    f.controller.Values().SetRatioValue(c.ratio, &f.sourcePanel);
    if (!c.accepted) {
      EXPECT_TRUE(f.log.empty());
      // This compares pointers: a refusal must leave the very same record in place, not an equal
      // copy.
      EXPECT_EQ(f.design->Parameters, start);
      continue;
    }
    EXPECT_EQ(f.log, (Log{"write parameters", "store", "schedule", "panel"}));
    ASSERT_NE(f.design->Parameters, start) << "a copy replaces the record";
    EXPECT_EQ(start->SegmentRatio, numeric::Decimal(240)) << "the old record is unchanged";
    EXPECT_EQ(f.design->Parameters->FlexureSafetyFactor, numeric::Decimal::Parse("1.67"));
    if (c.ratio) {
      EXPECT_EQ(f.design->Parameters->SegmentRatio, numeric::Decimal::FromDouble(*c.ratio));
    } else {
      EXPECT_FALSE(f.design->Parameters->SegmentRatio);
    }
    // The panel is notified once, and the subject it receives is the design itself.
    EXPECT_EQ(f.sourcePanel.subjects, (std::vector<std::shared_ptr<screens::DesignSource>>{f.design}));
  }
}

TEST(ValueBinder, TextsAreStoredAndAnEmptyTextBecomesNone) {
  BinderFixture f;
  f.Reset();
  f.controller.Values().SetText1(std::string("Girder G1"));
  f.controller.Values().SetText2(std::string("Level 2"));
  f.controller.Values().SetText3(std::string("note"));
  // Texts take a shorter path than the other values: each is written and stored, with no schedule
  // and no panel step.
  EXPECT_EQ(f.log, (Log{"write text1", "store", "write text2", "store", "write text3", "store"}));
  // The setter numbers are offset from the design's fields by two: text 1 lands in Text3, text 2
  // in Text4 and text 3 in Text5.
  EXPECT_EQ(f.design->Text3, "Girder G1");
  EXPECT_EQ(f.design->Text4, "Level 2");
  EXPECT_EQ(f.design->Text5, "note");
  f.controller.Values().SetText1(std::string());
  f.controller.Values().SetText2(std::nullopt);
  EXPECT_FALSE(f.design->Text3);
  EXPECT_FALSE(f.design->Text4);
  EXPECT_EQ(ValueBinder::NullIfEmpty(std::string("a")), "a");
  EXPECT_EQ(ValueBinder::NullIfEmpty(std::string()), std::nullopt);
}

TEST(ValueBinder, HandEnteredSectionValuesRefreshTheExtentNotifyAndDropTheCompanion) {
  const auto quartic = numeric::Quantity::Create(numeric::UnitDefinitions::QuarticMillimetre(), 2.0e7);
  const auto area = numeric::Quantity::Create(numeric::UnitDefinitions::SquareMillimetre(), 2850.0);
  {
    BinderFixture f;
    // A companion is put in place first, since its absence after the push proves nothing unless
    // there was one to drop.
    f.controller.Gate().Run([&] { f.controller.Presenter().SetCompanion(testing::MakeShape()); });
    f.Reset();
    f.controller.Values().SetSecondMoment(&f.sourcePanel, quartic);
    f.FlushChannels();
    // The summary is stored before the extent is refreshed, and the panel hears of it before the
    // flushed notification arrives.
    EXPECT_EQ(f.log, (Log{"write summary", "store", "extent, schedule", "panel", "NotifyI"}));
    EXPECT_EQ(f.design->Summary->SecondMoment, quartic);
    EXPECT_FALSE(f.controller.Presenter().Companion());
    EXPECT_FALSE(f.design->IncludeSelfWeight);
  }
  {
    BinderFixture f;
    f.Reset();
    f.controller.Values().SetArea(&f.sourcePanel, area);
    f.FlushChannels();
    // Entering an area also switches self-weight on, which a second moment does not. Both writes
    // come before the one store, so a single save covers them.
    EXPECT_EQ(f.log, (Log{"write summary", "write option", "store", "extent, schedule", "panel", "NotifyI"}));
    EXPECT_EQ(f.design->Summary->Area, area);
    EXPECT_TRUE(f.design->IncludeSelfWeight);
  }
  // Zero is refused along with negative and non-finite values. Both setters run against the same
  // fixture, so the one empty log covers the two of them.
  for (const double bad : {0.0, -5.0, kNaN, kInfinity}) {
    BinderFixture f;
    const auto summary = f.design->Summary;
    f.Reset();
    f.controller.Values().SetArea(&f.sourcePanel, numeric::Quantity::Create(numeric::UnitDefinitions::SquareMillimetre(), bad));
    f.controller.Values().SetSecondMoment(&f.sourcePanel, numeric::Quantity::Create(numeric::UnitDefinitions::QuarticMillimetre(), bad));
    f.FlushChannels();
    EXPECT_TRUE(f.log.empty());
    EXPECT_EQ(f.design->Summary, summary);
  }
}

// A 200 mm deep I-section with 100 mm flanges.
engine::codes::IBeamShape Beam200x100() {
  // Equal flanges put the centroid at mid-depth, which the closed form for the second moment in
  // the definition test relies on.
  engine::codes::IBeamShape beam;
  beam.Height = Metres(0.200);
  beam.WebThickness = Metres(0.0056);
  beam.BottomFlangeWidth = Metres(0.100);
  beam.BottomFlangeThickness = Metres(0.0085);
  beam.TopFlangeWidth = Metres(0.100);
  beam.TopFlangeThickness = Metres(0.0085);
  return beam;
}

TEST(ValueBinder, ExtentIsTwiceTheHeightOfTheTurnedSectionsBox) {
  const auto beam = Beam200x100();
  // The box is width first, then height. Upright, the height of 0.200 doubles to 0.400, the limit
  // used in the first test; turned by 90 degrees, the 0.100 flange width becomes the height and
  // doubles to 0.200.
  const auto upright = ValueBinder::RotatedBoxSize(beam, 0);
  ASSERT_EQ(upright.size(), 2u);
  EXPECT_NEAR(upright[0], 0.100, 1e-12);
  EXPECT_NEAR(2 * upright[1], 0.400, 1e-12);
  const auto turned = ValueBinder::RotatedBoxSize(beam, 90);
  ASSERT_EQ(turned.size(), 2u);
  EXPECT_NEAR(2 * turned[1], 0.200, 1e-12);
}

// The summary of a new definition is measured on its outline: for an I-section without root
// radii by hand, I = [bf d^3 - (bf - tw)(d - 2 tf)^3] / 12 and A = 2 bf tf + (d - 2 tf) tw.
TEST(ValueBinder, SetDefinitionWritesTheSummaryOfTheOutlineAndMakesTheShapeTheCompanion) {
  BinderFixture f;
  f.Reset();
  const auto argument = std::make_shared<int>(9);
  f.controller.Values().SetDefinition(argument, Beam200x100(), 0, true);
  f.FlushChannels();
  EXPECT_EQ(f.log, (Log{"write summary", "store", "extent, schedule", "NotifyI"}));
  const double d = 0.200, bf = 0.100, tf = 0.0085, tw = 0.0056;
  // The clear web depth is 0.200 - 0.017 = 0.183 m, which gives a second moment of about 1.8456e-5
  // m^4 and an area of 0.0017 + 0.0010248 = 0.0027248 m^2.
  const double inner = d - 2 * tf;
  ASSERT_TRUE(f.design->Summary);
  EXPECT_NEAR(f.design->Summary->SecondMoment.BaseValue(), (bf * d * d * d - (bf - tw) * inner * inner * inner) / 12,
              1e-12);
  EXPECT_NEAR(f.design->Summary->Area.BaseValue(), 2 * bf * tf + inner * tw, 1e-12);
  EXPECT_TRUE(f.controller.Presenter().Companion());

  f.Reset();
  // With the last argument false the summary is still written and the extent still refreshed, but
  // the document is not saved.
  f.controller.Values().SetDefinition(nullptr, Beam200x100(), 90, false);
  EXPECT_EQ(f.log, (Log{"write summary", "extent, schedule"})) << "no store without restore";
}

TEST(ValueBinder, AnUnresolvedSectionGivesAPresentZeroExtentWrittenUnderTheGate) {
  BinderFixture f;
  f.Reset();
  f.controller.Refresh(false);
  // The extent must be present even though no definition resolves: a zero length with an empty box
  // stands for the unresolved section, so readers of the box must check its size before indexing.
  ASSERT_TRUE(f.controller.ResultState().SectionExtent);
  EXPECT_EQ(f.controller.ResultState().SectionExtent->Length.BaseValue(), 0.0);
  EXPECT_TRUE(f.controller.ResultState().SectionExtent->BoxSize.empty());
  EXPECT_EQ(f.log, (Log{"extent, schedule"}));
  EXPECT_FALSE(f.controller.Values().ResolveDefinition());
}

}  // namespace
}  // namespace ui::navigation
