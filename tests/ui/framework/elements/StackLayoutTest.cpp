// The stack layout's closed forms and the extent records.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "tests/ui/framework/elements/ElementFakes.h"
#include "ui/framework/elements/Extents.h"
#include "ui/framework/elements/StackLayout.h"

namespace elementtests {
namespace {

using ui::framework::Margins;
using ui::framework::StackLayout;

// A child of the given height that remembers the widths it was measured at.
class Block : public ProbeElement {
 public:
  using ProbeElement::ProbeElement;
  [[nodiscard]] double MeasureHeight(double width) const override {
    widths.push_back(width);
    return ProbeElement::MeasureHeight(width);
  }
  // Mutable because MeasureHeight is const and still has to record its calls.
  mutable std::vector<double> widths;
};

class StackLayoutTest : public ElementTest {
 protected:
  std::shared_ptr<Block> Child(double height, Margins margins = {}) {
    auto block = std::make_shared<Block>("B", log_);
    // Only the height matters here; the width comes from the arrangement.
    block->SetRequestedSize(numeric::DoubleVector::CreateXY(0.0, height));
    block->SetMargins(margins);
    return block;
  }
  // An attached container of the children.
  std::shared_ptr<ProbeElement> Container(const Element::ElementList& children) {
    auto container = Make("P");
    container->AddChildren(children);
    // The children need their own views before a test can read back their hidden flags and frames,
    // so the container is attached here.
    Attach(container);
    return container;
  }
};

// Each child starts where the previous one ended plus the spacing: b at 100 + 20 + 5 = 125, c at
// 125 + 30 + 5 = 160. The result is the space used, so the origin of 100 is not part of the 105.
TEST_F(StackLayoutTest, ChildrenStackWithSpacingAfterEachOne) {
  const auto a = Child(20.0);
  const auto b = Child(30.0);
  const auto c = Child(40.0);
  const auto p = Container({a, b, c});
  // 20 + 5 + 30 + 5 + 40 + 5: the spacing after the last one counts.
  const auto used = StackLayout::Arrange(*p, numeric::DoubleVector::CreateXY(7.0, 100.0), 300.0, 5.0);
  EXPECT_DOUBLE_EQ(used.X(), 300.0);
  EXPECT_DOUBLE_EQ(used.Y(), 105.0);
  EXPECT_EQ(a->Frame(), geometry::Box2D::Init(7.0, 100.0, 300.0, 20.0));
  EXPECT_EQ(b->Frame(), geometry::Box2D::Init(7.0, 125.0, 300.0, 30.0));
  EXPECT_EQ(c->Frame(), geometry::Box2D::Init(7.0, 160.0, 300.0, 40.0));
  // Measure must agree with Arrange on the height, or a container sized by one would not fit the
  // other.
  EXPECT_DOUBLE_EQ(StackLayout::Measure(*p, 300.0, 5.0), 105.0);
}

// A list of the container's children in another order stacks in the list's order, leaving out
// the children it does not name.
TEST_F(StackLayoutTest, AListOfItemsStacksInItsOwnOrder) {
  const auto a = Child(20.0);
  const auto b = Child(30.0);
  const auto c = Child(40.0);
  const auto p = Container({a, b, c});
  const Element::ElementList order{c, a};
  const auto used = StackLayout::ArrangeItems(order, numeric::DoubleVector::CreateXY(0.0, 10.0), 300.0, 0.0);
  EXPECT_EQ(c->Frame(), geometry::Box2D::Init(0.0, 10.0, 300.0, 40.0));
  EXPECT_EQ(a->Frame(), geometry::Box2D::Init(0.0, 50.0, 300.0, 20.0));
  // A child left out of the list is not even measured.
  EXPECT_TRUE(b->widths.empty());
  // 40 + 20, without the starting offset of 10.
  EXPECT_DOUBLE_EQ(used.Y(), 60.0);
  EXPECT_DOUBLE_EQ(StackLayout::MeasureItems(order, 300.0, 0.0), 60.0);
}

TEST_F(StackLayoutTest, MarginsNarrowTheChildAndMoveItIn) {
  // These margins leave 3 above, 4 below and 10 at each side.
  const auto a = Child(20.0, Margins(3.0, 4.0, 10.0, 10.0));
  const auto b = Child(30.0);
  const auto p = Container({a, b});
  const auto used = StackLayout::Arrange(*p, numeric::DoubleVector::CreateXY(0.0, 0.0), 300.0, 0.0);
  // The child is measured at the width left between its side margins: 300 - 10 - 10 = 280.
  EXPECT_EQ(a->widths, std::vector<double>{280.0});
  EXPECT_EQ(a->Frame(), geometry::Box2D::Init(10.0, 3.0, 280.0, 20.0));
  EXPECT_EQ(b->Frame(), geometry::Box2D::Init(0.0, 27.0, 300.0, 30.0));  // 3 + 20 + 4 below a
  EXPECT_DOUBLE_EQ(used.Y(), 57.0);
  // Measure takes the same heights and vertical margins, measuring at the full width.
  a->widths.clear();
  // The totals agree because the block's height is fixed at 20, whether it is measured at 280 or
  // at 300.
  EXPECT_DOUBLE_EQ(StackLayout::Measure(*p, 300.0, 0.0), used.Y());
  EXPECT_EQ(a->widths, std::vector<double>{300.0});
}

TEST_F(StackLayoutTest, AHiddenChildIsFramedInPlaceAndTakesNoSpace) {
  const auto a = Child(20.0);
  const auto hidden = Child(50.0);
  const auto c = Child(30.0);
  hidden->SetHidden(true);
  const auto p = Container({a, hidden, c});
  const auto used = StackLayout::Arrange(*p, numeric::DoubleVector::CreateXY(0.0, 0.0), 100.0, 5.0);
  // The hidden child still gets a full frame of height 50 at the current position, and the next
  // child is placed at the same 25.
  EXPECT_EQ(hidden->Frame(), geometry::Box2D::Init(0.0, 25.0, 100.0, 50.0));
  EXPECT_EQ(c->Frame(), geometry::Box2D::Init(0.0, 25.0, 100.0, 30.0));
  // 20 + 5 + 30 + 5: the hidden child adds neither its height nor a spacing.
  EXPECT_DOUBLE_EQ(used.Y(), 60.0);
  EXPECT_DOUBLE_EQ(StackLayout::Measure(*p, 100.0, 5.0), 60.0);
}

// The override wins over the flag the peer holds, for the layout and for the peer itself.
// Arranging writes it through, so a ends up shown and b hidden.
TEST_F(StackLayoutTest, HiddenOverrideDecidesAndIsWrittenToThePeer) {
  const auto a = Child(20.0);
  const auto b = Child(30.0);
  a->SetHidden(true);
  a->SetHiddenOverride(false);  // shown despite the peer's flag
  b->SetHiddenOverride(true);
  const auto p = Container({a, b});
  const auto used = StackLayout::Arrange(*p, numeric::DoubleVector::CreateXY(0.0, 0.0), 100.0, 0.0);
  EXPECT_FALSE(a->Hidden());
  EXPECT_TRUE(b->Hidden());
  // Only a counts: b is left out of the height by its override.
  EXPECT_DOUBLE_EQ(used.Y(), 20.0);
}

TEST_F(StackLayoutTest, TriplesAlignTheirBottomsAndAdvanceByTheHighestCell) {
  // Puts one block into a container of its own to serve as a cell, and hands the block out through
  // inner so that its frame can be checked.
  const auto cell = [&](double height, std::shared_ptr<Block>& inner) {
    inner = Child(height);
    return Container({inner});
  };
  std::shared_ptr<Block> a, b, c;
  const ui::framework::TripleRow row{cell(10.0, a), cell(30.0, b), cell(20.0, c)};
  // The row starts at 100 and its cells sit at x 0, 60 and 120, each 50 wide. The true asks for
  // aligned bottoms.
  const double used = StackLayout::ArrangeTriples({&row, 1}, true, 100.0, 0.0, 50.0, 60.0, 50.0, 120.0, 50.0, 0.0);
  EXPECT_DOUBLE_EQ(used, 30.0);
  // The highest cell is 30, so all the bottoms lie at 130: a starts at 130 - 10 = 120, b at 100
  // and c at 110.
  EXPECT_EQ(a->Frame(), geometry::Box2D::Init(0.0, 120.0, 50.0, 10.0));
  EXPECT_EQ(b->Frame(), geometry::Box2D::Init(60.0, 100.0, 50.0, 30.0));
  EXPECT_EQ(c->Frame(), geometry::Box2D::Init(120.0, 110.0, 50.0, 20.0));

  // Top-aligned, two rows: each starts where the one above ended.
  const double two = StackLayout::ArrangeTriples(std::vector{row, row}, false, 0.0, 0.0, 50.0, 60.0, 50.0, 120.0,
                                                 50.0, 0.0);
  EXPECT_DOUBLE_EQ(two, 60.0);
  // Both rows hold the same cells, so the frame that remains is the one from the second row, which
  // starts at 0 + 30.
  EXPECT_DOUBLE_EQ(a->Frame().Y(), 30.0);
}

TEST_F(StackLayoutTest, ANaNHeightPropagatesThroughTheTriples) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Comparisons with NaN are false, so a plain maximum can lose it depending on the order of its
  // operands. Each of the three positions is tried for that reason.
  for (int position = 0; position < 3; ++position) {
    SCOPED_TRACE(position);
    // The other cells get the heights 10, 20 or 30 by position, so there is an ordinary maximum
    // that could wrongly win.
    const auto cell = [&](int i) { return Container({Child(i == position ? nan : 10.0 * (i + 1))}); };
    const ui::framework::TripleRow row{cell(0), cell(1), cell(2)};
    EXPECT_TRUE(std::isnan(StackLayout::ArrangeTriples({&row, 1}, false, 0.0, 0, 10, 10, 10, 20, 10, 0.0)));
  }
}

TEST(Extents, ARangeBelowItsMinimumTakesTheMinimum) {
  struct Case {
    const char* name;
    double start;
    double end;
    double minimum;
    double span;
    bool below;
    double fraction;
  };
  // The second row gives a span of 50 - 10 = 40 and a fraction of 40 / 50 = 0.8. In the first, the
  // span of 50 is raised to 80 and the fraction is 1.0, not 80 / 50. In the third, the divisor is
  // 1 in place of 0.5.
  const Case cases[] = {
      {"below the minimum", 0.0, 50.0, 80.0, 80.0, true, 1.0},
      {"above the minimum", 10.0, 50.0, 20.0, 40.0, false, 0.8},
      {"end under 1 divides by 1", 0.0, 0.5, 0.0, 0.5, false, 0.5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ui::framework::ExtentRange range;
    range.Init(geometry::Box2D::Init(0.0, 0.0, 30.0, 99.0), c.start, c.end, c.minimum);
    EXPECT_DOUBLE_EQ(range.Span, c.span);
    EXPECT_EQ(range.BelowMinimum, c.below);
    EXPECT_EQ(range.Fits(), !c.below);
    EXPECT_DOUBLE_EQ(range.Fraction(), c.fraction);
  }
  ui::framework::ExtentRange nan;
  // A NaN end must stay visible in the span and not be replaced by the minimum of 10.
  nan.Init(geometry::Box2D::Init(0, 0, 1, 1), 0.0, std::nan(""), 10.0);
  EXPECT_TRUE(std::isnan(nan.Span));
}

TEST(Extents, TheContentBoxRoundsTheSpanHalvesToEven) {
  // 80.5 goes down to 80 and 81.5 goes up to 82, each to the even neighbour. Rounding halves
  // upwards would give 81 for the first.
  for (const auto& [span, rounded] : {std::pair{80.5, 80.0}, {81.5, 82.0}, {81.4, 81.0}}) {
    ui::framework::ExtentRange range;
    range.Init(geometry::Box2D::Init(5.0, 5.0, 30.0, 99.0), 0.0, span, 0.0);
    // The box keeps the width of 30, drops the origin of 5, 5 and takes the rounded span in place
    // of the height of 99.
    EXPECT_EQ(range.ContentBox(), geometry::Box2D::Init(0.0, 0.0, 30.0, rounded));
  }
  ui::framework::ExtentTracker tracker;
  // Init takes both heights from the box, so they start out equal at 40, and marks the tracker as
  // set.
  tracker.Init(geometry::Box2D::Init(1.0, 2.0, 3.0, 40.0));
  EXPECT_TRUE(tracker.IsSet);
  EXPECT_DOUBLE_EQ(tracker.InitialHeight, 40.0);
  EXPECT_DOUBLE_EQ(tracker.CurrentHeight, 40.0);
}

}  // namespace
}  // namespace elementtests
