// CalculationHeader: the header bar at the top of a calculation page. Over the titled screen's
// left button, title and right button it adds a back/forward pair that moves through the page
// controller's history (dimmed where there is nowhere to go), the two page action controls and a
// deferred-run button (share the route's document), a more button that replaces those and the
// right button on narrow displays with a choice menu, and a larger run button at the far right
// that saves the route's target (dimmed while there is nothing to save, hidden without a target).
//
// Life cycle, driven by the owning page: construction; the creator sets controller, route,
// actions shown, wide layout and the callbacks; Build, ApplyStyle, AttachHandlers; Layout at every
// size change; RefreshHistoryState whenever the history changes; DetachHandlers at tear-down.
// The steps after construction need the controller (services::NullReferenceError without one).
// Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "numeric/DoubleVector.h"
#include "platform/runtime/AsyncTask.h"
#include "ui/framework/controls/LabeledControl.h"
#include "ui/framework/theme/ControlStyle.h"
#include "ui/ios/host/HostDialog.h"
#include "ui/screens/base/PageActionControls.h"
#include "ui/screens/base/TitledScreen.h"
#include "ui/screens/routing/RouteTarget.h"

namespace ui::navigation {
class PageController;
}

namespace ui::calculation {

class CalculationHeader : public screens::TitledScreen {
 public:
  // Told the notice text and what to report; the page hands it to its notice link.
  using ReportCallback = std::function<void(const std::string& text, const ios::HostDialog::Payload& payload)>;
  // The page's run-with-message step: before leaving, offers to save a changed target; true
  // when the user chose to stay.
  using RunWithMessageAction = std::function<platform::AsyncTask<bool>()>;
  // The test of the page's owner entry, asked with 0: false keeps the wide layout whatever the
  // width. Unset: the page has no owner entry.
  using OwnerTest = std::function<bool(std::int32_t)>;

  static constexpr std::string_view kBackCaption = "<";
  static constexpr std::string_view kForwardCaption = ">";
  static constexpr std::string_view kMoreCaption = "...";
  static constexpr std::string_view kRunCaption = "Save";
  static constexpr std::string_view kDeferredCaption = "Share";
  // The source the deferred run's failures are reported under.
  static constexpr std::string_view kDeferredSource = "CalculationHeader.RunDeferredAsync";
  // The back, forward and run buttons give a light tap feedback.
  static constexpr std::int32_t kTapFeedback = 1;
  // The run button's side, the gap inside the history pair and half the pair's width (93).
  static constexpr double kRunSide = 52.0;
  static constexpr double kPairGap = 5.0;
  static constexpr double kPairHalf = 46.5;
  // The margin at the right edge: 44/3 on the display's grid in the wide layout, else 5.
  [[nodiscard]] static double RightMargin(bool wide);

  // services::NullReferenceError without a current theme.
  CalculationHeader() = default;

  [[nodiscard]] navigation::PageController* Controller() const { return controller_; }
  void SetController(navigation::PageController* controller) { controller_ = controller; }
  // The page's route: what the action controls run for.
  [[nodiscard]] const screens::PageAddress& Route() const { return route_; }
  void SetRoute(screens::PageAddress route) { route_ = std::move(route); }
  // Run by the right button and by the first more-menu choice; nothing when unset.
  [[nodiscard]] const std::function<void()>& ExtraAction() const { return extraAction_; }
  void SetExtraAction(std::function<void()> action) { extraAction_ = std::move(action); }
  // Whether the two action controls and the deferred-run button may show.
  [[nodiscard]] bool ActionsShown() const { return actionsShown_; }
  void SetActionsShown(bool shown) { actionsShown_ = shown; }
  // Set by the page when it is at least 768 wide: the wider right margin.
  [[nodiscard]] bool WideLayout() const { return wideLayout_; }
  void SetWideLayout(bool wide) { wideLayout_ = wide; }
  [[nodiscard]] const OwnerTest& Owner() const { return ownerTest_; }
  void SetOwnerTest(OwnerTest test) { ownerTest_ = std::move(test); }
  [[nodiscard]] const ReportCallback& Reporter() const { return report_; }
  void SetReportCallback(ReportCallback report) { report_ = std::move(report); }
  [[nodiscard]] const RunWithMessageAction& RunWithMessage() const { return runWithMessage_; }
  void SetRunWithMessage(RunWithMessageAction action) { runWithMessage_ = std::move(action); }

