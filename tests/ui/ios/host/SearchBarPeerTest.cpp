// The search bar: the user's text reported to the search element, the cancel button, the colours
// on both system roads and the background.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/views/SearchField.h"
#include "platform/views/TextField.h"
#include "tests/ui/ios/host/PeerFixture.h"
#include "ui/framework/controls/PeerControls.h"
#include "ui/ios/canvas/Conversions.h"
#include "ui/ios/host/NativeIosSearchBar.h"

namespace hosttests {
namespace {

using Texts = std::vector<std::string>;

class SearchBarPeerTest : public PeerFixture {
 protected:
  SearchBarPeerTest() {
    // The log keeps every report in order, so a doubled report shows up as an extra entry.
    search_->SetTextChanged([this](const std::string& text) { texts_.push_back(text); });
  }
  // The label colour is static and shared by all search fields in the process. Without this reset,
  // the placeholder colour set in one test would still be in force in the next.
  ~SearchBarPeerTest() override { platform::SearchField::SetLabelAppearanceTextColor(std::nullopt); }

  std::shared_ptr<ui::ios::NativeIosSearchBar> ShowBar() {
    return Show<ui::ios::NativeIosSearchBar>(search_, {0, 100, 390, 56});
  }
  // The point is in the bar's own coordinates, and 28 is half of its height of 56.
  void TapIntoBar(const ui::ios::NativeIosSearchBar& bar) { harness_.Tap(At(bar, 100, 28)); }

  std::shared_ptr<ui::framework::PeerControlD> search_ = std::make_shared<ui::framework::PeerControlD>();
  Texts texts_;
};

TEST_F(SearchBarPeerTest, TypingReportsEachWholeTextAndCancelClearsTheBarAndReportsTheEmptyTextOnce) {
  const auto bar = ShowBar();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->BarStyle(), platform::SearchBarStyle::Minimal);
  EXPECT_TRUE(bar->EnablesReturnKeyAutomatically());
  TapIntoBar(*bar);
  EXPECT_TRUE(bar->ShowsCancelButton());
  harness_.TypeText("IP");
  // There is one report per typed character, each with the whole text so far and not just the new
  // letter.
  EXPECT_EQ(texts_, (Texts{"I", "IP"}));

  harness_.TapCancelButton(bar);
  // Cancel both empties the bar and ends the edit. If each of these reported by itself, the log
  // would end in two empty texts.
  EXPECT_EQ(texts_, (Texts{"I", "IP", ""}));
  EXPECT_EQ(bar->Text(), "");
  EXPECT_FALSE(bar->SearchTextField()->IsFirstResponder());
}

TEST_F(SearchBarPeerTest, EndingAnEditHidesTheCancelButtonOnlyWhenTheBarIsEmpty) {
  const auto bar = ShowBar();
  ASSERT_NE(bar, nullptr);
  for (const std::string text : {"", "HE"}) {
    SCOPED_TRACE(text);
    // The bar is emptied first so that both rounds start alike and the typed text alone decides
    // the outcome.
    bar->SetText("");
    TapIntoBar(*bar);
    ASSERT_TRUE(bar->ShowsCancelButton());
    harness_.TypeText(text);
    harness_.PressReturn();
    EXPECT_FALSE(bar->SearchTextField()->IsFirstResponder());
    // Return ends the edit in both rounds, but with "HE" in the bar the cancel button stays, so
    // the text can still be cleared with it.
    EXPECT_EQ(bar->ShowsCancelButton(), !text.empty());
  }
}

TEST_F(SearchBarPeerTest, ColoursReachTheTextFieldOnSystemsBeforeAndFrom13) {
  const geometry::ColorRgba text(255, 10, 20, 30);
  const geometry::ColorRgba placeholder(255, 120, 130, 140);
  for (const char* version : {"17.0", "12.4"}) {
    SCOPED_TRACE(version);
    // The version is set before the bar is built, so the constructor and the setters see the same
    // system.
    harness_.SetSystemVersion(version);
    ui::ios::NativeIosSearchBar bar;
    bar.SetColorA(text);
    bar.SetColorB(placeholder);
    // With no placeholder text there is still an attributed placeholder: its text is empty, and it
    // carries the colour. The text set further down therefore has something to replace.
    bar.SetPlaceholderText(std::nullopt);
    const auto field = bar.SearchTextField();
    EXPECT_EQ(field->TextColor(), ui::ios::ToUiColor(text));
    EXPECT_EQ(field->TintColor(), ui::ios::ToUiColor(text));
    EXPECT_EQ(bar.TintColor(), ui::ios::ToUiColor(text));
    ASSERT_TRUE(field->AttributedPlaceholder());
    EXPECT_EQ(field->AttributedPlaceholder()->Text(), "");
    EXPECT_EQ(field->AttributedPlaceholder()->Attributes().foreground, ui::ios::ToUiColor(placeholder));
    // The shared label colour follows the placeholder's colour and not the text's, on both
    // versions.
    EXPECT_EQ(platform::SearchField::LabelAppearanceTextColor(), ui::ios::ToUiColor(placeholder));
    bar.SetTextA("Search sections");
    EXPECT_EQ(field->AttributedPlaceholder()->Text(), "Search sections");
  }
}

TEST_F(SearchBarPeerTest, TheBackgroundIsTheViewsAndTheBarsTintReadBackTruncated) {
  ui::ios::NativeIosSearchBar bar;
  // ColorRgba takes alpha first, so this is red 12, green 200, blue 99, opaque. One call must set
  // both the bar's tint and the view's background.
  bar.SetBackgroundColor(geometry::ColorRgba(255, 12, 200, 99));
  EXPECT_EQ(bar.BarTintColor(), ui::ios::ToUiColor(geometry::ColorRgba(255, 12, 200, 99)));
  EXPECT_EQ(bar.BackgroundColor(), geometry::ColorRgba(255, 12, 200, 99));
  // By hand: 0.5 x 255 = 127.5 -> 127, 0.25 x 255 = 63.75 -> 63.
  bar.platform::View::SetBackgroundColor(platform::Color{0.5, 0.25, 1, 1});
  // The platform's setter changed just the view's background, so this shows that the getter reads
  // the view and not the bar tint. Rounding would have given 128 and 64.
  EXPECT_EQ(bar.BackgroundColor(), geometry::ColorRgba(255, 127, 63, 255));
}

TEST_F(SearchBarPeerTest, OnlyASearchElementIsKeptAsOwnerAndNothingIsReportedAfterTheDetach) {
  ui::ios::NativeIosSearchBar loose;
  // An owner of another kind raises no exception here; the bar simply stays without an owner.
  loose.SetOwner(std::make_shared<ui::framework::PeerControlE>());
  EXPECT_EQ(loose.Owner(), nullptr);

  const auto bar = ShowBar();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->Owner(), search_);
  TapIntoBar(*bar);
  harness_.TypeText("W");
  // The detach cuts the reporting but leaves the focus and the text alone, so the next letter
  // still lands in the bar and gives "W8" with no second report.
  ui::framework::NodeTree::VisitAndNotifyB(*search_);
  harness_.TypeText("8");
  EXPECT_EQ(texts_, Texts{"W"});
  EXPECT_EQ(bar->Text(), "W8");
}

}  // namespace
}  // namespace hosttests
