// The two header bars of the documents screen. DocumentListHeader stands above the document list
// with three 44-point buttons: the right-most opens the application's display settings, the one
// beside it asks the platform host for its service, the left one is wired by the screen.
// DocumentDetailHeader stands above the chosen document with a square title button (wired by the
// screen) and the two page action buttons, which run on the shown document and show their
// failures through the design page's host.
//
// Both are as high as the window's top safe-area inset plus 52 points, with their buttons centred
// in the part below the inset. Main thread only.
#pragma once

#include <memory>
#include <string_view>

#include "numeric/DoubleVector.h"
#include "services/store/DocumentKey.h"
#include "ui/framework/controls/LabeledControl.h"
#include "ui/framework/controls/ToolButton.h"
#include "ui/framework/elements/Element.h"
#include "ui/framework/elements/PeerInterfaces.h"
#include "ui/framework/theme/ControlStyle.h"
#include "ui/screens/base/PageActionControls.h"
#include "ui/screens/routing/RouteTarget.h"

namespace ui::navigation {
class PageController;
}

namespace ui::screens {

// What both headers share: the controller and route the screen gives them, and their measures.
class DocumentHeaderBase : public framework::TypedElement<framework::IPlainViewPeer> {
 public:
  // The bar below the top inset, its buttons, and the gap between them and from the edge.
  static constexpr double kBarHeight = 52.0;
  static constexpr double kButtonSize = 44.0;
  static constexpr double kStep = 49.0;
  static constexpr double kMargin = 5.0;

  // The design part's controller; the header keeps it only while the screen does.
  [[nodiscard]] std::shared_ptr<navigation::PageController> Controller() const { return controller_.lock(); }
  void SetController(const std::shared_ptr<navigation::PageController>& controller) { controller_ = controller; }
  [[nodiscard]] const services::DocumentKey& Route() const { return route_; }
  void SetRoute(services::DocumentKey route) { route_ = std::move(route); }

  // (0, top inset + 52).
  [[nodiscard]] numeric::DoubleVector Measure() const override;
  // The current theme's default control style (services::NullReferenceError without a theme).
  [[nodiscard]] static framework::ControlStyle DefaultStyle();
  // The application theme's entry style (services::NullReferenceError without one).
  [[nodiscard]] static framework::ControlStyle EntryStyle();
  // The top of a 44-point button centred in the part of a bar of height `height` below the inset.
  [[nodiscard]] static double ButtonTop(double height, double topInset);

  void OnAttached() override;
  void OnDetached() override;
  void OnTreeChanged() override;

 protected:
  virtual void ApplyStyle() = 0;
  virtual void AttachHandlers() = 0;
  virtual void DetachHandlers() = 0;

 private:
  std::weak_ptr<navigation::PageController> controller_;
  services::DocumentKey route_;
};

class DocumentListHeader : public DocumentHeaderBase {
 public:
  static constexpr std::string_view kPrimaryCaption = "Settings";
  static constexpr std::string_view kSecondaryCaption = "Help";
  static constexpr std::string_view kLeadingCaption = "Import";
  // What the second button asks the platform host's service for.
  static constexpr std::int32_t kServiceArgument = 1;

  DocumentListHeader() = default;

  [[nodiscard]] const std::shared_ptr<framework::LabeledControl>& PrimaryButton() const { return primaryButton_; }
  [[nodiscard]] const std::shared_ptr<framework::LabeledControl>& SecondaryButton() const { return secondaryButton_; }
  [[nodiscard]] const std::shared_ptr<framework::LabeledControl>& LeadingButton() const { return leadingButton_; }

  // Opens the application's display settings over the header's route.
  void OpenTarget();

  void BuildContent() override;
  void LayoutChildren() override;

 protected:
  // The secondary background on a wide layout, else the default style's background.
  void ApplyStyle() override;
  void AttachHandlers() override;
  void DetachHandlers() override;

 private:
  std::shared_ptr<framework::LabeledControl> primaryButton_;
  std::shared_ptr<framework::LabeledControl> secondaryButton_;
  std::shared_ptr<framework::LabeledControl> leadingButton_;
};

class DocumentDetailHeader : public DocumentHeaderBase {
 public:
  static constexpr std::string_view kTitleCaption = "Open";
  // The title button is a square a little larger than the other buttons, 96 from the right edge.
  static constexpr double kTitleSize = 52.0;
  static constexpr double kTitleOffset = 96.0;
  static constexpr double kTitleNumber = 0.5;
  // The background's alpha: half transparent whatever the layout.
  static constexpr std::int32_t kBackgroundAlpha = 127;

  DocumentDetailHeader() = default;

  [[nodiscard]] const std::shared_ptr<PageActionControl>& ActionButton() const { return actionButton_; }
  [[nodiscard]] const std::shared_ptr<PageActionControlB>& SecondActionButton() const { return secondActionButton_; }
  [[nodiscard]] const std::shared_ptr<framework::ToolButton>& TitleButton() const { return titleButton_; }
  // What the screen last showed: the page address the actions run for.
  [[nodiscard]] const PageAddress& DocumentSummary() const { return summary_; }
  void SetDocumentSummary(PageAddress summary) { summary_ = std::move(summary); }

  platform::AsyncTask<void> RunFirstAction();
  platform::AsyncTask<void> RunSecondAction();

  void BuildContent() override;
  void LayoutChildren() override;

 protected:
  void ApplyStyle() override;
  // The action buttons' failures go to the controller's host-forward callback; without one the
  // platform host shows them, so a failed action never passes unseen.
  void AttachHandlers() override;
  void DetachHandlers() override;

 private:
  std::shared_ptr<PageActionControl> actionButton_;
  std::shared_ptr<PageActionControlB> secondActionButton_;
  std::shared_ptr<framework::ToolButton> titleButton_;
  PageAddress summary_;
};

}  // namespace ui::screens