  [[nodiscard]] const std::shared_ptr<screens::PageActionControl>& ActionA() const { return actionA_; }
  [[nodiscard]] const std::shared_ptr<screens::PageActionControlB>& ActionB() const { return actionB_; }
  [[nodiscard]] const std::shared_ptr<framework::LabeledControl>& DeferredButton() const { return deferredButton_; }
  [[nodiscard]] const std::shared_ptr<framework::LabeledControl>& BackButton() const { return backButton_; }
  [[nodiscard]] const std::shared_ptr<framework::LabeledControl>& ForwardButton() const { return forwardButton_; }
  [[nodiscard]] const std::shared_ptr<framework::LabeledControl>& MoreButton() const { return moreButton_; }
  [[nodiscard]] const std::shared_ptr<framework::LabeledControl>& RunButton() const { return runButton_; }
  [[nodiscard]] bool CanGoBack() const { return canGoBack_; }
  [[nodiscard]] bool CanGoForward() const { return canGoForward_; }
  // Whether the last layout was the compact one.
  [[nodiscard]] bool Compact() const { return compact_; }

  // The titled screen's header, then the seven controls: back, forward, action A, action B,
  // deferred run, more, run.
  void Build();
  void ApplyStyle();
  void AttachHandlers();
  // Clears every handler AttachHandlers set; a detached header is never called back.
  void DetachHandlers();
  void Layout();
  void LayoutChildren() override;
  // (0, top inset + 52): the page takes the second component as the header's height.
  [[nodiscard]] numeric::DoubleVector RequestedSize() const;
  [[nodiscard]] numeric::DoubleVector Measure() const override { return RequestedSize(); }

  // The history's (can go back, can go forward), both false without a history; then the style
  // step again so the pair follows.
  void RefreshHistoryState();
  // The run button's style: the current theme's entry style.
  [[nodiscard]] static framework::ControlStyle EntryStyle();
  // The report callback with the notice text and the failure; nothing without a callback.
  void ReportFailure(const std::exception_ptr& failure);

  // Shares the route's document under the guarded runner: a failure is reported through the
  // application's error sink and ReportFailure, never rethrown; the task completes either way.
  platform::AsyncTask<void> RunDeferredAsync();
  // Offers the four more-menu choices (HeaderChoiceText order) anchored at the more button.
  void ShowMoreMenu();
  // The four more-menu texts, in the order the menu lists them.
  [[nodiscard]] static std::vector<std::string> MoreChoices();
  // The page's run-with-message step: the callback's task; false at once without a callback.
  [[nodiscard]] platform::AsyncTask<bool> RunWithMessageStep() const;

 private:
  void RequireBuilt() const;
  [[nodiscard]] navigation::PageController& RequireController() const;

  navigation::PageController* controller_ = nullptr;
  screens::PageAddress route_;
  std::function<void()> extraAction_;
  OwnerTest ownerTest_;
  ReportCallback report_;
  RunWithMessageAction runWithMessage_;
  std::shared_ptr<screens::PageActionControl> actionA_;
  std::shared_ptr<screens::PageActionControlB> actionB_;
  std::shared_ptr<framework::LabeledControl> deferredButton_;
  std::shared_ptr<framework::LabeledControl> backButton_;
  std::shared_ptr<framework::LabeledControl> forwardButton_;
  std::shared_ptr<framework::LabeledControl> moreButton_;
  std::shared_ptr<framework::LabeledControl> runButton_;
  bool canGoBack_ = false;
  bool canGoForward_ = false;
  bool actionsShown_ = true;
  bool wideLayout_ = false;
  bool compact_ = false;
};

}  // namespace ui::calculation
