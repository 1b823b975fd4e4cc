// DocumentHeaderScreen: the header bar of a document screen (the sketch editor's): besides the
// titled screen's left button, title and right button, back and forward buttons for the
// navigation host's history, a share and a save button for the host's route target, the two page
// action controls and a compact-layout button, laid out from the right edge leftwards. In the
// wide layout the action controls show in the row; at 600 points or less (or on a phone in
// landscape) they and the right button are hidden and the compact button shows instead. A tap on
// the bar outside its controls closes what the platform host presents.
//
// The creating screen sets the host, the document key and MoreAction before the screen is
// attached; building, styling, attaching and laying out follow the element's life cycle (build
// when attached to the tree; style and handlers when attached to what is shown; styles again when
// the appearance changes). Main thread only; the asynchronous actions continue on the main loop.
#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string_view>

#include "platform/runtime/AsyncTask.h"
#include "services/store/DocumentKey.h"
#include "ui/framework/controls/LabeledControl.h"
#include "ui/framework/controls/ShapedLabeledControls.h"
#include "ui/screens/base/PageActionControls.h"
#include "ui/screens/base/TitledScreen.h"

namespace ui::navigation {

class NavigationHost;

class DocumentHeaderScreen : public screens::TitledScreen {
 public:
  using Action = std::function<void()>;

  // The fixed captions.
  static constexpr std::string_view kBackCaption = "<";
  static constexpr std::string_view kForwardCaption = ">";
  static constexpr std::string_view kSaveCaption = "Save";
  static constexpr std::string_view kCompactCaption = "Share";
  // The commands the owner's further actions send back (HandleCommand): run MoreAction, lay the
  // bar out again, export, report.
  static constexpr std::string_view kMoreCommand = "header.more";
  static constexpr std::string_view kLayoutCommand = "header.layout";
  static constexpr std::string_view kExportCommand = "header.export";
  static constexpr std::string_view kReportCommand = "header.report";
  // The key of the localized title of a failed guarded action's message.
  static constexpr std::string_view kNoticeKey = "ErrorTitle";
  static constexpr std::string_view kGuardedSource = "DocumentHeaderScreen.RunGuardedAsync";
  // The row's measures beyond the titled screen's: the save button's side, the gap between the
  // back and forward buttons, and the right margin (the wide one when the host's flag is set).
  static constexpr double kSaveSide = 52.0;
  static constexpr double kPairGap = 5.0;
  static constexpr double kMargin = 5.0;

  DocumentHeaderScreen() = default;

  [[nodiscard]] const services::DocumentKey& DocumentKey() const { return documentKey_; }
  void SetDocumentKey(services::DocumentKey key) { documentKey_ = std::move(key); }
  [[nodiscard]] const std::shared_ptr<NavigationHost>& Host() const { return host_; }
  void SetHost(std::shared_ptr<NavigationHost> host) { host_ = std::move(host); }
  // Run by the right header button and the first command; the owner offers further actions.
  [[nodiscard]] const Action& MoreAction() const { return moreAction_; }
  void SetMoreAction(Action action) { moreAction_ = std::move(action); }
  [[nodiscard]] bool CanGoBack() const { return canGoBack_; }
  [[nodiscard]] bool CanGoForward() const { return canGoForward_; }

  [[nodiscard]] const std::shared_ptr<framework::LabeledControl>& BackButton() const { return backButton_; }
  [[nodiscard]] const std::shared_ptr<framework::LabeledControl>& ForwardButton() const { return forwardButton_; }
  [[nodiscard]] const std::shared_ptr<framework::OutlinedLabeledControl>& ShareButton() const { return shareButton_; }
  [[nodiscard]] const std::shared_ptr<framework::LabeledControl>& SaveButton() const { return saveButton_; }
  [[nodiscard]] const std::shared_ptr<screens::PageActionControl>& ReportControl() const { return reportControl_; }
  [[nodiscard]] const std::shared_ptr<screens::PageActionControlB>& ExportControl() const { return exportControl_; }
  [[nodiscard]] const std::shared_ptr<framework::LabeledControl>& CompactButton() const { return compactButton_; }

  // The header, then the seven controls in field order (the last one drawn on top).
  void Build();
  // The header's styles, the half-transparent backdrop, the back and forward buttons dimmed when
  // the history cannot move, the save button dimmed while the target has no unsaved changes.
  // services::NullReferenceError without a host.
  void ApplyStyle();
  void AttachHandlers();
  void DetachHandlers();
  // The row for the screen's size, the platform's top inset and the host's flag.
  void Layout();
  // Installs the command handler that HandleCommand runs.
  void RegisterCommands();
  // Runs one of the four commands (a text); anything else is ignored. False when nothing ran.
  bool HandleCommand(const std::any& command);
  // Reads the history's state from the host, restyles the pair and the save button (whether the
  // page has unsaved changes may differ after a navigation) and redraws.
  void RefreshBackForward();
  // Runs the operation under the guarded runner; a failure goes to the host's message callback
  // with the localized notice as title. Completes when the operation does, normally either way.
  platform::AsyncTask<void> RunGuardedAsync(std::function<platform::AsyncTask<void>()> operation);

  // Whether the compact row shows at the width: a phone in landscape, or 600 points or less.
  [[nodiscard]] static bool IsCompactWidth(double width);

  // --- Element ---
  void BuildContent() override { Build(); }
  void OnAttached() override;
  void OnDetached() override { DetachHandlers(); }
  void OnTreeChanged() override;
  void LayoutChildren() override { Layout(); }
  void HandleValue(const std::any& value) override { HandleCommand(value); }

 private:
  void RequireHost() const;
  void StyleBackForward();
  void StyleSaveButton();

  services::DocumentKey documentKey_;
  std::shared_ptr<NavigationHost> host_;
  std::shared_ptr<framework::LabeledControl> backButton_;
  std::shared_ptr<framework::LabeledControl> forwardButton_;
  std::shared_ptr<framework::OutlinedLabeledControl> shareButton_;
  std::shared_ptr<framework::LabeledControl> saveButton_;
  std::shared_ptr<screens::PageActionControl> reportControl_;
  std::shared_ptr<screens::PageActionControlB> exportControl_;
  std::shared_ptr<framework::LabeledControl> compactButton_;
  Action moreAction_;
  std::function<bool(const std::any&)> commandHandler_;
  bool canGoBack_ = false;
  bool canGoForward_ = false;
  bool built_ = false;
};

}  // namespace ui::navigation
