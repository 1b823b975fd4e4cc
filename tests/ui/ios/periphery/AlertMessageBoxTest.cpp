// The alert message box: the platform's button numbers (cancel first) mapped to the answers, the
// texts shown, and one completion per showing with nothing left holding the box.
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/controllers/AlertBox.h"
#include "tests/ui/ios/periphery/PeripherySupport.h"
#include "ui/ios/periphery/AlertMessageBox.h"

namespace {

using platform::ControllerHarness;
using ui::ios::AlertChoice;
using ui::ios::AlertMessageBox;

// Follows the chain of presented controllers to the topmost one. The result is null if nothing is
// presented or the topmost controller is not an alert, so callers check it before use.
std::shared_ptr<platform::AlertBox> ShownAlert(const peripherytest::Page& page) {
  auto shown = page.stack->PresentedController();
  while (shown && shown->PresentedController()) shown = shown->PresentedController();
  return std::dynamic_pointer_cast<platform::AlertBox>(shown);
}

TEST(AlertMessageBoxes, PlatformButtonNumbersMapToTheAnswers) {
  using Text = std::optional<std::string>;
  // pressed and expected run in parallel, and the length of pressed is also the number of buttons
  // the alert must show.
  struct Case {
    const char* name;
    Text first, second, cancel;
    std::vector<std::size_t> pressed;
    std::vector<AlertChoice> expected;
  };
  // Numbers go to the buttons that exist, with cancel first. With all three, 0, 1, 2 are cancel,
  // first, second; without cancel the first moves down to 0, and with the second alone that one is
  // 0. A number therefore says nothing until the box's own buttons are known.
  const Case cases[] = {
      {"cancel, first and second", "Save", "Discard", "Cancel", {0, 1, 2},
       {AlertChoice::Cancel, AlertChoice::First, AlertChoice::Second}},
      {"first and second", "Save", "Discard", std::nullopt, {0, 1}, {AlertChoice::First, AlertChoice::Second}},
      {"cancel and second", std::nullopt, "Discard", "Cancel", {0, 1}, {AlertChoice::Cancel, AlertChoice::Second}},
      {"only the second", std::nullopt, "Discard", std::nullopt, {0}, {AlertChoice::Second}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The box is shown again for every button of the case, so one box must serve several showings
    // and keep no state from the last.
    const AlertMessageBox box("Unsaved member", c.first, c.second, c.cancel);
    for (std::size_t i = 0; i < c.pressed.size(); ++i) {
      // Each press gets its own harness and page, so no alert from an earlier press can be found
      // by mistake. The page is declared last because it is built on the harness.
      ControllerHarness harness;
      peripherytest::Graphics graphics;
      peripherytest::Page page(harness);
      auto task = box.Show();
      // The loop is run so that the alert is up before the test looks for it.
      harness.RunUntilIdle();
      auto shown = ShownAlert(page);
      ASSERT_NE(shown, nullptr);
      EXPECT_EQ(shown->ButtonCount(), c.pressed.size());
      // Being shown is not an answer: the task stays open until a button is clicked.
      EXPECT_FALSE(task.IsCompleted());
      harness.ClickAlertButton(c.pressed[i]);
      ASSERT_TRUE(task.IsCompleted());
      EXPECT_EQ(task.Result(), c.expected[i]) << "button " << c.pressed[i];
    }
  }
}

TEST(AlertMessageBoxes, TitleAndFirstButtonMakeABoxWithoutCancel) {
  ControllerHarness harness;
  peripherytest::Graphics graphics;
  peripherytest::Page page(harness);
  const AlertMessageBox box("Saved", "OK");
  // No title is given for this showing, so the one from the constructor, "Saved", is used.
  auto task = box.Show(std::nullopt, "The member was saved.");
  harness.RunUntilIdle();
  auto shown = ShownAlert(page);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->Title(), "Saved");
  EXPECT_EQ(shown->Message(), "The member was saved.");
  EXPECT_EQ(shown->ButtonCount(), 1U);
  // Without a cancel button there is no cancel index, and button 0 means First and not Cancel.
  EXPECT_FALSE(shown->CancelButtonIndex().has_value());
  harness.ClickAlertButton(0);
  EXPECT_EQ(task.Result(), AlertChoice::First);
}

TEST(AlertMessageBoxes, NoTitleAnywhereShowsEmptyTitleAndMessage) {
  ControllerHarness harness;
  peripherytest::Graphics graphics;
  peripherytest::Page page(harness);
  // Neither the box nor the call to Show gives a title, so the alert must get empty strings for
  // both texts.
  const AlertMessageBox box(std::nullopt, "OK");
  auto task = box.Show();
  harness.RunUntilIdle();
  auto shown = ShownAlert(page);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->Title(), "");
  EXPECT_EQ(shown->Message(), "");
  harness.ClickAlertButton(0);
  EXPECT_TRUE(task.IsCompleted());
}

// The click handler removes itself: afterwards nothing holds the box, and a second click event
// (a platform that sends two) cannot change the answer.
TEST(AlertMessageBoxes, CompletesOnceAndLetsGoOfTheAlert) {
  ControllerHarness harness;
  peripherytest::Graphics graphics;
  peripherytest::Page page(harness);
  const AlertMessageBox box("Delete member?", "Delete", "Keep", "Cancel");
  auto task = box.Show();
  harness.RunUntilIdle();
  // A weak pointer watches the alert without keeping it alive, so it can show later whether
  // anything else still does.
  std::weak_ptr<platform::AlertBox> weak = ShownAlert(page);
  ASSERT_FALSE(weak.expired());
  // Cancel holds number 0 here, so number 1 is the first button, "Delete".
  harness.ClickAlertButton(1);
  EXPECT_EQ(task.Result(), AlertChoice::First);
  // Whether the alert is still alive right after the click is left open. If it is, the second
  // click is on 0, Cancel, so an answer that could change would change visibly. The strong pointer
  // ends with this block, before the last check.
  if (auto still = weak.lock()) {
    still->RaiseClicked(0);
    EXPECT_EQ(task.Result(), AlertChoice::First);
  }
  // What the closing alert still has to do runs here; after that no reference may be left.
  harness.RunUntilIdle();
  EXPECT_TRUE(weak.expired());
}

}  // namespace
