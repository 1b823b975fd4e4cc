// The marker drag source over the real touch controller and diagram content: where a finger on
// the track puts the page's position (snapped to a decimal step of the unit it is shown in, held
// within the member), what the two labels then say, and a drag ended or cancelled. The steps are
// worked by hand: step = 10^trunc(log10(L / n)) in the shown unit, n = 10 x track width.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "geometry/drawing/Box2D.h"
#include "numeric/DoubleVector.h"
#include "numeric/Quantity.h"
#include "numeric/UnitDefinitions.h"
#include "tests/ui/symbols/scene/SceneTestSupport.h"
#include "ui/calculation/base/MarkerDragSource.h"
#include "ui/sketch/diagrams/DiagramMarkerStrip.h"
#include "ui/sketch/diagrams/DiagramSection.h"
#include "ui/sketch/diagrams/DrawingTouchController.h"
#include "ui/sketch/diagrams/PositionValue.h"

namespace {

using geometry::Box2D;
using numeric::DoubleVector;
using numeric::Quantity;
using numeric::UnitKey;
using ui::calculation::MarkerDragSource;

UnitKey Metre() { return numeric::UnitDefinitions::Metre().Key; }
UnitKey Millimetre() { return numeric::UnitDefinitions::Millimetre().Key; }
UnitKey Foot() { return numeric::UnitDefinitions::Foot().Key; }

DoubleVector At(double x) { return DoubleVector::CreateXY(x, 20.0); }

// One content with its controller and a drag source, as a section builds them; the chart (and the
// marker's track) starts 66 in and is `track` points wide.
class MarkerDrag : public ::testing::Test {
 protected:
  static constexpr double kLeft = ui::sketch::DiagramSection::kSideMargin;

  MarkerDrag() {
    controller_.SetSection(section_);
    controller_.SetHandle(source_);
    controller_.SetPositionChanged([this] { ++raised_; });
    controller_.CreateLayers();
  }

  // A member of the length (SI) from the origin, the page's position shown in the unit, and the
  // section laid out over a track of the width.
  void Show(double length, const UnitKey& shown, double track = 300.0, double origin = 0.0) {
    controller_.SetMemberRange(origin, Quantity(Metre(), length));
    holder_->SetPosition(Quantity(Metre(), shown, origin + length / 4.0));
    holder_->SetEndUnit(shown);
    section_->LayoutFrames(Box2D::Init(0.0, 0.0, track + 2.0 * kLeft, 160.0));
    source_->SetValueHolder(holder_);
  }
  // The x of a member position (from the origin) on the laid-out track.
  [[nodiscard]] double XOf(double position) const {
    const Box2D& track = section_->MarkerStrip().Frame();
    return track.Left() + position / controller_.MemberLength().BaseValue() * track.Width();
  }
  void Drag(const std::vector<double>& xs) {
    source_->StartDrag(At(xs.front()));
    for (std::size_t i = 1; i < xs.size(); ++i) source_->MoveTo(At(xs[i]), DoubleVector::Zero2());
  }
  [[nodiscard]] const Quantity& Position() const { return holder_->Position(); }

