// The calculation header as a page shows it: where every button goes for the width, the compact
// rule and the route's target (frames worked by hand from the layout steps), the more menu tapped
// on screen, the deferred run's failure reaching the notice once, the history pair's state and
// the page's run-with-message step.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "geometry/drawing/Box2D.h"
#include "platform/controllers/Popover.h"
#include "services/core/Log.h"
#include "services/guard/Exceptions.h"
#include "tests/ui/calculation/pages/PagesFixture.h"
#include "tests/ui/screens/routing/RoutingFakes.h"
#include "ui/calculation/pages/CalculationHeader.h"
#include "ui/calculation/pages/PageHostLinks.h"
#include "ui/navigation/binding/PageRouteContext.h"
#include "ui/screens/routing/PageHistory.h"

namespace pagestests {
namespace {

using ui::calculation::CalculationHeader;

constexpr double kTop = 20.0;
constexpr double kHeight = 72.0;
constexpr double kRowY = 24.0;  // 20 + (72 - 20 - 44) / 2
constexpr double kRunY = 20.0;  // 20 + (72 - 20 - 52) / 2
constexpr double kHidden = NAN;

// One layout: the inputs and, for each control, its x (NaN: hidden; its frame is not checked).
struct LayoutCase {
  const char* name;
  double width;
  bool wide;
  bool actions;
  bool target;
  bool ownerRefuses;  // an owner entry whose test answers false
  bool compact;
  double more, run, right, a, b, deferred, back;
};

class HeaderFixture : public PagesFixture {
 protected:
  // A screen of the width and 400 high below a top inset of 20.
  HeaderFixture(bool pad, double width) : PagesFixture(pad, width, 400.0) {}

  // A header built, styled and wired as the page does it.
  std::shared_ptr<CalculationHeader> ShowHeader(bool target = true) {
    if (target) page_.controller.Route()->Assign(ui::screens::RouteTarget{target_, nullptr, {}});
    auto header = std::make_shared<CalculationHeader>();
    header->SetController(&page_.controller);
    header->SetRoute({"designs", std::string("beam-1"), std::nullopt, std::string("Beam 1")});
    header->Build();
    header->ApplyStyle();
    header->AttachHandlers();
    return header;
  }
  void Place(const std::shared_ptr<CalculationHeader>& header, double width) {
    Show<platform::View>(header, {0, 0, width, kHeight});
    header->Layout();
    harness_.RunUntilIdle();
  }

