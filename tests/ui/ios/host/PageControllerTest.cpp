// The native page controller and the host's page push: key kinds, closing, the back button.
#include <gtest/gtest.h>

#include <any>
#include <stdexcept>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/controllers/BarButton.h"
#include "services/guard/Exceptions.h"
#include "tests/ui/ios/host/HostFixture.h"
#include "ui/framework/elements/Element.h"
#include "ui/framework/elements/PeerInterfaces.h"
#include "ui/framework/pages/PageBase.h"
#include "ui/ios/host/NativeIosController.h"

namespace hosttests {
namespace {

using Lines = std::vector<std::string>;
using ui::framework::KeyKind;
using ui::ios::NativeIosController;

// Writes each call it receives to a log owned by the test, held by reference, so the log has to
// outlive the page. Each page brings its own content, which gives its controller a view to show.
class TestPage : public ui::framework::PageBase {
 public:
  TestPage(std::string name, Lines& log) : name_(std::move(name)), log_(log) {
    SetContent(std::make_shared<PageContent>());
  }
  [[nodiscard]] bool ShowsStatusBar() const override { return true; }
  // Logged before the base class does its own closing work, so the line records when the call came
  // in.
  void Closed() override {
    log_.push_back(name_ + " closed");
    PageBase::Closed();
  }
  void Shaken() override { log_.push_back(name_ + " shaken"); }
  void HandleValue(const std::any& value) override {
    // Throws on an empty value before anything is logged. The guarded call at the end of the tests
    // relies on this to get a failing page.
    if (!value.has_value()) throw std::runtime_error("no value");
    log_.push_back(name_ + " value " + std::any_cast<std::string>(value));
  }
  bool KeyPressed(const std::string& text, std::optional<KeyKind> kind) override {
    // The kind is logged as the number of its enumerator, or as "none" when the key has no kind.
    log_.push_back(name_ + " key " + text + " " + (kind ? std::to_string(static_cast<int>(*kind)) : "none"));
    return true;
  }

 private:
  std::string name_;
  Lines& log_;
};

class PageControllerTest : public HostFixture {
 protected:
  PageControllerTest() { Boot(); }

