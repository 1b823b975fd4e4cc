// The page base: binding, the appearing steps, closing, the back action and the parameter.
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/runtime/Runtime.h"
#include "platform/runtime/VirtualClock.h"
#include "services/core/Log.h"
#include "ui/framework/elements/NodeTree.h"
#include "ui/framework/elements/PageHost.h"
#include "ui/framework/pages/PageBase.h"

namespace pagetests {
namespace {

using Lines = std::vector<std::string>;
using ui::framework::FrameworkObject;
using ui::framework::INode;
using ui::framework::PageBase;

// Drives a page through binding, appearing, closing, the back action and its parameter, with a
// fake node as content and a fake controller as host. Both fakes append to one shared log, so a
// test compares the order of calls across page, content and controller in a single list. Bound
// makes the page ready for use; tests then clear the log to look only at the calls that follow.
// Work for the main loop waits on the virtual clock until RunUntilIdle, and error lines are
// collected apart from the call log.
class Node : public INode, public ui::framework::INodeContent {
 public:
  Node(std::string name, Lines& log, bool leaf = false) : name_(std::move(name)), log_(log), leaf_(leaf) {}
  // The node keeps its own list because AddChild does nothing; ForEachChild walks this list, and
  // that is how the page reaches the child.
  std::vector<std::shared_ptr<Node>> Children;

  // The content makes one node child; that child (a leaf) makes a plain object.
  std::shared_ptr<FrameworkObject> CreateChild(const std::any& /*key*/) override {
    if (leaf_) return std::make_shared<FrameworkObject>();
    Log("create");
    // The name grows by "1", so content "C" makes "C1". The child shares the log and is a leaf,
    // which ends the tree after two node levels.
    auto child = std::make_shared<Node>(name_ + "1", log_, true);
    Children.push_back(child);
    return child;
  }
  void AddChild(const std::shared_ptr<FrameworkObject>& /*child*/) override {}
  void SetKey(const std::any& /*key*/) override {}
  void OnChildAttached() override {}
  void ForEachChild(const std::function<void(INode&)>& action) const override {
    for (const auto& child : Children) action(*child);
  }
  void OnTreeChanged() override {}
  void OnAttached() override { Log("attached"); }
  void OnDetached() override { Log("detached"); }
  void OnPageAppearing() override { Log("appearing"); }
  // The cast throws for anything but a std::string, so tests must pass exactly that type and not a
  // string literal.
  void HandleValue(const std::any& value) override { Log("value " + std::any_cast<std::string>(value)); }
  [[nodiscard]] std::shared_ptr<ui::framework::INodeListener> Listener() const override { return nullptr; }
  void Release() override { Log("release"); }

 private:
  void Log(const std::string& call) { log_.push_back(name_ + "." + call); }
  std::string name_;
  // A reference to the fixture's list, which must outlive the node.
  Lines& log_;
  bool leaf_;
};

class Controller : public ui::framework::INativePageController {
 public:
  explicit Controller(Lines& log) : log_(log) {}
  [[nodiscard]] std::shared_ptr<ui::framework::IControllerPage> Page() const override { return page_; }
  void SetPage(const std::shared_ptr<ui::framework::IControllerPage>& page) override {
    log_.push_back("controller.page");
    // This shared pointer keeps the bound page alive for as long as the controller holds it.
    page_ = page;
  }
  void SetContent(const std::shared_ptr<FrameworkObject>& content) override {
    log_.push_back(content ? "controller.content" : "controller.no content");
  }
  void Close(const std::any& result) override {
    // An empty value is the null result; the log tells it apart from a real one.
    log_.push_back(result.has_value() ? "controller.close value" : "controller.close null");
  }

 private:
  Lines& log_;
  std::shared_ptr<ui::framework::IControllerPage> page_;
};

class TestPage : public PageBase {
 public:
  // Left empty, the base class answers. A test sets it to refuse, to return a failed task or to
  // throw before there is a task.
  std::function<platform::AsyncTask<bool>()> Ask;
  platform::AsyncTask<bool> CanGoBackAsync() override { return Ask ? Ask() : PageBase::CanGoBackAsync(); }
  [[nodiscard]] bool ShowsStatusBar() const override { return true; }
};

class PageBaseTest : public ::testing::Test {
 protected:
  PageBaseTest() {
    services::Log::SetOutput([this](std::string_view line) {
      // Other levels are dropped, so ErrorCount rises only with reported errors.
      if (line.find("\"level\":\"error\"") == std::string_view::npos) return;
      std::lock_guard hold(mutex_);
      errors_.emplace_back(line);
    });
  }
  ~PageBaseTest() override {
    // Pending closes run first, while the clock, the controller and the log still exist.
    clock_.RunUntilIdle();
    services::Log::SetOutput(previous_);
  }