  std::shared_ptr<const void> target_ = std::make_shared<int>(7);
};

void ExpectButton(const ui::framework::Element& control, double x, double y, double side, const char* what) {
  SCOPED_TRACE(what);
  if (std::isnan(x)) {
    EXPECT_TRUE(control.Hidden());
    return;
  }
  EXPECT_FALSE(control.Hidden());
  const geometry::Box2D frame = control.Frame();
  EXPECT_DOUBLE_EQ(frame.X(), x);
  EXPECT_DOUBLE_EQ(frame.Y(), y);
  EXPECT_DOUBLE_EQ(frame.Width(), side);
  EXPECT_DOUBLE_EQ(frame.Height(), side);
}

class HeaderLayoutTest : public HeaderFixture, public ::testing::WithParamInterface<LayoutCase> {
 protected:
  HeaderLayoutTest() : HeaderFixture(GetParam().width > 600.0, GetParam().width) {}
};

TEST_P(HeaderLayoutTest, EveryButtonSitsWhereTheLayoutStepsPutIt) {
  const LayoutCase& c = GetParam();
  const auto header = ShowHeader(c.target);
  header->SetWideLayout(c.wide);
  header->SetActionsShown(c.actions);
  if (c.ownerRefuses) header->SetOwnerTest([](std::int32_t) { return false; });
  Place(header, c.width);

  EXPECT_EQ(header->Compact(), c.compact);
  ExpectButton(*header->MoreButton(), c.more, kRowY, 44.0, "more");
  ExpectButton(*header->RunButton(), c.run, kRunY, 52.0, "run");
  ExpectButton(*header->RightButton(), c.right, kRowY, 44.0, "right");
  ExpectButton(*header->ActionA(), c.a, kRowY, 44.0, "action A");
  ExpectButton(*header->ActionB(), c.b, kRowY, 44.0, "action B");
  ExpectButton(*header->DeferredButton(), c.deferred, kRowY, 44.0, "deferred run");
  ExpectButton(*header->BackButton(), c.back, kRowY, 44.0, "back");
  ExpectButton(*header->ForwardButton(), c.back + 49.0, kRowY, 44.0, "forward");
  ExpectButton(*header->LeftButton(), 5.0, kRowY, 44.0, "left");
  EXPECT_DOUBLE_EQ(header->RequestedSize().Y(), kTop + 52.0);
}

// Worked by hand. M = 15 wide, else 5; R = W, or W - 49 with the more button; run x = R - (M + 52);
// then the right button and the actions each 49 further left; x0 = (49 + min(X, W - 49)) / 2 - 46.5.
INSTANTIATE_TEST_SUITE_P(
    Widths, HeaderLayoutTest,
    ::testing::Values(
        LayoutCase{"Pad1024Wide", 1024, true, true, true, false, false, kHidden, 957, 908, 859, 810, 761, 358.5},
        LayoutCase{"Pad1024NoTarget", 1024, true, true, false, false, false, kHidden, kHidden, 975, 926, 877, 828, 392},
        LayoutCase{"Pad1024NoActions", 1024, true, false, true, false, false, kHidden, 957, 908, kHidden, kHidden,
                   kHidden, 432},
        LayoutCase{"Width601", 601, false, true, true, false, false, kHidden, 544, 495, 446, 397, 348, 152},
        LayoutCase{"Width600IsCompact", 600, false, true, true, false, true, 551, 494, kHidden, kHidden, kHidden,
                   kHidden, 225},
        LayoutCase{"Phone375", 375, false, true, true, false, true, 326, 269, kHidden, kHidden, kHidden, kHidden,
                   112.5},
        LayoutCase{"Phone375OwnerRefusesCompact", 375, false, true, true, true, false, kHidden, 318, kHidden, 269,
                   220, 171, 63.5},
        // Nothing on the right: the pair centred on the bar (centre 187.5).
        LayoutCase{"Phone375NothingRight", 375, false, false, false, true, false, kHidden, kHidden, kHidden, kHidden,
                   kHidden, kHidden, 141}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

// On a pad screen 600 wide: the compact bar, its more menu a popover next to the more button.
class CalculationHeaderTest : public HeaderFixture {
 protected:
  CalculationHeaderTest() : HeaderFixture(true, 600.0) {}

  // Records the header's reports as the notice link would get them.
  void RecordReports(CalculationHeader& header) {
    header.SetReportCallback([this](const std::string& text, const ui::ios::HostDialog::Payload& payload) {
      reports_.push_back(text);
      if (std::holds_alternative<std::exception_ptr>(payload)) ++failures_;
    });
  }

  std::vector<std::string> reports_;
  int failures_ = 0;
};

TEST_F(CalculationHeaderTest, TheMoreMenuListsFourChoicesAndEachRunsItsActionOnceWhileDismissingRunsNothing) {
  const auto header = ShowHeader();
  int extra = 0;
  header->SetExtraAction([&extra] { ++extra; });
  RecordReports(*header);
  Place(header, 600.0);
  ASSERT_TRUE(header->Compact());

  Tap(*header->MoreButton());
  harness_.RunUntilIdle();
  ASSERT_NE(ShownSheet(), nullptr);
  EXPECT_EQ(ListedChoices(), (std::vector<std::string>{"Options", "Share file", "Export", "Upload", "Cancel"}));
  ASSERT_NE(ShownSheet()->GetPopover(), nullptr);
  EXPECT_EQ(ShownSheet()->GetPopover()->SourceView(),
            std::dynamic_pointer_cast<platform::View>(header->MoreButton()->NativePeer()));

  // Dismissed by a tap outside the popover: nothing runs.
  harness_.TapOutsidePopover();
  harness_.RunUntilIdle();
  EXPECT_EQ(ShownSheet(), nullptr);
  EXPECT_EQ(extra, 0);
  EXPECT_TRUE(reports_.empty());

  // The extra action.
  Tap(*header->MoreButton());
  harness_.TapSheetAction(std::size_t{0});
  harness_.RunUntilIdle();
  EXPECT_EQ(extra, 1);
  EXPECT_TRUE(reports_.empty());

  // The deferred run: the page has no document to share, so its failure reaches the notice once.
  Tap(*header->MoreButton());
  harness_.TapSheetAction(std::size_t{1});
  harness_.RunUntilIdle();
  EXPECT_EQ(reports_, (std::vector<std::string>{"Notice"}));
  EXPECT_EQ(failures_, 1);

  // B's and A's runs: without a document store each fails and reports its own failure texts.
  for (const std::size_t choice : {std::size_t{2}, std::size_t{3}}) {
    reports_.clear();
    Tap(*header->MoreButton());
    harness_.TapSheetAction(choice);
    harness_.RunUntilIdle();
    EXPECT_EQ(reports_, (std::vector<std::string>{"Something went wrong"})) << "choice " << choice;
  }
  EXPECT_EQ(extra, 1);
}

TEST_F(CalculationHeaderTest, TheDeferredRunReportsAFailureOnceShowsTheNoticeAndCompletesNormally) {
  std::vector<std::string> lines;
  // Put back before `lines` goes, whatever the test's end.
  struct OutputScope {
    services::Log::LineSubscriber previous = services::Log::Subscriber();
    ~OutputScope() { services::Log::SetOutput(previous); }
  } scope;
  services::Log::SetOutput([&lines](std::string_view line) { lines.emplace_back(line); });
  const auto header = ShowHeader();
  // An owner that keeps the wide bar, so that the deferred-run button shows.
  header->SetOwnerTest([](std::int32_t) { return false; });
  ui::calculation::PageHostLink notice;
  notice.Attach("Notice");
  notice.Activate();
  header->SetReportCallback(
      [&notice](const std::string& text, const ui::ios::HostDialog::Payload& payload) { notice.Forward(text, payload); });
  Place(header, 600.0);
  ASSERT_FALSE(header->DeferredButton()->Hidden());

  auto run = header->RunDeferredAsync();
  harness_.RunUntilIdle();
  ASSERT_TRUE(run.IsCompleted());
  EXPECT_EQ(run.Failure(), nullptr);
  const auto alert = ShownAlert();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->Title(), "Notice");
  EXPECT_EQ(alert->Message(), "The last step could not be completed. Your work has been kept.");
  harness_.ClickAlertButton(0);
  std::size_t logged = 0;
  for (const auto& line : lines) logged += line.find("there is no document to export") != std::string::npos ? 1 : 0;
  EXPECT_EQ(logged, 1U);

  // The deferred-run button runs the same step.
  Tap(*header->DeferredButton());
  harness_.RunUntilIdle();
  ASSERT_NE(ShownAlert(), nullptr);
  harness_.ClickAlertButton(0);

  // Without a report callback the failure is only logged.
  header->SetReportCallback({});
  auto quiet = header->RunDeferredAsync();
  harness_.RunUntilIdle();
  EXPECT_TRUE(quiet.IsCompleted());
  EXPECT_EQ(ShownAlert(), nullptr);
}

TEST_F(CalculationHeaderTest, TheRunWithMessageStepHandsBackTheCallbacksTaskAndItsFailure) {
  const auto header = ShowHeader();
  auto none = header->RunWithMessageStep();
  ASSERT_TRUE(none.IsCompleted());
  EXPECT_FALSE(none.Result());

  int calls = 0;
  platform::TaskSource<bool> source;
  header->SetRunWithMessage([&calls, &source] {
    ++calls;
    return source.Task();
  });
  auto pending = header->RunWithMessageStep();
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(pending.IsCompleted());
  source.SetResult(true);
  EXPECT_TRUE(pending.Result());

  header->SetRunWithMessage(
      [] { return platform::AsyncTask<bool>::FromFailure(std::make_exception_ptr(std::runtime_error("route gone"))); });
  auto failed = header->RunWithMessageStep();
  ASSERT_TRUE(failed.IsCompleted());
  EXPECT_THROW(failed.Result(), std::runtime_error);
  header->SetRunWithMessage([]() -> platform::AsyncTask<bool> { throw std::runtime_error("no route"); });
  EXPECT_THROW(header->RunWithMessageStep().Result(), std::runtime_error);
}

TEST_F(CalculationHeaderTest, TheHistoryPairFollowsTheHistoryAndTheRunButtonItsTarget) {
  const auto header = ShowHeader(/*target=*/false);
  Place(header, 600.0);
  header->RefreshHistoryState();
  EXPECT_FALSE(header->CanGoBack());
  EXPECT_FALSE(header->CanGoForward());
  EXPECT_TRUE(header->RunButton()->Hidden());
  // Without a history a tap on either button steps nowhere (and does not fail).
  Tap(*header->BackButton());
  Tap(*header->ForwardButton());
  EXPECT_FALSE(header->CanGoBack());
  EXPECT_FALSE(header->CanGoForward());

  // A history whose current page has a parent: back is possible; after going back, forward is.
  using namespace ui::screens::testing;
  const auto log = std::make_shared<std::vector<std::string>>();
  const auto store = std::make_shared<FakeHistoryStore>(log);
  const auto history = std::make_shared<ui::screens::PageHistory>(store, std::make_shared<LoggingHost>(log));
  const auto page = std::make_shared<TestPage>();
  store->openEntry = page->Entry();
  store->Link(page->Entry(), NewEntry());
  history->OpenRoute({}, target_, nullptr, page);
  page_.controller.SetHistory(history);
  header->RefreshHistoryState();
  EXPECT_TRUE(header->CanGoBack());
  EXPECT_FALSE(header->CanGoForward());
  Tap(*header->BackButton());
  EXPECT_FALSE(header->CanGoBack());
  EXPECT_TRUE(header->CanGoForward());
  Tap(*header->ForwardButton());
  EXPECT_TRUE(header->CanGoBack());
  EXPECT_FALSE(header->CanGoForward());

  // Detached, no button calls back.
  header->DetachHandlers();
  Tap(*header->BackButton());
  EXPECT_TRUE(header->CanGoBack());
  EXPECT_EQ(header->BackButton()->HapticKind(), CalculationHeader::kTapFeedback);
  EXPECT_EQ(header->RunButton()->HapticKind(), CalculationHeader::kTapFeedback);
}

TEST(CalculationHeaderRules, TheRightMarginIsFifteenWideAndFiveOtherwise) {
  EXPECT_DOUBLE_EQ(CalculationHeader::RightMargin(true), 15.0);
  EXPECT_DOUBLE_EQ(CalculationHeader::RightMargin(false), 5.0);
}

}  // namespace
}  // namespace pagestests
