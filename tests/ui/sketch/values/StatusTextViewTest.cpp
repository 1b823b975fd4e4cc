// The status text view: nothing without a status, the text centred in the inset box and shrunk to
// fit it, coloured by its kind; and its look on a phone page at three widths, light and dark.
#include "ui/sketch/values/StatusTextView.h"

#include <gtest/gtest.h>

#include <any>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "geometry/drawing/CharacterWidthTable.h"
#include "geometry/drawing/DrawingRecorder.h"
#include "tests/ui/ios/host/PeerFixture.h"
#include "tests/ui/sketch/values/ScreenshotCheck.h"
#include "ui/framework/pages/PageBase.h"

namespace statustest {
namespace {

using ui::sketch::StatusTextView;

// Three views of the widths, one above the other.
class StatusContent : public ui::framework::TypedElement<ui::framework::IPlainViewPeer> {
 public:
  // Paired by index with the texts in the constructor: the longest text gets the narrowest view,
  // so the third row is the one that has to shrink.
  static constexpr double kWidths[3] = {358.0, 220.0, 110.0};

  // The index doubles as the kind, so the rows show kinds 0, 1 and 2. The views must exist before
  // BuildContent and LayoutChildren run, as both index all three.
  StatusContent() {
    const char* texts[3] = {"Member checked", "Check the bracing", "Strength exceeded at midspan"};
    for (int i = 0; i < 3; ++i) {
      views.push_back(std::make_shared<StatusTextView>());
      views.back()->SetStatus(StatusTextView::StatusText{texts[i], i});
    }
  }
  std::vector<std::shared_ptr<StatusTextView>> views;

 protected:
  void BuildContent() override { AddChildrenInOrder({views[0], views[1], views[2]}); }
  void LayoutChildren() override {
    // The tops are 80, 140 and 200; with a height of 44 that leaves 16 points between rows.
    for (int i = 0; i < 3; ++i) views[i]->SetFrame(geometry::Box2D::Init(16, 80 + 60 * i, kWidths[i], 44));
  }
};

class StatusPage : public ui::framework::PageBase {
 public:
  StatusPage() { SetContent(content); }
  [[nodiscard]] bool ShowsStatusBar() const override { return true; }
  // Initialised before the constructor's body runs, so SetContent receives a made object. The
  // typed pointer also lets the tests reach the views.
  std::shared_ptr<StatusContent> content = std::make_shared<StatusContent>();
};

// Bases are built in the order listed, so the resources are in place before the peer fixture
// starts and outlast it.
class StatusTextViewTest : private hosttests::ShippedResources, public hosttests::PeerFixture {
 protected:
  // Must run before View or Drawn: it makes the page, and the harness time it lets pass comes
  // before any frame is read. The style is set on both the harness and the metrics before the page
  // exists.
  void OpenPage(bool dark) {
    harness_.SetInterfaceStyle(dark ? platform::InterfaceStyle::Dark : platform::InterfaceStyle::Light);
    platform_->Metrics()->SetDarkStyle(dark);
    page_ = std::make_shared<StatusPage>();
    Host().PushPage(page_, std::any(), std::nullopt, 1, [](const std::any&) {});
    harness_.Advance(std::chrono::milliseconds(1000));
  }
  // Draws the view apart from the page, on a recorder of its frame's size, and returns the markup,
  // so two looks can be compared as strings.
  static std::string Drawn(StatusTextView& view) {
    geometry::CharacterWidthTable::InstallBuiltInTables();
    geometry::DrawingRecorder recorder(view.Frame().Width(), view.Frame().Height());
    view.Draw(recorder);
    return recorder.CreateRoot();
  }
  [[nodiscard]] StatusTextView& View(int i) const { return *page_->content->views.at(i); }

