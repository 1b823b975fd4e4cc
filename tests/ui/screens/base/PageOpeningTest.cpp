// Opening pages by their argument's type and the page bases' steps, on the harness: the page
// registered for the argument's type is pushed with the argument as its route (its screen shows
// in the view tree), an unregistered type is refused, the completion runs once on the main thread
// after the page has appeared, and a page on each base is attached, refreshed and detached in
// that order.
#include <gtest/gtest.h>

#include <any>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "platform/controllers/NavigationStack.h"
#include "platform/runtime/Runtime.h"
#include "services/guard/Exceptions.h"
#include "tests/ui/screens/base/ScreenBaseFixture.h"
#include "ui/framework/pages/PageNavigation.h"
#include "ui/navigation/binding/PageBases.h"

namespace screenbasetests {
namespace {

using ui::framework::PageNavigation;

// The arguments pages are opened for.
struct OpenedDesign {
  std::string name;
};
struct OpenedSection {
  int section = 0;
};
struct OpenedRoute {
  ui::screens::PageAddress address;
};

// Adds nothing to its base. A test looks for this type's name in the dumped view tree to see that
// the page's screen is really there.
class OpeningScreen : public ui::framework::TypedElement<ui::framework::IPlainViewPeer> {};

// Logs its steps: attach, refresh, detach.
template <class Base>
class LoggingPage : public Base {
 public:
  // The log is shared with the fixture, so steps of a page that has already left the stack can
  // still be recorded and read.
  explicit LoggingPage(std::shared_ptr<std::vector<std::string>> log) : log_(std::move(log)) {}
  std::shared_ptr<ui::framework::Element> CreateScreen() override { return std::make_shared<OpeningScreen>(); }
  void OnAttach() override {
    // The base's step runs before the entry is written, here and in the two methods below, so an
    // entry also shows that the base's step returned normally.
    Base::OnAttach();
    log_->push_back("attach");
  }
  void Refresh() override {
    Base::Refresh();
    log_->push_back("refresh");
  }
  void OnDetach() override {
    Base::OnDetach();
    log_->push_back("detach");
  }

 private:
  std::shared_ptr<std::vector<std::string>> log_;
};

class PageOpeningTest : public ScreenBaseTest {
 protected:
  // Registers one page base for each argument type. The factories are kept outside the fixture and
  // capture this, so they may not outlast it.
  PageOpeningTest() {
    PageNavigation::Register<OpenedDesign>([this](const std::any&) {
      return std::make_shared<LoggingPage<ui::navigation::ArgumentPage>>(log_);
    });
    PageNavigation::Register<OpenedSection>([this](const std::any&) {
      return std::make_shared<LoggingPage<ui::navigation::SectionPageBase>>(log_);
    });
    PageNavigation::Register<OpenedRoute>([this](const std::any& argument) {
      auto page = std::make_shared<LoggingPage<ui::navigation::ScreenPageBase>>(log_);
      // The address is taken out of the argument and handed to the page before it is opened, which
      // makes it the page's route.
      page->SetCurrentAddress(std::any_cast<const OpenedRoute&>(argument).address);
      return page;
    });
  }
  ~PageOpeningTest() override {
    // An empty factory replaces each registered one. Otherwise a later open of these types would
    // call a lambda whose fixture is gone.
    PageNavigation::Register<OpenedDesign>({});
    PageNavigation::Register<OpenedSection>({});
    PageNavigation::Register<OpenedRoute>({});
  }

  std::shared_ptr<std::vector<std::string>> log_ = std::make_shared<std::vector<std::string>>();
};

TEST_F(PageOpeningTest, ARegisteredTypeOpensItsPageWithTheArgumentAndAnUnregisteredOneIsRefused) {
  const auto page = PageNavigation::Open(OpenedDesign{"Roof beam"});
  harness_.RunUntilIdle();
  const auto opened = std::dynamic_pointer_cast<ui::navigation::ArgumentPage>(page);
  ASSERT_NE(opened, nullptr);
  EXPECT_EQ(std::any_cast<const OpenedDesign&>(opened->Argument()).name, "Roof beam");
  EXPECT_EQ(std::any_cast<const OpenedDesign&>(opened->RouteValue()).name, "Roof beam");
  // The controller that was there from the start and the opened page.
  EXPECT_EQ(stack_->Controllers().size(), 2U);
  ASSERT_NE(opened->ScreenPeer(), nullptr);
  EXPECT_NE(harness_.DumpTree().find("OpeningScreen"), std::string::npos) << harness_.DumpTree();

  EXPECT_FALSE(PageNavigation::IsRegistered(42));
  EXPECT_THROW((void)PageNavigation::Open(42), services::InvalidOperationError);
  // An empty any carries no argument type to look up and is refused just like an unregistered
  // type.
  EXPECT_THROW((void)PageNavigation::Open(std::any()), services::InvalidOperationError);
  harness_.RunUntilIdle();
  // The refused calls pushed nothing, even after the main loop has run.
  EXPECT_EQ(stack_->Controllers().size(), 2U);
}

TEST_F(PageOpeningTest, TheCompletionRunsOnceOnTheMainThreadAfterThePageHasAppeared) {
  int runs = 0;
  bool onMain = false;
  std::vector<std::string> seen;
  (void)PageNavigation::OpenWithCompletion(OpenedDesign{"Column"}, [&] {
    ++runs;
    onMain = platform::Runtime::IsMainThread();
    // The log is copied at the moment of completion. Checking it only afterwards would not show
    // whether the refresh came before or after the completion.
    seen = *log_;
  });
  harness_.RunUntilIdle();
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(onMain);
  EXPECT_EQ(seen, (std::vector<std::string>{"attach", "refresh"}));
}

TEST_F(PageOpeningTest, EachBaseIsAttachedRefreshedAndDetachedInThatOrder) {
  const ui::screens::PageAddress address{"projects", std::string("P"), std::nullopt, std::string("Portal frame")};
  const std::any arguments[] = {OpenedDesign{"Beam"}, OpenedSection{3}, OpenedRoute{address}};
  for (const std::any& argument : arguments) {
    SCOPED_TRACE(argument.type().name());
    // All rounds write to the same log, so each one starts from an empty list.
    log_->clear();
    // The page is held here until the end of the round, so its route can still be read after it
    // has been popped and detached.
    const auto page = std::dynamic_pointer_cast<ui::navigation::ArgumentPage>(PageNavigation::Open(argument));
    harness_.RunUntilIdle();
    harness_.TapLeftBarButton();
    // Gives the pop a second of harness time to finish, since the detach must be logged before the
    // comparison.
    harness_.Advance(std::chrono::seconds(1));
    EXPECT_EQ(*log_, (std::vector<std::string>{"attach", "refresh", "detach"}));
    // For this base the route is the address itself and not the OpenedRoute that was passed to
    // Open. The cast needs the exact type and would throw if the argument had been kept as the
    // route.
    if (argument.type() == typeid(OpenedRoute)) {
      EXPECT_EQ(std::any_cast<ui::screens::PageAddress>(page->RouteValue()), address);
    }
  }
}

}  // namespace
}  // namespace screenbasetests
