// Placement geometry: proximity to the member, placing and anchoring, snap-and-clamp of positions,
// the write-back of a dragged point or span into its record and the model, and the sign rule.
// The scene is 600 x 300 with its member drawn 300 points long from x 150 to 450 at height 150,
// so a 6 m member has 50 points per metre; every expected value is worked by hand from those.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>

#include "services/guard/Exceptions.h"
#include "tests/ui/symbols/editor/EditorTestSupport.h"
#include "ui/symbols/editor/SignMath.h"
#include "ui/symbols/scene/ArrowSpec.h"

namespace {

using editortest::Feet;
using editortest::Metres;
using editortest::Xy;
using numeric::Quantity;
using ui::symbols::PointElement;
using ui::symbols::Proximity;
using ui::symbols::SignMath;
using ui::symbols::SpanElement;
using ui::symbols::SpanGeometry;

// Absolute tolerance for the fractions with no exact binary form, such as 12/55. It suits results
// of the size of 1 to a few hundred; the snapped positions use the tighter bound below.
constexpr double kTol = 1e-12;

// Within one unit in the last place of the expected value.
void ExpectWithinUlp(double expected, double actual) {
  // The gap from the magnitude to the next double above it. For an expected 0 that gap is the
  // smallest denormal, so in effect only zero itself passes, with either sign.
  const double ulp = std::nextafter(std::fabs(expected), std::numeric_limits<double>::infinity()) - std::fabs(expected);
  // A NaN fails here too, because every comparison with NaN is false.
  EXPECT_LE(std::fabs(actual - expected), ulp) << "expected " << expected << ", got " << actual;
}

class SpanGeometryTest : public editortest::EditorScene {};

// The premise of the hand-worked numbers below. If this test fails, look at the fixture's
// placement before the geometry.
TEST_F(SpanGeometryTest, TheSceneDrawsTheMemberFrom150To450AtHeight150) {
  EXPECT_DOUBLE_EQ(150.0, X0());
  EXPECT_DOUBLE_EQ(450.0, X1());
  EXPECT_DOUBLE_EQ(150.0, H());
  EXPECT_DOUBLE_EQ(300.0, SpanGeometry::AxisSpan(*scene_));
}

// The distances follow from the table. Vertical stays 0 up to 88 points off the axis and then
// grows over 55 points: 100 above gives (100 - 88) / 55 = 12/55. Horizontal stays 0 up to 176
// points beyond an end and then grows over 44: 22 further gives 0.5. Both stop at 1.
TEST_F(SpanGeometryTest, ProximityFollowsTheBandAndTheEndMargins) {
  struct Case {
    double x, y;
    double horizontal, vertical, side, band;
  };
  // Side is the signed offset over 88, held within -1 and 1 and negative above the axis. Band
  // rises to 1 at 88 points and falls again, so 100 points give 2 - 100/88, and from 176 points on
  // it stays 0 instead of going negative.
  const Case cases[] = {
      {300, 150 - 100, 0.0, 12.0 / 55.0, -1.0, 2.0 - 100.0 / 88.0},  // 100 above the axis
      {300, 150 + 44, 0.0, 0.0, 0.5, 0.5},                           // inside the band
      {300, 150 + 88, 0.0, 0.0, 1.0, 1.0},                           // on the band's edge
      {300, 150 + 200, 0.0, 1.0, 1.0, 0.0},                          // folded back to 0 beyond 176
      {450 + 176 + 22, 150, 0.5, 0.0, 0.0, 0.0},                     // right of the end
      {150 - 176 - 22, 150, 0.5, 0.0, 0.0, 0.0},                     // left of the start
      {450 + 176 + 100, 150, 1.0, 0.0, 0.0, 0.0},                    // fully beyond
      {450 + 176, 150, 0.0, 0.0, 0.0, 0.0},                          // on the margin
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
    const Proximity m = SpanGeometry::ProximityOf(*scene_, Xy(c.x, c.y));
    EXPECT_NEAR(c.horizontal, m.Horizontal, kTol);
    EXPECT_NEAR(c.vertical, m.Vertical, kTol);
    EXPECT_NEAR(c.side, m.Side, kTol);
    EXPECT_NEAR(c.band, m.Band, kTol);
    // Detach is the length of the two parts taken as a vector, capped at 1, so it is 0 only while
    // the point is off in neither direction.
    EXPECT_NEAR(std::min(std::hypot(c.horizontal, c.vertical), 1.0), m.Detach, kTol);
  }
  // Both ways off: 0.5 and 12/55 combine; far off in both is capped at 1.
  EXPECT_NEAR(std::hypot(0.5, 12.0 / 55.0), SpanGeometry::ProximityOf(*scene_, Xy(648, 50)).Detach, kTol);
  EXPECT_DOUBLE_EQ(1.0, SpanGeometry::ProximityOf(*scene_, Xy(900, 450)).Detach);
}

// Placed needs Vertical to be exactly 0 and Horizontal to be below 1. The two limits differ: one
// point outside the band already unplaces a symbol, while beyond an end it stays placed until the
// whole 44-point ramp is used up.
TEST_F(SpanGeometryTest, APointIsPlacedOnlyWithinTheBandAndShortOfFullyBeyondAnEnd) {
  struct Case {
    double x, y;
    bool placed;
    double startX;
  };
  const Case cases[] = {
      {300, 150 + 88, true, 300},           // Vertical exactly 0
      {300, 150 + 89, false, 300},          // just outside the band
      {450 + 176 + 43, 150, true, 450},     // Horizontal 43/44: placed, clamped to the axis end
      {450 + 176 + 44, 150, false, 670},    // Horizontal 1: not placed, not clamped
      {100, 150, true, 150},                // clamped to the axis start
  };
  // One element serves every case, and the expected flag alternates, so a move that failed to
  // write the flag would show up as the previous case's answer.
  auto element = Force(2, 5);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
    SpanGeometry::MovePoint(Xy(c.x, c.y), Xy(0, 0), *element);
    EXPECT_EQ(c.placed, element->IsPlaced());
    EXPECT_DOUBLE_EQ(c.startX, element->View()->BaseArrow().Start.X());
    const Proximity m = SpanGeometry::ProximityOf(*scene_, Xy(c.x, c.y));
    // The scale runs from 1 on the member to 2 when fully detached. It depends on Detach alone, so
    // the symbol that is still placed at 43/44 is already drawn almost twice as large.
    EXPECT_DOUBLE_EQ(m.Detach + 1.0, element->View()->BaseArrow().Scale);
  }
}

