// What a page hears of its controller's platform events: keys only when no text input of the page
// edits, and a disappearing that is no close.
#include <gtest/gtest.h>

#include <any>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/views/TextField.h"
#include "platform/views/View.h"
#include "tests/ui/ios/host/HostFixture.h"
#include "ui/framework/elements/Element.h"
#include "ui/framework/elements/PeerInterfaces.h"
#include "ui/framework/pages/PageBase.h"
#include "ui/ios/host/NativeIosController.h"

namespace hosttests {
namespace {

using Lines = std::vector<std::string>;

// Pages write their events into a log owned by the fixture, which the tests then compare as a
// whole. LoggingPage adds a line for a key, a disappearing and a close; the fixture's Push adds
// one for a result, so an unexpected event of these kinds fails a comparison as surely as a
// missing one.
class LoggingPage : public ui::framework::PageBase {
 public:
  LoggingPage(std::string name, Lines& log) : name_(std::move(name)), log_(log) {
    SetContent(std::make_shared<PageContent>());
  }
  [[nodiscard]] bool ShowsStatusBar() const override { return true; }
  bool KeyPressed(const std::string& text, std::optional<ui::framework::KeyKind> /*kind*/) override {
    log_.push_back(name_ + " key " + text);
    return true;
  }
  // The line is written before the base class does its own part, so the log keeps the order in
  // which the calls arrived; Closed does the same.
  void DidDisappear() override {
    log_.push_back(name_ + " disappeared");
    PageBase::DidDisappear();
  }
  void Closed() override {
    log_.push_back(name_ + " closed");
    PageBase::Closed();
  }

 private:
  std::string name_;
  Lines& log_;
};

class PageEventsTest : public HostFixture {
 protected:
  PageEventsTest() { Boot(); }
  std::shared_ptr<LoggingPage> Push(const std::string& name) {
    auto page = std::make_shared<LoggingPage>(name, log_);
    // The callback may run long after Push has returned, so it holds its own copy of the name.
    Host().PushPage(page, std::any(), std::nullopt, 1, [this, name](const std::any&) { log_.push_back(name + " result"); });
    // A second of harness time passes before the page is returned, so a test starts from a page
    // that has settled.
    harness_.Advance(std::chrono::milliseconds(1000));
    return page;
  }
  Lines log_;
};

TEST_F(PageEventsTest, AKeyWhileATextInputOfThePageEditsNeverReachesThePage) {
  const auto page = Push("A");
  // The page hands out its controller as a framework type; the view and the responder calls need
  // the platform type.
  const auto controller = std::dynamic_pointer_cast<platform::ViewController>(page->Controller());
  const auto view = controller->GetView();
  const auto field = std::make_shared<platform::TextField>(platform::Rect{10, 10, 200, 30});
  view->AddSubview(field);
  ASSERT_TRUE(field->BecomeFirstResponder());
  harness_.PressKey(4, 0, "a");
  harness_.PressKey(22, platform::modifier::kCommand, "s");  // passed up the chain by the field
  EXPECT_EQ(field->Text(), "a");
  // The message is built only when the check fails, so front() is not called on an empty log.
  EXPECT_TRUE(log_.empty()) << log_.front();

  // Back to the state the page appeared in: its controller answers the keys.
  field->ResignFirstResponder();
  ASSERT_TRUE(controller->BecomeFirstResponder());
  harness_.PressKey(22, platform::modifier::kCommand, "s");
  // The same key press as before, now heard once; the comparison also shows that giving up the
  // field replayed nothing.
  EXPECT_EQ(log_, Lines{"A key s"});
}

TEST_F(PageEventsTest, DisappearingWithoutACloseKeepsThePageBound) {
  const auto lower = Push("A");
  const auto controller = lower->Controller();
  const auto content = lower->Content();
  Push("B");
  // The whole log is compared, so "A closed" or "A result" would fail here too.
  EXPECT_EQ(log_, Lines{"A disappeared"});
  EXPECT_EQ(lower->Controller(), controller);
  EXPECT_EQ(lower->Content(), content);
  // The link is checked from the other end as well: the controller still names A as its page.
  EXPECT_EQ(std::dynamic_pointer_cast<ui::ios::NativeIosController>(controller)->Page(), lower);
}

}  // namespace
}  // namespace hosttests