  scenetest::ThemeScope theme_{false};
  std::shared_ptr<ui::sketch::DiagramSection> section_ = std::make_shared<ui::sketch::DiagramSection>();
  std::shared_ptr<MarkerDragSource> source_ = std::make_shared<MarkerDragSource>();
  ui::sketch::DrawingTouchController controller_;
  std::shared_ptr<ui::sketch::PositionValue> holder_ = std::make_shared<ui::sketch::PositionValue>();
  int raised_ = 0;
};

TEST_F(MarkerDrag, SnapsTheFingerToADecimalStepOfTheShownUnitWithinTheMember) {
  struct Case {
    std::string name;
    double length;
    UnitKey shown;
    double track;
    double position;  // where the finger is, from the member's start (m); NaN: use fingerX
    double fingerX;
    double expected;  // in the shown unit
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const std::vector<Case> cases = {
      // 6 / 3000 = 0.002, log10 = -2.70, truncated -2: 0.01 m.
      {"6 m in m", 6.0, Metre(), 300.0, 2.3456, nan, 2.35},
      // 20 ft / 3000 = 0.00667 ft, log10 = -2.18 -> 0.01 ft (a floor would give 0.001 ft: 7.696).
      {"20 ft in ft", 20.0 * 0.3048, Foot(), 300.0, 2.3456, nan, 7.70},
      // 6000 mm / 3000 = 2 mm, log10 = 0.30 -> 1 mm.
      {"6 m in mm", 6.0, Millimetre(), 300.0, 2.3456, nan, 2346.0},
      // 0.5 / 3000 = 0.000167, log10 = -3.78 -> 0.001 m (a floor would give 0.0001 m: 0.2346).
      {"0.5 m in m", 0.5, Metre(), 300.0, 0.23456, nan, 0.235},
      // The content box 66 wide from x 66, width 500: x 316 is half way, 3 m.
      {"half way along 500", 6.0, Metre(), 500.0, nan, 316.0, 3.0},
      {"beyond the start", 6.0, Metre(), 300.0, nan, 0.0, 0.0},
      {"beyond the end", 6.0, Metre(), 300.0, nan, 1000.0, 6.0},
      {"beyond the end in mm", 6.0, Millimetre(), 300.0, nan, 1000.0, 6000.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Show(c.length, c.shown, c.track);
    const double x = std::isnan(c.position) ? c.fingerX : XOf(c.position);
    source_->StartDrag(At(x));
    source_->MoveTo(At(x), DoubleVector::Zero2());
    source_->EndDrag();
    EXPECT_EQ(Position().EffectiveDisplayUnit(), c.shown);
    EXPECT_NEAR(Position().DisplayValue(), c.expected, 1e-9);
  }
}

TEST_F(MarkerDrag, WithoutSnappingTheFingerIsOnlyHeldWithinTheMember) {
  source_->SetSnaps(false);
  Show(6.0, Metre());
  Drag({XOf(1.5), XOf(2.3456)});
  EXPECT_NEAR(Position().BaseValue(), 2.3456, 1e-9);
  source_->MoveTo(At(5000.0), DoubleVector::Zero2());
  EXPECT_DOUBLE_EQ(Position().BaseValue(), 6.0);
}

TEST_F(MarkerDrag, AReversedTrackHoldsTheFingerAtItsEnd) {
  Show(6.0, Metre());
  // The end (x 66, the member's start) wins over the start (x 366).
  section_->MarkerStrip().SetFrame(Box2D(DoubleVector::CreateXY(kLeft + 300.0, 0.0), DoubleVector::CreateXY(kLeft, 160.0)));
  Drag({200.0, 200.0});
  EXPECT_DOUBLE_EQ(Position().BaseValue(), 0.0);
}

// Before any result, for a member of no length and on a track of no width there is nothing to
// map or snap to: the position stays as it was, finite, and nothing is raised.
TEST_F(MarkerDrag, ADegenerateMemberOrTrackLeavesThePositionFinite) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    std::string name;
    double length;
    double track;
  };
  for (const Case& c : {Case{"no length", 0.0, 300.0}, Case{"NaN length", nan, 300.0}, Case{"no width", 6.0, 0.0}}) {
    SCOPED_TRACE(c.name);
    Show(c.length, Metre(), c.track);
    holder_->SetPosition(Quantity(Metre(), 1.0));
    raised_ = 0;
    Drag({kLeft, kLeft + 100.0, kLeft + 250.0});
    EXPECT_DOUBLE_EQ(Position().BaseValue(), 1.0);
    EXPECT_EQ(raised_, 0);
    // Set directly, the value is held at the start but not snapped.
    source_->SetFromBase(2.3456);
    EXPECT_TRUE(std::isfinite(Position().BaseValue()));
    if (!(c.length > 0.0)) {
      EXPECT_DOUBLE_EQ(Position().BaseValue(), 0.0);
    }
  }
}

// With the member starting 1 m from the origin the labels show the distance from the member's
// start: the position less the origin, in the position's unit, and the member's length in the end
// unit, both limited to the length.
TEST_F(MarkerDrag, ADragStoresEachStepAndKeepsTheLabelsInStep) {
  Show(6.0, Millimetre(), 300.0, 1.0);
  Drag({XOf(1.5), XOf(2.0), XOf(3.0), XOf(4.2)});
  source_->EndDrag();
  EXPECT_FALSE(source_->SavedValue().has_value());
  EXPECT_EQ(raised_, 3);
  EXPECT_EQ(controller_.PendingItems().size(), 3u);
  EXPECT_NEAR(Position().BaseValue(), 5.2, 1e-9);
  const auto& strip = section_->MarkerStrip();
  EXPECT_EQ(strip.Position(), holder_);
  EXPECT_EQ(strip.StartLayer()->Position().EffectiveDisplayUnit(), Millimetre());
  EXPECT_NEAR(strip.StartLayer()->Position().DisplayValue(), 4200.0, 1e-6);
  EXPECT_DOUBLE_EQ(strip.StartLayer()->Limit().BaseValue(), 6.0);
  EXPECT_EQ(strip.EndLayer()->Position().EffectiveDisplayUnit(), Millimetre());
  EXPECT_NEAR(strip.EndLayer()->Position().DisplayValue(), 6000.0, 1e-6);
  EXPECT_DOUBLE_EQ(strip.EndLayer()->Limit().BaseValue(), 6.0);
  // Cancelling after the drag has ended restores nothing.
  source_->CancelDrag();
  EXPECT_NEAR(Position().BaseValue(), 5.2, 1e-9);
  EXPECT_EQ(raised_, 3);
}

TEST_F(MarkerDrag, ACancelRestoresThePositionFromBeforeTheDragOnce) {
  Show(6.0, Metre());
  const Quantity before = Position();
  Drag({XOf(1.5), XOf(4.0)});
  EXPECT_NEAR(Position().BaseValue(), 4.0, 1e-9);
  source_->CancelDrag();
  EXPECT_EQ(Position(), before);
  EXPECT_NEAR(section_->MarkerStrip().StartLayer()->Position().BaseValue(), 1.5, 1e-12);
  EXPECT_EQ(raised_, 2);
  source_->CancelDrag();
  EXPECT_EQ(raised_, 2);
}

TEST_F(MarkerDrag, ACancelWithoutADragDoesNothing) {
  Show(6.0, Metre());
  source_->CancelDrag();
  EXPECT_EQ(raised_, 0);
  EXPECT_TRUE(controller_.PendingItems().empty());
  EXPECT_DOUBLE_EQ(Position().BaseValue(), 1.5);
}

TEST_F(MarkerDrag, ANewValueHolderRewritesBothLabels) {
  Show(6.0, Metre());
  auto next = std::make_shared<ui::sketch::PositionValue>();
  next->SetPosition(Quantity(Metre(), Foot(), 0.9144));
  next->SetEndUnit(Millimetre());
  source_->SetValueHolder(next);
  EXPECT_EQ(source_->ValueHolder(), next);
  const auto& strip = section_->MarkerStrip();
  EXPECT_EQ(strip.Position(), next);
  EXPECT_NEAR(strip.StartLayer()->Position().DisplayValue(), 3.0, 1e-9);
  EXPECT_EQ(strip.StartLayer()->Position().EffectiveDisplayUnit(), Foot());
  EXPECT_NEAR(strip.EndLayer()->Position().DisplayValue(), 6000.0, 1e-6);
}

}  // namespace