// The second argument is added to the finger's position: (290, 40) plus (10, 10) is the point
// (300, 50), which lies 100 above the axis.
TEST_F(SpanGeometryTest, ADetachedSymbolRisesTowardsTheFingerByItsDetach) {
  auto element = Force(2, 5);
  // 100 above: Detach 12/55, so the anchor lies 12/55 of the way from the axis to the finger.
  SpanGeometry::MovePoint(Xy(290, 40), Xy(10, 10), *element);
  const auto& arrow = element->View()->BaseArrow();
  EXPECT_DOUBLE_EQ(300.0, arrow.Start.X());
  EXPECT_NEAR(150.0 - 100.0 * 12.0 / 55.0, arrow.Start.Y(), kTol);
  EXPECT_NEAR(12.0 / 55.0, Proximity::FromShape(*arrow.Shape).Detach, kTol);
  EXPECT_FALSE(element->IsPlaced());
  // The arrow carries sign and size apart: StartValue is only 1 or -1, and StartWeight is the
  // magnitude in base units, 5 kN being 5000.
  EXPECT_DOUBLE_EQ(1.0, arrow.StartValue) << "+5 kN points the positive way";
  EXPECT_DOUBLE_EQ(5000.0, arrow.StartWeight);
  EXPECT_DOUBLE_EQ(std::numbers::pi / 2.0, arrow.Angle);
}

