// The page's notice and confirmation links over the host's dialog and the platform's alert box:
// what each configures, that only a confirmation rebuilds the design, that a busy page is never
// asked, and that a detached link activated again reaches the same dialog.
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "services/guard/Exceptions.h"
#include "tests/ui/calculation/pages/PagesFixture.h"
#include "ui/calculation/pages/PageHostLinks.h"
#include "util/core/Platform.h"

namespace pagestests {
namespace {

using ui::calculation::PageConfirmLink;
using ui::calculation::PageHostLink;

// Keeps one confirmation link together with the answer its lock gives and a count of its rebuilds,
// so a test can change the answer while the link is in use.
class PageHostLinksTest : public PagesFixture {
 protected:
  // A confirmation link made as the page makes it: lock and rebuild first, then Init.
  PageConfirmLink& MakeConfirmLink() {
    // The lock is asked through the fixture at the time of the question, so changing free_ after
    // Init still counts. True means the page is free to be asked.
    confirm_.SetLock([this] { return free_; });
    confirm_.SetRebuild([this] { ++rebuilds_; });
    return confirm_.Init();
  }

  PageConfirmLink confirm_;
  bool free_ = true;
  int rebuilds_ = 0;
};

TEST_F(PageHostLinksTest, TheNoticeLinkShowsReportsUnderThePagesTitleWithTheCommonConfirmationText) {
  PageHostLink link;
  // Before Attach there is no dialog, and both activating and forwarding throw. After Detach,
  // further down, forwarding is silently dropped instead.
  EXPECT_THROW(link.Activate(), services::NullReferenceError);
  EXPECT_THROW(link.Forward("Notice", std::monostate{}), services::NullReferenceError);
  link.Attach("Notice");
  ASSERT_NE(link.Dialog(), nullptr);
  link.Activate();
  // The empty title falls back to the one given to Attach, and the exception's own text is
  // replaced by the common sentence, so internal wording does not reach the user.
  link.Forward("", std::make_exception_ptr(std::runtime_error("std::bad_alloc in DesignStore::Write")));
  harness_.RunUntilIdle();
  const auto alert = ShownAlert();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->Title(), "Notice");
  EXPECT_EQ(alert->Message(), "The last step could not be completed. Your work has been kept.");
  ASSERT_EQ(alert->ButtonCount(), 1U);
  EXPECT_EQ(alert->ButtonTitle(0), "OK");
  harness_.ClickAlertButton(0);