  std::shared_ptr<StatusPage> page_;
};

TEST_F(StatusTextViewTest, MeasuresARowAndDrawsNothingWithoutAStatus) {
  OpenPage(false);
  EXPECT_EQ(0.0, View(0).Measure().X());
  EXPECT_EQ(44.0, View(0).Measure().Y());
  EXPECT_EQ(StatusTextView::TypeKey(), StatusTextView::TypeKey());
  // The view already holds the text from StatusContent, so this also shows that clearing removes
  // an earlier status.
  View(0).SetStatus(std::nullopt);
  const std::string drawn = Drawn(View(0));
  EXPECT_EQ(std::string::npos, drawn.find("<text")) << drawn;
  EXPECT_EQ(std::string::npos, drawn.find("<rect")) << drawn;
}

TEST_F(StatusTextViewTest, KindsOtherThanOneAndTwoShareTheNormalColour) {
  OpenPage(false);
  const ui::framework::ControlStyle style = StatusTextView::DefaultStyle();
  // If the theme gave two kinds the same colour, the comparisons below would say nothing about the
  // kind, so the test stops here.
  ASSERT_NE(style.Normal.Main, style.Warning.Main);
  ASSERT_NE(style.Normal.Main, style.Error.Main);
  std::vector<std::string> drawn;
  // Entries 0 to 2 are the kinds 0, 7 and -1; entries 3 and 4 are the kinds 1 and 2. View and text
  // stay the same, so only the kind can change the markup.
  for (const int kind : {0, 7, -1, 1, 2}) {
    View(0).SetStatus(StatusTextView::StatusText{"Member checked", kind});
    drawn.push_back(Drawn(View(0)));
  }
  EXPECT_EQ(drawn[0], drawn[1]);
  EXPECT_EQ(drawn[0], drawn[2]);
  EXPECT_NE(drawn[0], drawn[3]);
  EXPECT_NE(drawn[0], drawn[4]);
  EXPECT_NE(drawn[3], drawn[4]);
}

TEST_F(StatusTextViewTest, ALongTextIsShrunkToTheInsetBox) {
  OpenPage(false);
  geometry::CharacterWidthTable::InstallBuiltInTables();
  const std::string text = "Strength exceeded at midspan";
  View(2).SetStatus(StatusTextView::StatusText{text, 0});
  const geometry::Box2D inner = View(2).Bounds().Deflate(StatusTextView::kInsetX, StatusTextView::kInsetY);
  geometry::DrawingRecorder measurer(10, 10);
  const auto theme = ui::symbols::AppTheme::Current();
  const auto full = measurer.MeasureText(text, theme->Font14());
  ASSERT_GT(full.X(), inner.Width());  // the fixture's narrow view is too narrow for the full font
  const auto fitted = theme->Font14().ShrinkToFit(text, numeric::DoubleVector::CreateXY(inner.Width(), inner.Height()));
  EXPECT_LT(fitted.Size(), theme->Font14().Size());
  // The slack of 1e-9 absorbs rounding in the scaled width.
  EXPECT_LE(measurer.MeasureText(text, fitted).X(), inner.Width() + 1e-9);
  // The text between one pair of tags shows that it is drawn whole, neither cut nor split over
  // lines.
  EXPECT_NE(std::string::npos, Drawn(View(2)).find(">" + text + "<"));
}

class StatusScreenshots : public StatusTextViewTest, public ::testing::WithParamInterface<bool> {};

TEST_P(StatusScreenshots, MatchTheirReviewedGoldens) {
  OpenPage(GetParam());
  const auto folder = hosttests::SourceFolder() / "build" / "screenshots" / "ui-rows";
  const auto goldens = hosttests::SourceFolder() / "tests" / "ui" / "sketch" / "values" / "goldens";
  // Each style has its own golden name, so the dark run is never compared with the light picture.
  screenshots::ExpectMatchesGoldens(harness_, folder, goldens, GetParam() ? "status-dark" : "status-light",
                                     "scripts/update-keypad-goldens.sh");
}

INSTANTIATE_TEST_SUITE_P(LightAndDark, StatusScreenshots, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Dark" : "Light"; });

}  // namespace
}  // namespace statustest