TEST_F(SpanGeometryTest, SnapStepsAreThePowerOfTenNotFinerThanOnePointOfTheAxis) {
  struct Case {
    const char* name;
    Quantity q;
    // The limit is in base units whatever unit q has, hence the BaseValue of 20 ft. The step is
    // still chosen in q's unit: 20 / 300 = 0.067 gives 0.1 ft, not 0.1 m.
    double maxSi;
    double divisions;
    double expected;  // in q's unit
  };
  const Case cases[] = {
      {"6 m over 300: 0.1 m", Metres(2.3456), 6.0, 300, 2.3000000000000003},
      {"20 ft over 300: 0.1 ft", Feet(7.37), Feet(20).BaseValue(), 300, 7.4},
      {"0.5 m over 300: 0.01 m", Metres(0.2345), 0.5, 300, 0.23},
      {"12 m over 600: 0.1 m", Metres(7.77), 12.0, 600, 7.8},
      {"ties go to even: 2.5 at step 1", Metres(2.5), 60.0, 300, 2.0},
      {"ties go to even: 3.5 at step 1", Metres(3.5), 60.0, 300, 4.0},
      {"at the maximum: only clamped", Metres(6.0), 6.0, 300, 6.0},
      {"beyond the maximum: only clamped", Metres(6.04), 6.0, 300, 6.0},
      {"below the minimum: snapped, then clamped", Metres(-0.34), 6.0, 300, 0.0},
      {"fewer than one division counts as one: step 10 m", Metres(2.3456), 6.0, 0.5, 0.0},
      {"no divisions: no snap", Metres(2.3456), 6.0, 0.0, 2.3456},
      {"divisions no number: no snap", Metres(2.3456), 6.0, std::nan(""), 2.3456},
      {"a member of no length: no snap, clamped", Metres(0.3), 0.0, 300, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Quantity result = SpanGeometry::ClampQuantity(c.q, true, 0.0, c.maxSi, c.divisions);
    ExpectWithinUlp(c.expected, result.Value());
    EXPECT_EQ(c.q.EffectiveDisplayUnit(), result.EffectiveDisplayUnit()) << "keeps the display unit";
  }
  // 23 x 0.1 in doubles is 2.3000000000000003, not 2.3, so the expected value is written out in
  // full.
  ExpectWithinUlp(2.3000000000000003, SpanGeometry::NiceRound(300, 2.3456, 6.0));
  // Cells are numbered by rounding down: 2.5 gives 2 and -0.5 gives -1. Cutting towards zero would
  // put -0.5 into cell 0 and make that cell twice as wide as the others.
  EXPECT_EQ((ui::symbols::GridCell{2, -1, "a"}), SpanGeometry::GridKey(25.0, -5.0, 10.0, "a"));
  // Without the snap flag only the clamp applies.
  EXPECT_DOUBLE_EQ(2.3456, SpanGeometry::ClampQuantity(Metres(2.3456), false, 0.0, 6.0, 300).Value());
}

TEST_F(SpanGeometryTest, CommitPointWritesTheSnappedPositionAndFlipsOnlyTheValuesSign) {
  auto element = Force(2, 5);
  element->Arrange();
  EXPECT_DOUBLE_EQ(250.0, element->View()->BaseArrow().Start.X()) << "2 m: 150 + 2 x 50";
  // 2.3456 m lies at 150 + 117.28; dragged there and let go on the member.
  SpanGeometry::MovePoint(Xy(267.28, 160), Xy(0, 0), *element);
  element->View()->Arrow().StartValue = -1.0;  // the drawn symbol was turned over
  // The x is turned back into a length, (267.28 - 150) / 50 = 2.3456 m, and snapped to 2.3. The y
  // of 160 is only 10 off the axis, so the force counts as placed and is written rather than
  // removed.
  EXPECT_TRUE(geometry_->CommitPoint(*element, true));
  const auto* record = element->Item()->AsInputValue();
  ExpectWithinUlp(2.3000000000000003, record->Position.Value());
  EXPECT_EQ(Metres(0).Unit(), record->Position.EffectiveDisplayUnit());
  // Only the sign comes from the drawn arrow. The size stays that of the record, so a drag cannot
  // round or rescale the 5 kN.
  EXPECT_EQ(editortest::Kilonewtons(-5), record->Value) << "magnitude and unit kept";
  EXPECT_EQ(1u, model_->InputValues().size());
}

TEST_F(SpanGeometryTest, TwentyDragStepsOnTheMemberLeaveOneModelEntryAndLettingGoOffItRemovesIt) {
  auto element = Force(2, 5);
  element->Arrange();
  element->BeginDrag(Xy(250, 150), Xy(0, 0));
  for (int i = 0; i < 20; ++i) {
    // Each step commits to the model, so a commit that added instead of replacing would leave many
    // entries by the end of the loop. The second argument is kept as the kick.
    EXPECT_TRUE(element->DragTo(Xy(250 + i, 150), Xy(1, 0)));
  }
  EXPECT_EQ(1u, model_->InputValues().size());
  EXPECT_DOUBLE_EQ(1.0, element->Kick().X());
  // Thrown off the member: removed once; a second step off it changes nothing.
  EXPECT_TRUE(element->DragTo(Xy(260, -100), Xy(0, 0))) << "removed";
  EXPECT_TRUE(model_->InputValues().empty());
  // DragTo returns true when the symbol is placed or its record has just been removed. Here the
  // record is already gone, so there is nothing to report.
  EXPECT_FALSE(element->DragTo(Xy(260, -120), Xy(0, 0))) << "neither placed nor removed";
}

TEST_F(SpanGeometryTest, WithoutAMemberLengthOrDrawnWidthNoPositionIsWrittenAndNothingIsNaN) {
  struct Case {
    const char* name;
    std::optional<Quantity> length;
    double axis;
  };
  // Each case would put a zero or a missing value into the conversion between metres and points,
  // where an unguarded division gives infinity or NaN.
  const Case cases[] = {{"length 0", Metres(0), 300}, {"length unset", std::nullopt, 300}, {"axis span 0", Metres(6), 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Place(c.length, c.axis);
    auto element = Force(2, 5);
    element->Arrange();
    EXPECT_TRUE(std::isfinite(element->View()->BaseArrow().Start.X()));
    EXPECT_TRUE(std::isfinite(SpanGeometry::SceneXOf(*scene_, 2.0)));
    EXPECT_TRUE(std::isfinite(SpanGeometry::PositionOfX(*scene_, 400.0)));
    // This point lies on the axis, so the symbol counts as placed. The position therefore survives
    // the commit because it cannot be computed, not because the symbol was let go off the member.
    SpanGeometry::MovePoint(Xy(X0(), H()), Xy(0, 0), *element);
    geometry_->CommitPoint(*element, true);
    EXPECT_EQ(Metres(2), element->Item()->AsInputValue()->Position) << "the old position is kept";
  }
  // A member drawn with no width maps every x to its start.
  EXPECT_DOUBLE_EQ(0.0, SpanGeometry::PositionOfX(*scene_, 1000.0));
}

TEST_F(SpanGeometryTest, ArrangePointParksPositionsOutsideTheMemberAndKeepsItsEndsInside) {
  struct Case {
    double position;
    bool outside;
    double x;
  };
  // Outside positions are parked a fixed 22 points beyond the nearer end, not drawn to scale: -0.5
  // m would otherwise lie at 125 and 6.5 m at 475.
  const Case cases[] = {{0.0, false, 150}, {6.0, false, 450}, {-0.5, true, 150 - 22}, {6.5, true, 450 + 22}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    auto element = Force(c.position, -3);
    element->Arrange();
    EXPECT_EQ(c.outside, element->Outside());
    // Outside and placed are separate flags: a parked symbol still counts as placed.
    EXPECT_TRUE(element->IsPlaced());
    EXPECT_DOUBLE_EQ(c.x, element->View()->BaseArrow().Start.X());
    EXPECT_DOUBLE_EQ(150.0, element->View()->BaseArrow().Start.Y());
    EXPECT_DOUBLE_EQ(-1.0, element->View()->BaseArrow().StartValue);
  }
}

// --- Spans ---

class SpanMoveTest : public editortest::EditorScene {
 protected:
  // A span from 1 m to 3 m: x 200 to 300.
  std::shared_ptr<ui::symbols::SceneElement> element_ = Span(1, 3);
  // Must be declared after element_, since members are initialised in order of declaration and
  // this refers to the object element_ owns.
  SpanElement& span_ = dynamic_cast<SpanElement&>(*element_);

  // The span is built by a member initialiser, before SetUp runs, so it is arranged only after the
  // base has finished its own setup.
  void SetUp() override {
    EditorScene::SetUp();
    element_->Arrange();
  }
  [[nodiscard]] const engine::records::RangeInputValue& Range() const { return *span_.AsRange(); }
};

TEST_F(SpanMoveTest, MovedByItsMiddleTheSpanKeepsItsLengthWhenPushedPastEitherEnd) {
  span_.SetDragHandle(1);
  // In points: 2 m at 50 points per metre. A move by the middle puts half of this on each side of
  // the finger.
  span_.SetSpanLength(100.0);
  // Centre at 440: 390..490 pushed back by 40 at the end, so 350..490 and clamped to 4..6 m.
  SpanGeometry::Move(span_, Xy(440, 150), Xy(0, 0));
  EXPECT_DOUBLE_EQ(350.0, span_.View()->BaseArrow().Start.X());
  EXPECT_DOUBLE_EQ(490.0, span_.View()->BaseArrow().End.X());
  // Shifting the start is what saves the length. With 390 left as it was, the clamp would give 4.8
  // to 6 m, a span of 1.2 m instead of 2.
  EXPECT_TRUE(geometry_->Commit(span_, true));
  EXPECT_DOUBLE_EQ(4.0, Range().StartPosition.Value());
  EXPECT_DOUBLE_EQ(6.0, Range().EndPosition.Value());
  // Centre at 160: 110..210, the end raised by 40 to 250; clamped to 0..2 m.
  SpanGeometry::Move(span_, Xy(160, 150), Xy(0, 0));
  // The move started again from the set 100 points, not from the 140 drawn after the first one.
  // 110 lies at -0.8 m and is clamped to 0, and 250 lies at 2 m.
  EXPECT_TRUE(geometry_->Commit(span_, true));
  EXPECT_DOUBLE_EQ(0.0, Range().StartPosition.Value());
  EXPECT_DOUBLE_EQ(2.0, Range().EndPosition.Value());
}

TEST_F(SpanMoveTest, MovedByAnEndTheOtherEndStaysWhenPlacedAndFollowsWhenNot) {
  span_.SetDragHandle(0);
  SpanGeometry::Move(span_, Xy(180, 160), Xy(0, 0));
  EXPECT_DOUBLE_EQ(180.0, span_.View()->BaseArrow().Start.X());
  EXPECT_DOUBLE_EQ(300.0, span_.View()->BaseArrow().End.X()) << "placed: the end keeps its x";
  // 200 points below the axis is outside the band, so the span is carried whole: dx is 170 - 180,
  // and the width of 120 is kept.
  SpanGeometry::Move(span_, Xy(170, 150 + 200), Xy(0, 0));
  EXPECT_DOUBLE_EQ(170.0, span_.View()->BaseArrow().Start.X());
  EXPECT_DOUBLE_EQ(290.0, span_.View()->BaseArrow().End.X()) << "not placed: the end follows by dx = -10";
  span_.SetDragHandle(2);
  SpanGeometry::Move(span_, Xy(400, 150), Xy(0, 0));
  EXPECT_DOUBLE_EQ(170.0, span_.View()->BaseArrow().Start.X());
  EXPECT_DOUBLE_EQ(400.0, span_.View()->BaseArrow().End.X());
}

// Handles are 0 for the start, 1 for the middle and 2 for the end. Any other number must stop the
// move instead of being taken for one of these.
TEST_F(SpanMoveTest, AHandleBeyondTheEndIsAProgrammingError) {
  span_.SetDragHandle(3);
  try {
    SpanGeometry::Move(span_, Xy(300, 150), Xy(0, 0));
    FAIL() << "expected a strict guard failure";
  } catch (const services::StrictGuardFailure& failure) {
    // The message has to name the bad handle, which is why the exception is caught here rather
    // than only expected.
    EXPECT_NE(std::string::npos, std::string(failure.what()).find("3"));
  }
}

TEST_F(SpanMoveTest, ArrangeAnchorsBothEndsOrParksAWhollyOutsideSpan) {
  EXPECT_DOUBLE_EQ(200.0, span_.View()->BaseArrow().Start.X());
  EXPECT_DOUBLE_EQ(300.0, span_.View()->BaseArrow().End.X());
  EXPECT_FALSE(span_.Outside());
  auto halfOut = Span(5, 7);
  halfOut->Arrange();
  // One end beyond the member is enough to make the span outside, but it is parked only when both
  // ends are.
  EXPECT_TRUE(halfOut->Outside());
  EXPECT_DOUBLE_EQ(500.0, halfOut->View()->BaseArrow().End.X()) << "an end outside is still anchored by position";
  auto before = Span(-2, -1);
  before->Arrange();
  // By position the ends would lie at 50 and 100. Parked, both collapse onto 150 - 22.
  EXPECT_DOUBLE_EQ(128.0, before->View()->BaseArrow().Start.X());
  EXPECT_DOUBLE_EQ(128.0, before->View()->BaseArrow().End.X());
}

// --- Signs and angles ---

TEST(SignMathTest, EveryValueHasASignOfPlusOrMinusOne) {
  // The two zeros compare equal, so a plain comparison with 0 cannot tell them apart; the sign bit
  // has to be read.
  EXPECT_DOUBLE_EQ(-1.0, SignMath::Sign(-0.0));
  EXPECT_DOUBLE_EQ(1.0, SignMath::Sign(0.0));
  EXPECT_DOUBLE_EQ(-1.0, SignMath::Sign(std::nan("")));
  EXPECT_DOUBLE_EQ(1.0, SignMath::Sign(1e-300));
  EXPECT_DOUBLE_EQ(-1.0, SignMath::Sign(-std::numeric_limits<double>::infinity()));
  EXPECT_DOUBLE_EQ(std::numbers::pi / 2.0, SpanGeometry::AngleOf(std::nullopt));
  EXPECT_TRUE(SignMath::IsWithinLimit(Metres(0), Metres(6)));
  // The lower bound is zero and belongs to the range, as the line above shows; anything negative
  // is refused.
  EXPECT_FALSE(SignMath::IsWithinLimit(Metres(-0.1), Metres(6)));
  // The plain product would be +6. One factor enters by its size only, so the minus survives.
  EXPECT_DOUBLE_EQ(-6.0, SignMath::ScaleByMagnitude(-2.0, -3.0));
}

}  // namespace