  // Detached, the page shows nothing more; activated again, the same dialog shows.
  const auto dialog = link.Dialog();
  link.Detach();
  link.Forward("Notice", std::string("The design was saved."));
  harness_.RunUntilIdle();
  EXPECT_EQ(ShownAlert(), nullptr);
  link.Activate();
  EXPECT_EQ(link.Dialog(), dialog);
  link.Forward("Notice", std::string("The design was saved."));
  harness_.RunUntilIdle();
  ASSERT_NE(ShownAlert(), nullptr);
  EXPECT_EQ(ShownAlert()->Message(), "The design was saved.");
  harness_.ClickAlertButton(0);
}

TEST_F(PageHostLinksTest, WithoutAPublishedPlatformNoDialogIsKept) {
  // The current platform is shared by the process, so it is kept and put back at the end. The
  // checks between are non-fatal, so a failed one does not skip that.
  const auto platform = util::Platform::Current();
  util::Platform::SetCurrent(nullptr);
  PageHostLink link;
  EXPECT_THROW(link.Attach("Notice"), services::NullReferenceError);
  // A failed Attach leaves the link as it was before, without a half-made dialog.
  EXPECT_EQ(link.Dialog(), nullptr);
  PageConfirmLink confirm;
  EXPECT_THROW(confirm.Init(), services::NullReferenceError);
  EXPECT_EQ(confirm.Dialog(), nullptr);
  util::Platform::SetCurrent(platform);
}

TEST_F(PageHostLinksTest, TheQuestionHasExactlyTheConfirmAndCancelButtonsAndOnlyConfirmRebuilds) {
  struct Case {
    const char* answer;
    std::optional<std::size_t> button;  // the platform's number; none: the page goes while asked
    int rebuilds;
  };
  // Button 1 confirms and gives one rebuild. Button 0 cancels and gives none, and so does a page
  // that goes away while the question is open.
  const Case cases[] = {{"confirm", 1, 1}, {"cancel", 0, 0}, {"dismissed by the page's tear-down", std::nullopt, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    PageConfirmLink link;
    link.SetLock([] { return true; });
    int rebuilds = 0;
    link.SetRebuild([&rebuilds] { ++rebuilds; });
    // The link needs this order: lock and rebuild, Init, which makes the dialog, then Activate,
    // and only then the question.
    link.Init().Activate();
    auto asked = link.ConfirmAsync();
    harness_.RunUntilIdle();
    const auto alert = ShownAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->Title(), "Rebuild");
    EXPECT_EQ(alert->Message(), "The design is calculated again.");
    ASSERT_EQ(alert->ButtonCount(), 2U);  // no third text
    EXPECT_EQ(alert->ButtonTitle(0), "Cancel");
    EXPECT_EQ(alert->ButtonTitle(1), "Rebuild");
    // The task stays open as long as the question does, so its end tells the caller that the
    // matter is settled.
    EXPECT_FALSE(asked.IsCompleted());
    if (c.button) {
      harness_.ClickAlertButton(*c.button);
    } else {
      // Detaching ends the task without an answer, although the box itself stays on screen.
      link.Detach();
      harness_.RunUntilIdle();
      harness_.ClickAlertButton(1);  // a late press on the box still on screen counts for nothing
    }
    harness_.RunUntilIdle();
    ASSERT_TRUE(asked.IsCompleted());
    // Cancelling and tear-down are normal ends and not failures. Only the rebuild count tells them
    // from a confirmation.
    EXPECT_EQ(asked.Failure(), nullptr);
    EXPECT_EQ(rebuilds, c.rebuilds);
  }
}

TEST_F(PageHostLinksTest, ABusyPageIsNeverAskedAndADetachedLinkActivatedAgainAsksThroughTheSameDialog) {
  MakeConfirmLink().Activate();
  free_ = false;
  auto busy = confirm_.ConfirmAsync();
  // Checked before the harness runs: a busy page ends the task at once, with no question queued
  // for later.
  EXPECT_TRUE(busy.IsCompleted());
  harness_.RunUntilIdle();
  EXPECT_EQ(ShownAlert(), nullptr);
  EXPECT_EQ(rebuilds_, 0);

  free_ = true;
  const auto dialog = confirm_.Dialog();
  confirm_.Detach();
  confirm_.Activate();
  EXPECT_EQ(confirm_.Dialog(), dialog);
  auto asked = confirm_.ConfirmAsync();
  harness_.RunUntilIdle();
  ASSERT_NE(ShownAlert(), nullptr);
  harness_.ClickAlertButton(1);
  harness_.RunUntilIdle();
  EXPECT_TRUE(asked.IsCompleted());
  EXPECT_EQ(rebuilds_, 1);
}

TEST_F(PageHostLinksTest, AMissingLockOrRebuildFailsTheTaskInsteadOfAskingOrPassingSilently) {
  PageConfirmLink unlocked;
  unlocked.Init().Activate();
  auto noLock = unlocked.ConfirmAsync();
  // A missing lock is noticed before anything is asked, so the task has already failed here. A
  // missing rebuild, below, shows only after the confirm button is pressed.
  ASSERT_TRUE(noLock.IsCompleted());
  EXPECT_THROW(noLock.Result(), services::NullReferenceError);

  PageConfirmLink noRebuild;
  noRebuild.SetLock([] { return true; });
  noRebuild.Init().Activate();
  auto asked = noRebuild.ConfirmAsync();
  harness_.RunUntilIdle();
  harness_.ClickAlertButton(1);
  harness_.RunUntilIdle();
  ASSERT_TRUE(asked.IsCompleted());
  EXPECT_THROW(asked.Result(), services::NullReferenceError);

  PageConfirmLink notInit;
  // Without Init the link has no dialog to activate, as with a notice link before Attach.
  EXPECT_THROW(notInit.Activate(), services::NullReferenceError);
}

}  // namespace
}  // namespace pagestests
