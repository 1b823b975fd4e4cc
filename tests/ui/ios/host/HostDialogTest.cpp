// The dialog the host makes for a page's links, over the platform's alert box: the question's
// answers (only the confirm button answers 0), a question that goes unanswered when the dialog is
// released, a released dialog made to show again, and notices that show a user's message and no
// internals.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/controllers/AlertBox.h"
#include "services/guard/Exceptions.h"
#include "tests/ui/ios/host/PeerFixture.h"
#include "ui/ios/host/HostDialog.h"

namespace hosttests {
namespace {

using ui::ios::HostDialog;

class HostDialogTest : public PeerFixture {
 protected:
  HostDialogTest() { LoadShippedTexts(); }

  [[nodiscard]] std::shared_ptr<HostDialog> Question() const {
    auto dialog = Host().CreateDialog();
    dialog->ConfigureChoice("Rebuild design", "The member is rebuilt from its stored input.", std::nullopt, "Cancel");
    dialog->Activate();
    return dialog;
  }
};

TEST_F(HostDialogTest, OnlyTheConfirmButtonAnswersZeroAndCancelAnswersTheCancelChoice) {
  struct Case {
    const char* pressed;
    std::size_t button;  // the platform's number: the cancel button 0, the confirm button 1
    std::int32_t answer;
  };
  for (const Case& c : {Case{"confirm", 1, HostDialog::kConfirmChoice}, Case{"cancel", 0, HostDialog::kCancelChoice}}) {
    SCOPED_TRACE(c.pressed);
    const auto dialog = Question();
    auto answer = dialog->ChooseAsync();
    harness_.RunUntilIdle();
    const auto alert = ShownAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->Title(), "Rebuild design");
    EXPECT_EQ(alert->Message(), "The member is rebuilt from its stored input.");
    ASSERT_EQ(alert->ButtonCount(), 2U);
    EXPECT_EQ(alert->CancelButtonIndex(), std::optional<std::size_t>(0));
    EXPECT_EQ(alert->ButtonTitle(0), "Cancel");
    EXPECT_EQ(alert->ButtonTitle(1), "Rebuild design");
    EXPECT_FALSE(answer.IsCompleted());
    harness_.ClickAlertButton(c.button);
    ASSERT_TRUE(answer.IsCompleted());
    EXPECT_EQ(answer.Result(), c.answer);
  }
  // A third text is a second answer between them.
  auto dialog = Host().CreateDialog();
  dialog->ConfigureChoice("Save", "Keep the changes?", std::string("Discard"), "Cancel");
  dialog->Activate();
  auto answer = dialog->ChooseAsync();
  harness_.RunUntilIdle();
  ASSERT_NE(ShownAlert(), nullptr);
  EXPECT_EQ(ShownAlert()->ButtonTitle(2), "Discard");
  harness_.ClickAlertButton(2);
  EXPECT_EQ(answer.Result(), HostDialog::kThirdChoice);
}

TEST_F(HostDialogTest, AQuestionThatGoesUnansweredIsCancelledAndTheReleasedDialogShowsAgainOnceActivated) {
  const auto dialog = Question();
  auto answer = dialog->ChooseAsync();
  harness_.RunUntilIdle();
  ASSERT_NE(ShownAlert(), nullptr);
  dialog->Release();
  ASSERT_TRUE(answer.IsCompleted());
  EXPECT_EQ(answer.Result(), HostDialog::kCancelChoice);
  // The user's late press on the box still shown changes nothing.
  harness_.ClickAlertButton(1);
  EXPECT_EQ(answer.Result(), HostDialog::kCancelChoice);

  // Released: answered as cancelled at once, nothing shown.
  auto released = dialog->ChooseAsync();
  harness_.RunUntilIdle();
  ASSERT_TRUE(released.IsCompleted());
  EXPECT_EQ(released.Result(), HostDialog::kCancelChoice);
  EXPECT_EQ(ShownAlert(), nullptr);

  // The same dialog, activated again, asks again.
  dialog->Activate();
  auto again = dialog->ChooseAsync();
  harness_.RunUntilIdle();
  ASSERT_NE(ShownAlert(), nullptr);
  harness_.ClickAlertButton(1);
  EXPECT_EQ(again.Result(), HostDialog::kConfirmChoice);
}

TEST_F(HostDialogTest, ANoticeShowsTheUsersMessageAndNeverTheFailuresInternals) {
  auto dialog = Host().CreateDialog();
  dialog->Configure("Notice", "OK");
  dialog->Report("Notice", std::string("nothing shown while released"));
  harness_.RunUntilIdle();
  EXPECT_EQ(ShownAlert(), nullptr);

  dialog->Activate();
  struct Case {
    const char* payload;
    HostDialog::Payload value;
    std::string message;
  };
  const Case cases[] = {
      {"failure", std::make_exception_ptr(std::runtime_error("SELECT * FROM designs: ui::Store::Open line 42")),
       "The last step could not be completed. Your work has been kept."},
      {"message", std::string("The design was saved."), "The design was saved."},
      {"nothing", std::monostate{}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.payload);
    dialog->Report("", c.value);
    harness_.RunUntilIdle();
    const auto alert = ShownAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->Title(), "Notice");
    EXPECT_EQ(alert->Message(), c.message);
    ASSERT_EQ(alert->ButtonCount(), 1U);
    EXPECT_EQ(alert->ButtonTitle(0), "OK");
    harness_.ClickAlertButton(0);
  }

  // Each kind of dialog refuses the other's use.
  EXPECT_THROW((void)dialog->ChooseAsync(), services::InvalidOperationError);
  EXPECT_THROW(Question()->Report("Notice", std::monostate{}), services::InvalidOperationError);
}

}  // namespace
}  // namespace hosttests