  std::shared_ptr<TestPage> Push(const std::string& name) {
    auto page = std::make_shared<TestPage>(name, log_);
    // The callback runs long after Push has returned, so it captures the name by value. It logs
    // only whether a result came, not which one.
    Host().PushPage(page, std::any(), std::nullopt, 1, [this, name](const std::any& result) {
      log_.push_back(name + " result " + (result.has_value() ? "value" : "null"));
    });
    // Moves the harness's clock on so that the push has finished before a test taps or closes
    // anything.
    harness_.Advance(std::chrono::milliseconds(1000));
    return page;
  }
  Lines log_;
};

TEST(PageControllerKeys, KeysMapToTheirKindsAndUnknownKeysToNone) {
  using platform::KeyInfo;
  namespace mod = platform::modifier;
  struct Case {
    const char* name;
    KeyInfo key;
    std::optional<KeyKind> kind;
  };
  // Each key is a code, its modifiers and its text. Control with a letter counts as Command, and
  // an added Shift gives a kind of its own, but Option with Command gives none. The other keys go
  // by their code: three different codes, all with the text "\r", map to Return.
  const std::vector<Case> cases = {
      {"command letter", {4, mod::kCommand, "a"}, KeyKind::Command},
      {"command shift letter", {4, mod::kCommand | mod::kShift, "a"}, KeyKind::CommandShift},
      {"control letter", {4, mod::kControl, "a"}, KeyKind::Command},
      {"command option letter", {4, mod::kCommand | mod::kOption, "a"}, std::nullopt},
      {"plain letter", {4, 0, "a"}, std::nullopt},
      {"return", {40, 0, "\r"}, KeyKind::Return},
      {"alternate return", {158, 0, "\r"}, KeyKind::Return},
      {"keypad enter", {88, 0, "\r"}, KeyKind::Return},
      {"escape", {41, 0, ""}, KeyKind::Escape},
      {"backspace", {42, 0, ""}, KeyKind::Backspace},
      {"tab", {43, 0, "\t"}, KeyKind::Tab},
      {"right", {79, 0, ""}, KeyKind::RightArrow},
      {"left", {80, 0, ""}, KeyKind::LeftArrow},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(NativeIosController::MapKey(c.key), c.kind);
  }
  // Keys without a kind are passed over: the plain letter has none, so Backspace decides. An empty
  // set of keys has no kind either.
  EXPECT_EQ(NativeIosController::KeyKindOf({{4, 0, "a"}, {42, 0, ""}}), KeyKind::Backspace);
  EXPECT_EQ(NativeIosController::KeyKindOf({}), std::nullopt);
}

TEST_F(PageControllerTest, APushedPageIsShownWithItsBackButtonAndItsResultCallback) {
  const auto page = Push("A");
  auto controller = std::dynamic_pointer_cast<NativeIosController>(page->Controller());
  ASSERT_NE(controller, nullptr);
  EXPECT_EQ(stack_->TopController(), controller);
  EXPECT_EQ(controller->Page(), page);
  // The controller does not wrap the content in a further view; its view is the content's native
  // peer itself.
  EXPECT_EQ(controller->GetView(), std::dynamic_pointer_cast<platform::View>(
                                       std::dynamic_pointer_cast<PageContent>(page->Content())->NativePeer()));
  ASSERT_NE(controller->GetNavigationItem().LeftBarButton(), nullptr);
  EXPECT_EQ(controller->GetNavigationItem().LeftBarButton()->Title(), "Back");
  // The stack's bar stays hidden although the page has a back button in its navigation item.
  EXPECT_TRUE(stack_->IsBarHidden());
  EXPECT_FALSE(controller->PrefersStatusBarHidden());
}

TEST_F(PageControllerTest, TheBackButtonClosesThePageAndReleasesItAfterItDisappeared) {
  const auto page = Push("A");
  harness_.TapLeftBarButton();
  harness_.RunUntilIdle();
  // The page lets go of its content and controller only after the closing transition, so the clock
  // has to pass it before the checks.
  harness_.Advance(std::chrono::milliseconds(1000));
  // The result callback runs before the page hears that it was closed, and the back button passes
  // no value.
  EXPECT_EQ(log_, (Lines{"A result null", "A closed"}));
  EXPECT_EQ(page->Content(), nullptr);
  EXPECT_EQ(page->Controller(), nullptr);
  EXPECT_EQ(stack_->Controllers().size(), 1U);
}

TEST_F(PageControllerTest, ClosingAPageBelowTheTopTakesItOutAndKeepsTheTopShown) {
  const auto lower = Push("A");
  const auto upper = Push("B");
  // Kept before the lower page closes, to show that the top page still has the very same
  // controller afterwards.
  const auto upperController = upper->Controller();
  lower->Close(std::any(5));
  harness_.Advance(std::chrono::milliseconds(1000));
  EXPECT_EQ(log_, (Lines{"A result value", "A closed"}));
  EXPECT_EQ(stack_->TopController(), std::dynamic_pointer_cast<platform::ViewController>(upperController));
  // The root controller and B remain; only A's controller was taken out from below.
  EXPECT_EQ(stack_->Controllers().size(), 2U);
  EXPECT_EQ(upper->Controller(), upperController);
}

TEST_F(PageControllerTest, APageWithAControllerOfAnotherClassIsRefusedBeforeThePush) {
  // Meets the framework's controller interface but is no NativeIosController, so the page accepts
  // it and the host's cast fails. The stack keeps its single root controller because the refusal
  // comes before the push.
  class Foreign : public ui::framework::INativePageController {
   public:
    [[nodiscard]] std::shared_ptr<ui::framework::IControllerPage> Page() const override { return nullptr; }
    void SetPage(const std::shared_ptr<ui::framework::IControllerPage>&) override {}
    void SetContent(const std::shared_ptr<ui::framework::FrameworkObject>&) override {}
    void Close(const std::any&) override {}
  };
  auto page = std::make_shared<TestPage>("X", log_);
  const auto foreign = std::make_shared<Foreign>();
  page->SetController(foreign);
  EXPECT_THROW(Host().PushPage(page, std::any(), std::nullopt, 0, nullptr), services::InvalidCastError);
  EXPECT_EQ(stack_->Controllers().size(), 1U);
}

TEST_F(PageControllerTest, KeysAndShakesReachThePageThroughItsController) {
  Push("A");
  harness_.PressKey(4, platform::modifier::kCommand, "s");
  harness_.PressKey(88, 0, "\r");
  harness_.Shake();
  // The numbers are the kinds' enumerator values: 7 for Command and 6 for Return. The keypad's
  // enter arrives with its own code, yet as the same kind as Return.
  EXPECT_EQ(log_, (Lines{"A key s 7", "A key \r 6", "A shaken"}));
}

TEST(PageControllerAlone, WithoutAPageTheStatusBarShowsAndAShakeDoesNothing) {
  const auto controller = std::make_shared<NativeIosController>();
  EXPECT_FALSE(controller->PrefersStatusBarHidden());
  EXPECT_NO_THROW(controller->MotionEnded(platform::MotionSubtype::Shake));
  EXPECT_EQ(controller->PreferredStatusBarStyle(), platform::StatusBarStyle::Default);
  EXPECT_EQ(controller->Id().size(), 22U);
}

}  // namespace
}  // namespace hosttests

namespace hosttests {
namespace {

TEST_F(PageControllerTest, AValueReachesTheVisiblePageGuarded) {
  EXPECT_TRUE(Host().InvokeGuarded(std::any(std::string("x"))));  // no page shown: nothing to do
  Push("A");
  EXPECT_TRUE(Host().InvokeGuarded(std::any(std::string("v"))));
  // HandleValue throws on the empty value; the guard turns the exception into false. Nothing
  // reaches the log for it, since the page throws before writing.
  EXPECT_FALSE(Host().InvokeGuarded(std::any()));
  EXPECT_EQ(log_, Lines{"A value v"});
}

TEST_F(PageControllerTest, LifecycleHandlersHearTheApplicationsChanges) {
  std::vector<ui::framework::LifecycleChange> heard;
  Host().AddLifecycleHandler([&heard](ui::framework::LifecycleChange change) { heard.push_back(change); });
  harness_.SendToBackground();
  // Calling back() on an empty vector is undefined, so the test must stop here if nothing was
  // heard. Only the last change is compared, as others may come before it on the way to the
  // background.
  ASSERT_FALSE(heard.empty());
  EXPECT_EQ(heard.back(), ui::framework::LifecycleChange::EnteredBackground);
}

}  // namespace
}  // namespace hosttests
