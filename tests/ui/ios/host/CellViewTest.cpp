// The list's row view: its lines, colours, insets and owner rule, and what it hands to its cell
// element (layout, appearance changes, touches).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/views/Keyboard.h"
#include "platform/views/LabelView.h"
#include "tests/ui/ios/host/ListFixture.h"
#include "ui/framework/controls/PeerControls.h"
#include "ui/framework/controls/PlainViews.h"
#include "ui/ios/canvas/Conversions.h"
#include "ui/ios/host/NativeIosTextBox.h"

namespace hosttests {
namespace {

namespace fw = ui::framework;
using ui::ios::NativeIosCellView;

// A cell element that logs its layout passes and touches.
class TouchedCell : public LoggingCell {
 public:
  using LoggingCell::LoggingCell;
  // Counts the pass and places nothing, so a test can tell how often the row view asked for a
  // layout.
  void LayoutChildren() override { ++layouts; }
  // Positions are cut to whole numbers before they are logged, so the expected texts need no
  // decimals.
  void OnPointerPressedCore(fw::PointerInput& input) override {
    touches.push_back("pressed " + std::to_string(static_cast<int>(input.Position.X())) + "," +
                      std::to_string(static_cast<int>(input.Position.Y())));
  }
  void OnPointerReleasedCore(fw::PointerInput&) override { touches.emplace_back("released"); }
  int layouts = 0;
  std::vector<std::string> touches;
};

// Puts a row view into the top controller's view, where simulated taps can reach it, and can raise
// the keyboard through a separate text box. The tests then call the view's platform callbacks
// directly or tap it, and look at what arrives at the owner element.
class CellViewTest : public ListFixture {
 protected:
  std::shared_ptr<NativeIosCellView> PlaceCell(platform::Rect frame) {
    auto cell = std::make_shared<NativeIosCellView>(std::string(NativeIosCellView::kReuseIdentifier));
    stack_->TopController()->GetView()->AddSubview(cell);
    // The qualified name calls the platform view's own SetFrame and bypasses any override or other
    // member of that name.
    cell->platform::View::SetFrame(frame);
    // Lets pending work finish first, so that a test starts from a settled view.
    harness_.RunUntilIdle();
    return cell;
  }
  // A text box with the keyboard up.
  void RaiseKeyboard() {
    auto box = std::make_shared<fw::PeerControlE>();
    const auto view = Show<ui::ios::NativeIosTextBox>(box, {20, 40, 300, 36});
    // A failed assertion leaves this helper but not the calling test, which would go on with the
    // keyboard down.
    ASSERT_TRUE(view->BecomeFirstResponder());
    ASSERT_TRUE(platform::Keyboard::IsShown());
    // Keeps the text box's element alive after the helper returns; the local pointer alone would
    // let it go.
    box_ = box;
  }

