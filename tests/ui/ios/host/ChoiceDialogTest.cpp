// The choice dialog: an action sheet on the phone, a popover next to its anchor on the pad, the
// cancel action titled from the text registry, and a choice control tapped on screen.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/controllers/ChoiceSheet.h"
#include "platform/controllers/Popover.h"
#include "platform/kit/Screen.h"
#include "services/guard/Exceptions.h"
#include "tests/ui/ios/host/PeerFixture.h"
#include "ui/framework/controls/ChoiceControl.h"
#include "ui/ios/host/NativeIosDialog.h"
#include "ui/ios/host/NativeIosView.h"
#include "util/core/ContentSource.h"
#include "util/core/TextRegistry.h"

namespace hosttests {
namespace {

using Titles = std::vector<std::string>;
using ui::framework::ChoiceCancel;

// Drives the dialog from request to answer: Offer shows a sheet through the host and waits, Sheet
// and Listed read what is on screen, and the harness taps an action. The index the callback
// receives ends up in chosen_, so an empty list means that nothing was picked.
class ChoiceDialogTest : public PeerFixture {
 protected:
  // The cancel action takes its title from the text registry, so the texts are loaded before any
  // sheet is shown.
  ChoiceDialogTest() { LoadShippedTexts(); }

  // The sheet on show (the root's visible controller while presented); null when there is none.
  [[nodiscard]] std::shared_ptr<platform::ChoiceSheet> Sheet() const {
    // The cast also gives null when some other controller is visible, which is how the tests see
    // that a sheet has closed.
    return std::dynamic_pointer_cast<platform::ChoiceSheet>(stack_->VisibleController());
  }
  // Needs a sheet on show, since the pointer is used unchecked. The titles come in the order of
  // display, which differs from Actions: there the cancel action stands first, here last.
  [[nodiscard]] Titles Listed() const {
    Titles titles;
    for (const auto& action : Sheet()->ListedActions()) titles.push_back(action->Title());
    return titles;
  }
  void Offer(const Titles& titles, ChoiceCancel cancel, const std::shared_ptr<ui::framework::INativeView>& anchor) {
    Host().ShowChoices(std::nullopt, std::nullopt, titles, cancel, anchor,
                       [this](std::size_t index) { chosen_.push_back(index); });
    // Presentation finishes in the run loop, so the sheet is looked up after this.
    harness_.RunUntilIdle();
  }