  // A page bound to a fresh controller with a content node named "C".
  std::shared_ptr<TestPage> Bound() {
    auto page = std::make_shared<TestPage>();
    // The content is set before the attach, because binding opens the content and hands it to the
    // controller.
    page->SetContent(std::make_shared<Node>("C", log_));
    ui::framework::PageHost::AttachPage(std::any(std::string("route")), std::nullopt, *page, nullptr, controller_, 1);
    return page;
  }
  std::size_t ErrorCount() {
    std::lock_guard hold(mutex_);
    return errors_.size();
  }

  platform::VirtualClock clock_;
  platform::Runtime::Scope scope_{clock_.Pool(), clock_.Main()};
  Lines log_;
  // Declared after log_, to which it keeps a reference.
  std::shared_ptr<Controller> controller_ = std::make_shared<Controller>(log_);
  services::Log::LineSubscriber previous_ = services::Log::Subscriber();
  std::mutex mutex_;
  Lines errors_;
};

TEST_F(PageBaseTest, BindingTellsTheControllerItsPageThenOpensTheContentAndHandsItOver) {
  const auto page = Bound();
  EXPECT_EQ(log_, (Lines{"controller.page", "C.create", "controller.content"}));
  EXPECT_EQ(page->Controller(), controller_);
  EXPECT_EQ(controller_->Page(), page);
  EXPECT_EQ(std::any_cast<std::string>(page->Route()), "route");
  EXPECT_TRUE(page->StyleFlag());
}

TEST_F(PageBaseTest, TheAppearingStepsAttachThenVisitAndDisappearingDetaches) {
  const auto page = Bound();
  log_.clear();
  // The three steps together add four entries: both nodes are attached before either hears that it
  // appears, and the parent comes before its child each time.
  page->WillAppearStep1();
  page->WillAppearStep2();
  page->WillAppearStep3();
  page->DidDisappear();
  page->HandleValue(std::any(std::string("v")));
  EXPECT_EQ(log_, (Lines{"C.attached", "C1.attached", "C.appearing", "C1.appearing", "C.detached", "C1.detached",
                         "C.value v", "C1.value v"}));
  EXPECT_FALSE(page->KeyPressed("a", std::nullopt));
}

TEST_F(PageBaseTest, ClosedReleasesTheContentAndDropsBothLinks) {
  const auto page = Bound();
  log_.clear();
  page->Closed();
  // The page releases only its content node; the fake does not pass the call on, so C1 leaves no
  // entry.
  EXPECT_EQ(log_, Lines{"C.release"});
  EXPECT_EQ(page->Content(), nullptr);
  EXPECT_EQ(page->Controller(), nullptr);
  page->Close(std::any(1));  // without a controller: nothing
  EXPECT_EQ(log_, Lines{"C.release"});
}

TEST_F(PageBaseTest, TheBackActionClosesWithNullOnTheMainLoopOnlyWhenTheAnswerIsYes) {
  struct Case {
    const char* name;
    std::function<platform::AsyncTask<bool>()> ask;
    Lines expected;
    std::size_t errors;
  };
  const std::vector<Case> cases = {
      {"the base agrees", nullptr, {"controller.close null"}, 0},
      {"the page refuses", [] { return platform::AsyncTask<bool>::FromResult(false); }, {}, 0},
      {"the question fails",
       [] { return platform::AsyncTask<bool>::FromFailure(std::make_exception_ptr(std::runtime_error("asked"))); },
       {},
       1},
      {"the question throws", []() -> platform::AsyncTask<bool> { throw std::runtime_error("thrown"); }, {}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The collected errors are not reset between cases, so each case compares the difference.
    const auto before = ErrorCount();
    const auto page = Bound();
    page->Ask = c.ask;
    // Removes the entries that binding wrote, leaving the back action's own.
    log_.clear();
    page->GoBack();
    EXPECT_TRUE(log_.empty()) << "the close waits for the main loop";
    // The question is answered and the close delivered here. A refusal and both failures leave the
    // log empty, and each failure adds one error.
    clock_.RunUntilIdle();
    EXPECT_EQ(log_, c.expected);
    EXPECT_EQ(ErrorCount() - before, c.errors);
    page->Closed();
  }
}

TEST_F(PageBaseTest, TheParameterRoundTripsThroughJsonAndNullGivesTheDefault) {
  // The returned pointer is gone after this line; the reference stays valid because the fixture's
  // controller holds the page.
  PageBase& page = *Bound();
  EXPECT_EQ(page.SetParameter(nullptr), std::nullopt);
  EXPECT_EQ(page.ParameterText(), std::nullopt);
  EXPECT_EQ(page.GetParameterValue<int>(), 0);
  // The returned text is the JSON form, here the bare number, and the typed getter reads it back.
  EXPECT_EQ(page.SetParameter(std::optional<int>(42)), std::optional<std::string>("42"));
  EXPECT_EQ(page.GetParameterValue<int>(), 42);
  // The inner quotes must be escaped on the way into JSON and restored on the way out.
  page.SetParameter(std::optional<std::string>("a \"b\""));
  EXPECT_EQ(page.GetParameter<std::string>(), "a \"b\"");
}

}  // namespace
}  // namespace pagetests