  std::shared_ptr<fw::PeerControlE> box_;
};

TEST_F(CellViewTest, ANewCellIsAClearSubtitleCellWithoutThePlatformsHighlight) {
  const NativeIosCellView cell("row");
  EXPECT_EQ(cell.ClassName(), "tovmar_view_NativeIosCellView");
  EXPECT_EQ(cell.Style(), platform::CellStyle::Subtitle);
  EXPECT_EQ(cell.ReuseIdentifier(), "row");
  // The platform shows this view behind a selected row, so making it clear is what suppresses the
  // highlight.
  const auto selected = cell.SelectedBackgroundView();
  ASSERT_NE(selected, nullptr);
  EXPECT_EQ(selected->ClassName(), "tovmar_view_NativeIosView");
  EXPECT_EQ(selected->BackgroundColor(), (platform::Color{0, 0, 0, 0}));
  EXPECT_EQ(cell.platform::View::BackgroundColor(), (platform::Color{0, 0, 0, 0}));
  EXPECT_TRUE(NativeIosCellView::ShouldPassTouchesToBase());
}

TEST_F(CellViewTest, SeparatorInsetsTurnFromTheFrameworksOrderIntoThePlatformsAndBoundTheDetailLine) {
  const auto cell = PlaceCell({0, 100, 320, 44});
  // The third argument becomes the left inset and the fourth the right, while the platform wants
  // left before bottom.
  cell->SetSeparatorInsets(0, 0, 15, 44);
  EXPECT_EQ(cell->SeparatorInset(), (platform::Insets{0, 15, 0, 44}));  // top, left, bottom, right

  cell->SetSeparatorInsets(0, 0, 15, 0);
  // The width 320 comes twice to show that a repeated layout starts afresh: the detail line stays
  // at 305 and does not shrink to 290. At 250 it becomes 235.
  for (const double width : {320.0, 320.0, 250.0}) {
    SCOPED_TRACE(width);
    cell->platform::View::SetFrame({0, 100, width, 44});
    cell->LayoutSubviews();
    const auto detail = cell->DetailLabel()->Frame();
    EXPECT_EQ(detail.width, width - 15);
    EXPECT_EQ(detail.x, platform::TableCell::kMargin);  // where the platform put it
  }
}

TEST_F(CellViewTest, TheTitleColourPaintsBothLinesUnlessTheDetailColourComesAfterIt) {
  const geometry::ColorRgba red(255, 200, 0, 0);
  const geometry::ColorRgba grey(255, 120, 120, 120);
  struct Case {
    const char* name;
    bool titleFirst;
    geometry::ColorRgba title;
    geometry::ColorRgba detail;
  };
  // Setting the title colour overwrites the detail colour, so in the second case grey is lost and
  // both lines are red. Code that wants two colours must set the detail last.
  for (const auto& c : {Case{"title, then detail", true, red, grey}, Case{"detail, then title", false, red, red}}) {
    SCOPED_TRACE(c.name);
    NativeIosCellView cell("row");
    if (c.titleFirst) {
      cell.SetTitleColor(red);
      cell.SetDetailColor(grey);
    } else {
      cell.SetDetailColor(grey);
      cell.SetTitleColor(red);
    }
    EXPECT_EQ(cell.TitleLabel()->TextColor(), ui::ios::ToUiColor(c.title));
    EXPECT_EQ(cell.DetailLabel()->TextColor(), ui::ios::ToUiColor(c.detail));
  }
  NativeIosCellView cell("row");
  cell.SetTitle("IPE 200");
  cell.SetDetail("S235");
  cell.SetTitleFont(fw::Theme::Current()->TitleFont22());
  // The flag makes both labels shrink their text to fit the width.
  cell.SetCellFlag(true);
  EXPECT_EQ(cell.Title(), "IPE 200");
  EXPECT_EQ(cell.Detail(), "S235");
  EXPECT_EQ(cell.TitleFont().Size(), 22);
  EXPECT_TRUE(cell.TitleLabel()->AdjustsFontSizeToFitWidth());
  EXPECT_TRUE(cell.DetailLabel()->AdjustsFontSizeToFitWidth());
}

TEST_F(CellViewTest, TheCellServesOnlyACellElementAndTellsItOfLayoutsTraitsAndTouches) {
  const auto cell = PlaceCell({0, 100, 320, 44});
  // An element of another kind is turned away without an error, and the row stays without an
  // owner.
  cell->SetOwner(std::make_shared<fw::PlainView>());
  EXPECT_EQ(cell->Owner(), nullptr);

  const auto element = std::make_shared<TouchedCell>(0, log_);
  cell->SetOwner(element);
  EXPECT_EQ(cell->Owner(), element);
  // Every trait change reaches the element, also when the style stays.
  const auto traits = cell->TraitCollection();
  cell->TraitCollectionDidChange(traits);
  cell->TraitCollectionDidChange(traits);
  EXPECT_EQ(element->TreeChanges(), 2);

  // Earlier steps may already have caused layouts, so the test compares with the count just before
  // the call.
  const int layoutsBefore = element->layouts;
  cell->LayoutSubviews();
  EXPECT_EQ(element->layouts, layoutsBefore + 1);

  RaiseKeyboard();
  // The tap is given in window coordinates, converted from (30, 20) in the cell. The element logs
  // 30,20 again, so it receives positions relative to the row.
  harness_.Tap(cell->ConvertPointTo({30, 20}, nullptr));
  // The same tap serves two ends: it puts the keyboard away and still reaches the element.
  EXPECT_FALSE(platform::Keyboard::IsShown());
  EXPECT_EQ(element->touches, (std::vector<std::string>{"pressed 30,20", "released"}));

  // Releasing the view drops both its owner and its selection background.
  cell->Release();
  EXPECT_EQ(cell->Owner(), nullptr);
  EXPECT_EQ(cell->SelectedBackgroundView(), nullptr);
}

TEST_F(CellViewTest, ACellWithoutAnOwnerStillDismissesTheKeyboardAndOnlySizesItsDetailLine) {
  const auto cell = PlaceCell({0, 100, 320, 44});
  cell->SetSeparatorInsets(0, 0, 15, 0);
  RaiseKeyboard();
  harness_.Tap(cell->ConvertPointTo({30, 20}, nullptr));
  EXPECT_FALSE(platform::Keyboard::IsShown());
  // With neither an owner nor earlier traits, the change must pass without effect.
  cell->TraitCollectionDidChange(std::nullopt);
  cell->LayoutSubviews();
  // 320 less the left inset of 15: the detail line is sized by the view itself and needs no owner.
  EXPECT_EQ(cell->DetailLabel()->Frame().width, 305);
  // Runs whatever the tap left queued while the cell without an owner still exists.
  harness_.RunUntilIdle();
}

}  // namespace
}  // namespace hosttests
