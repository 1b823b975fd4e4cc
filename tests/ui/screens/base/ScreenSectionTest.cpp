// Screen sections and the layout defaults: the measured height, the separator's line, the
// standard padding, and the caption button's look.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "geometry/drawing/DrawingRecorder.h"
#include "geometry/drawing/Pen.h"
#include "numeric/DoubleVector.h"
#include "services/guard/Exceptions.h"
#include "tests/ui/screens/base/ScreenBaseFixture.h"
#include "ui/framework/elements/PeerInterfaces.h"
#include "ui/framework/theme/Theme.h"
#include "ui/screens/base/ScreenSection.h"
#include "ui/symbols/theme/AppTheme.h"

namespace screenbasetests {
namespace {

using ui::screens::CaptionButton;
using ui::screens::LayoutDefaults;
using ui::screens::ScreenSection;

// The lines drawn, as (x1, y1, x2, y2, pen width).
class LineTarget : public geometry::DrawingRecorder {
 public:
  LineTarget() : DrawingRecorder(400.0, 100.0) {}
  struct Line {
    double x1, y1, x2, y2, width;
  };
  std::vector<Line> lines;
  void DrawLine(const geometry::Pen* pen, double x1, double y1, double x2, double y2) override {
    // A null pen is recorded with width 0 instead of being dereferenced, and the call still
    // reaches the base recorder.
    lines.push_back({x1, y1, x2, y2, pen != nullptr ? pen->Width() : 0.0});
    DrawingRecorder::DrawLine(pen, x1, y1, x2, y2);
  }
};

// A child of a fixed height.
class Block : public ui::framework::TypedElement<ui::framework::IPlainViewPeer> {
 public:
  // The width is left at 0 because the tests read back heights only.
  explicit Block(double height) { SetRequestedSize(numeric::DoubleVector::CreateXY(0.0, height)); }
};

class ScreenSectionTest : public ScreenBaseTest {};

TEST_F(ScreenSectionTest, ANewSectionIsOneRowHighAndDrawsItsSeparatorInsetBy15) {
  const auto section = std::make_shared<ScreenSection>();
  EXPECT_DOUBLE_EQ(section->RowHeight(), 44.0);
  EXPECT_TRUE(section->DrawsSeparator());
  EXPECT_FALSE(section->FullWidthSeparator());
  // The expected ends depend on this width of 320: the inset line stops at 320 - 15 = 305, the
  // full one at 320.
  ShowAt(section, 320.0, 60.0);

  struct Case {
    const char* source;
    bool draws;
    bool fullWidth;
    double x1, x2;
  };
  const Case cases[] = {{"inset: 15 to 320 - 15", true, false, 15.0, 305.0},
                        {"full width: 0 to 320", true, true, 0.0, 320.0},
                        {"cleared: nothing", false, false, 0.0, 0.0}};
  // The pen width is read from the current theme rather than written as a number, so the expected
  // y follows the theme when its pen changes.
  const double penWidth = ui::symbols::AppTheme::Current()->CreateGroupFill()->Width();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    // Each case sets both flags, so no case depends on what the one before it left in the section.
    section->SetDrawsSeparator(c.draws);
    section->SetFullWidthSeparator(c.fullWidth);
    // A new target for each case keeps the lines of earlier cases out of the count.
    LineTarget target;
    section->DrawContent(target);
    // With the separator cleared there is no first line to look at, so the case ends here.
    if (!c.draws) {
      EXPECT_TRUE(target.lines.empty());
      continue;
    }
    ASSERT_EQ(target.lines.size(), 1U);
    EXPECT_DOUBLE_EQ(target.lines[0].x1, c.x1);
    EXPECT_DOUBLE_EQ(target.lines[0].x2, c.x2);
    // Half the pen down, so the whole stroke lies inside the section.
    EXPECT_DOUBLE_EQ(target.lines[0].y1, penWidth / 2.0);
    EXPECT_DOUBLE_EQ(target.lines[0].y2, penWidth / 2.0);
  }
  LineTarget placed;
  // Drawn directly, the line takes the y it is given, 43, with no half pen added. Its right end
  // follows the box: 200 - 15 = 185.
  ScreenSection::DrawSeparator(placed, geometry::Box2D::Init(0.0, 0.0, 200.0, 44.0), 43.0, false);
  ASSERT_EQ(placed.lines.size(), 1U);
  EXPECT_DOUBLE_EQ(placed.lines[0].y1, 43.0);
  EXPECT_DOUBLE_EQ(placed.lines[0].x2, 185.0);
}

TEST_F(ScreenSectionTest, TheMeasureIsTheStackedChildrenPlusTopAndBottomPadding) {
  // Padding 15 on every side and children of 60 + 40 = 100 measure 130.
  const auto section = std::make_shared<ScreenSection>();
  LayoutDefaults::ApplyPadding(*section);
  EXPECT_EQ(section->Padding(), ui::framework::Margins(15.0));
  section->AddChildren({std::make_shared<Block>(60.0), std::make_shared<Block>(40.0)});
  ShowAt(section, 320.0, 200.0);
  // The section was shown 200 high, yet it measures 130: the result comes from its content and not
  // from its frame.
  EXPECT_DOUBLE_EQ(section->MeasureHeight(320.0), 130.0);

  // A layout of its own decides instead of the section's children.
  const auto layout = std::make_shared<Block>(0.0);
  // The layout itself asks for height 0, so the 25 can only come from its child. With the
  // section's padding that gives 15 + 25 + 15 = 55, and the earlier children's 100 no longer
  // count.
  layout->AddChildren({std::make_shared<Block>(25.0)});
  ShowAt(layout, 320.0, 25.0);
  section->SetLayout(layout);
  EXPECT_DOUBLE_EQ(section->MeasureHeight(320.0), 55.0);
}

TEST_F(ScreenSectionTest, TheCaptionButtonShowsItsFixedCaptionInTheDefaultStyle) {
  const auto button = std::make_shared<CaptionButton>();
  button->Setup();
  button->ApplyStyle();
  EXPECT_EQ(button->Caption(), CaptionButton::kCaption);
  EXPECT_TRUE(button->ShrinkCaptionToFit());
}

// This test uses no fixture, so no platform is set up. It clears the current theme itself, as that
// is shared by the whole program and an earlier test could have left one.
TEST(ScreenSectionWithoutTheme, TheSectionAndThePaddingNeedACurrentTheme) {
  ui::framework::Theme::SetCurrent(nullptr);
  EXPECT_THROW(ScreenSection(), services::NullReferenceError);
  // The block is built outside the expectation, so the error has to come from applying the
  // padding.
  auto block = std::make_shared<Block>(0.0);
  EXPECT_THROW(LayoutDefaults::ApplyPadding(*block), services::NullReferenceError);
}

}  // namespace
}  // namespace screenbasetests