  // Gathers the picks of successive sheets within one test, in the order they were made.
  std::vector<std::size_t> chosen_;
};

TEST_F(ChoiceDialogTest, AnEmptyListWithCancelShowsOnlyTheCancelActionAndCancellingCallsNothing) {
  Offer({}, ChoiceCancel::Offer, nullptr);
  ASSERT_NE(Sheet(), nullptr);
  ASSERT_EQ(Sheet()->Actions().size(), 1U);
  EXPECT_EQ(Sheet()->Actions()[0]->Title(), util::TextRegistry::Default().GetText("Cancel"));
  // Pins the wording itself, beyond the agreement with the registry checked above.
  EXPECT_EQ(Sheet()->Actions()[0]->Title(), "Cancel");
  EXPECT_EQ(Sheet()->Actions()[0]->Style(), platform::SheetActionStyle::Cancel);
  harness_.TapSheetAction(std::string("Cancel"));
  EXPECT_EQ(Sheet(), nullptr);
  // Cancelling is not reported as a choice: the callback is not called at all.
  EXPECT_TRUE(chosen_.empty());
}

TEST_F(ChoiceDialogTest, TheSheetOffersTheChoicesInOrderWithTheCancelActionFirstWhenAskedFor) {
  // Called directly because Offer passes neither a title nor a message.
  Host().ShowChoices(std::string("Section"), std::string("Pick a shape"), {"I", "H"}, ChoiceCancel::Offer, nullptr,
                     [](std::size_t) {});
  harness_.RunUntilIdle();
  ASSERT_NE(Sheet(), nullptr);
  EXPECT_EQ(Sheet()->Title(), "Section");
  EXPECT_EQ(Sheet()->Message(), "Pick a shape");
  EXPECT_EQ(Sheet()->Actions()[0]->Style(), platform::SheetActionStyle::Cancel);
  EXPECT_EQ(Listed(), (Titles{"I", "H", "Cancel"}));
  // Picking an action closes this sheet, so the next offer starts from a clear screen.
  harness_.TapSheetAction(std::string("H"));

  Offer({"I", "H"}, ChoiceCancel::Omit, nullptr);
  EXPECT_EQ(Listed(), (Titles{"I", "H"}));
}

TEST_F(ChoiceDialogTest, TwoChoicesWithTheSameTextAnswerEachItsOwnPosition) {
  // Picks the second action on the first sheet and the first on the next. A lookup by title would
  // give the same position both times, whereas the expected answers are 1 and then 0.
  for (const std::size_t listed : {1U, 0U}) {
    Offer({"S355", "S355"}, ChoiceCancel::Omit, nullptr);
    ASSERT_EQ(Sheet()->Actions().size(), 2U);
    harness_.TapSheetAction(listed);
  }
  EXPECT_EQ(chosen_, (std::vector<std::size_t>{1, 0}));
}

TEST_F(ChoiceDialogTest, OnThePhoneNoPopoverIsInvolvedAndTheAnchorIsNotRead) {
  Offer({"A"}, ChoiceCancel::Offer, nullptr);
  ASSERT_NE(Sheet(), nullptr);
  // The null anchor is accepted on the phone; on the pad the same null makes the call fail, as the
  // next test shows.
  EXPECT_EQ(Sheet()->GetPopover(), nullptr);
}

TEST_F(ChoiceDialogTest, OnThePadThePopoverPointsAtTheWholeAnchor) {
  harness_.SetIdiom(platform::Idiom::Pad);
  const auto anchor = std::make_shared<ui::ios::NativeIosView>();
  stack_->TopController()->GetView()->AddSubview(anchor);
  anchor->platform::View::SetFrame({40, 200, 180, 44});
  Offer({"A", "B"}, ChoiceCancel::Offer, anchor);
  ASSERT_NE(Sheet(), nullptr);
  const auto* popover = Sheet()->GetPopover();
  ASSERT_NE(popover, nullptr);
  EXPECT_EQ(popover->SourceView(), anchor);
  // The rectangle is in the anchor's own coordinates, so it starts at 0, 0 and not at the 40, 200
  // where the anchor sits in its parent.
  EXPECT_EQ(popover->SourceRect(), (platform::Rect{0, 0, 180, 44}));
  // A tap outside closes the popover and counts as cancelling, without a call to the callback.
  harness_.TapOutsidePopover();
  EXPECT_EQ(Sheet(), nullptr);
  EXPECT_TRUE(chosen_.empty());

  EXPECT_THROW(Offer({"A"}, ChoiceCancel::Omit, nullptr), services::NullReferenceError);
}

TEST_F(ChoiceDialogTest, WithoutAPresenterTheDialogFails) {
  // The phone needs no anchor, so the failure here comes from the missing presenter.
  EXPECT_THROW(ui::ios::NativeIosDialog::ShowChoices(nullptr, std::nullopt, std::nullopt, {"A"}, ChoiceCancel::Omit,
                                                     nullptr, [](std::size_t) {}),
               services::NullReferenceError);
}

TEST_F(ChoiceDialogTest, AChoiceControlTappedOnScreenShowsTheSheetAndAPickChangesItsCaption) {
  using Control = ui::framework::ChoiceControl<int>;
  const auto control = std::make_shared<Control>();
  // Each item holds its value, its text in the list, its caption once selected, and a flag. The
  // flag is false for S460, which therefore does not appear on the sheet.
  control->SetItems({{235, "S235", "Steel S235", true}, {355, "S355", "Steel S355", true}, {460, "S460", "", false}});
  // Selected before the handler is attached, so that the list of changes can hold nothing but the
  // later pick.
  control->SetSelectedValue(235);
  std::vector<int> changes;
  control->SetSelectionChanged([&changes](const int& value) { changes.push_back(value); });
  control->EnableTap();
  const auto view = Show<ui::ios::NativeIosView>(control, {20, 200, 300, 44});
  ASSERT_NE(view, nullptr);

  // The middle of the 300 x 44 view.
  harness_.Tap(At(*view, 150, 22));
  harness_.RunUntilIdle();
  ASSERT_NE(Sheet(), nullptr);
  EXPECT_EQ(Listed(), (Titles{"S235", "S355", "Cancel"}));
  harness_.TapSheetAction(std::string("S355"));
  EXPECT_EQ(control->Caption(), "Steel S355");
  EXPECT_EQ(control->SelectedValue(), 355);
  // One pick makes exactly one notification, carrying the item's value and not its position.
  EXPECT_EQ(changes, std::vector<int>{355});
}

}  // namespace
}  // namespace hosttests
