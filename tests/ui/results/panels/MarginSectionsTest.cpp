// The margin sections: their centred column for the worked widths, with and without a full-width
// separator, and the narrow section's separator.
#include <gtest/gtest.h>

#include <memory>

#include "geometry/drawing/DrawingRecorder.h"
#include "tests/ui/ios/host/PeerFixture.h"
#include "ui/framework/controls/PlainViews.h"
#include "ui/results/panels/MarginSections.h"

namespace ui::results {
namespace {

TEST(MarginColumn, KeepsTheReserveFreeAndCentresTheColumn) {
  struct Case {
    const char* source;
    double width;
    double reserve;
    bool fullWidth;
    double left;
    double column;
  };
  // The reserve is the total for both sides: the narrow section's is 400 - 356 = 44, half of it,
  // 22, on the left. Full width leaves the reserve out, so both sections give the same 15 and 370.
  const Case cases[] = {
      {"wide, 400 points: 268 wide from 66", 400, WideMarginSection::kReserve, false, 66, 268},
      {"narrow, 400 points: 356 wide from 22", 400, NarrowMarginSection::kReserve, false, 22, 356},
      {"full width keeps 2 x 15 for both", 400, WideMarginSection::kReserve, true, 15, 370},
      {"full width, narrow", 400, NarrowMarginSection::kReserve, true, 15, 370},
      {"wide on a phone: 375 - 132 = 243, (375 - 243) / 2 = 66", 375, WideMarginSection::kReserve, false, 66, 243},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    const MarginColumn column = MarginColumnOf(c.width, c.reserve, c.fullWidth);
    // Exact comparison holds because each expected value is a whole number.
    EXPECT_EQ(column.Left, c.left);
    EXPECT_EQ(column.Width, c.column);
  }
}

// Counts the lines drawn on it.
class LineCounter : public geometry::DrawingRecorder {
 public:
  using DrawingRecorder::DrawingRecorder;
  // Counts, then forwards so the line is still recorded. A separator drawn by another call, such
  // as a filled box, would not be counted.
  void DrawLine(const geometry::Pen* pen, double x1, double y1, double x2, double y2) override {
    ++lines;
    DrawingRecorder::DrawLine(pen, x1, y1, x2, y2);
  }
  int lines = 0;
};

// Bases are built in the order listed, so the resources exist before the peer fixture and outlive
// it.
class MarginSectionTest : private hosttests::ShippedResources, public hosttests::PeerFixture {};

TEST_F(MarginSectionTest, StacksItsChildrenInTheColumnAndTheNarrowOneDrawsNoInsetSeparator) {
  auto wide = std::make_shared<WideMarginSection>();
  auto narrow = std::make_shared<NarrowMarginSection>();
  // The casts give both list elements one type, which a loop over a braced list needs.
  for (const std::shared_ptr<screens::ScreenSection>& section :
       {std::static_pointer_cast<screens::ScreenSection>(wide), std::static_pointer_cast<screens::ScreenSection>(narrow)}) {
    auto child = std::make_shared<framework::PlainView>();
    // The requested width is 0, so the 268 and 356 checked below can only come from the column;
    // the height of 44 is kept within the 80 high section.
    child->SetRequestedSize(numeric::DoubleVector::CreateXY(0, 44));
    section->AddChildrenInOrder({child});
  }
  Show<platform::View>(wide, {0, 40, 400, 80});
  Show<platform::View>(narrow, {0, 140, 400, 80});
  wide->LayoutChildren();
  narrow->LayoutChildren();
  EXPECT_EQ(wide->Children().at(0)->Frame(), geometry::Box2D::Init(66, 0, 268, 44));
  EXPECT_EQ(narrow->Children().at(0)->Frame(), geometry::Box2D::Init(22, 0, 356, 44));

  // The count is never reset, so each drawing gets its own counter.
  LineCounter inset(400, 80);
  narrow->DrawContent(inset);
  EXPECT_EQ(inset.lines, 0) << "no separator unless full width";
  // Set after the frames are checked, since a full-width column is 15 and 370 rather than 22 and
  // 356.
  narrow->SetFullWidthSeparator(true);
  LineCounter full(400, 80);
  narrow->DrawContent(full);
  EXPECT_EQ(full.lines, 1);
  LineCounter wideLines(400, 80);
  wide->DrawContent(wideLines);
  EXPECT_EQ(wideLines.lines, 1) << "the wide section draws the inset separator";
}

}  // namespace
}  // namespace ui::results
