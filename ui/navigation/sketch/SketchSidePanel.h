// SketchSidePanel: the column beside the sketch on devices large enough for it. It holds three
// pages of which exactly one shows: the draw page (a controller page for the design of the
// panel's document key), the selection page (the member design whose key is the selection key,
// out of the sketch's current state) and the details page (the selected item with its unit
// settings). Pages whose content changed while they were hidden carry a stale mark and are
// refreshed once when they show again.
//
// SelectionPage: the selection page, a calculation page over the selected member's design (its
// controller is the page's) under a titled header with an action button at the header's right
// foot. The calculation page brings no header and no keypad of its own: the titled header stands
// in its place and the screen's keypad serves every page of the panel.
//
// Main thread only: the marks and the refreshes they lead to are changed there (the screen's state
// and item channels deliver on the main loop), and a call from another thread is a
// std::logic_error. The selection page's visible update is posted through the platform host.
#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/records/DesignSettingsBlock.h"
#include "engine/records/DocumentPackage.h"
#include "services/store/DocumentKey.h"
#include "ui/calculation/pages/CalculationPage.h"
#include "ui/calculation/pages/ControllerPage.h"
#include "ui/framework/controls/LabeledControl.h"
#include "ui/framework/elements/Element.h"
#include "ui/framework/elements/PeerInterfaces.h"
#include "ui/navigation/binding/PageController.h"
#include "ui/screens/base/TitledScreen.h"
#include "ui/screens/routing/KeyCommand.h"
#include "ui/screens/sections/DetailsContent.h"

namespace ui::navigation {

class NavigationHost;

// What the panel is handed of the sketch: the frame's page and its member designs (the entries,
// keyed by their design's id), as the navigation host last published them.
using SketchSelection = std::shared_ptr<const engine::records::NavigationState>;

enum class SidePanelPage : std::uint8_t { Draw, Selection, Details };

class SelectionPage final : public framework::TypedElement<framework::IPlainViewPeer> {
 public:
  using Action = std::function<void()>;

  static constexpr std::string_view kLeftCaption = "Sketch";
  static constexpr std::string_view kActionCaption = "Open";
  // The action button: 44 square, 5 from the right edge, centred in the last 53 points (52.8
  // rounded half to even) of the header's height.
  static constexpr double kButtonSide = 44.0;
  static constexpr double kButtonMargin = 5.0;
  static constexpr double kFootBand = 53.0;

  // The services' keypad presenter is the screen's; a self-updating controller with no editor
  // options. services::NullReferenceError as the page controller's constructor.
  explicit SelectionPage(const PageControllerServices& services);
  ~SelectionPage() override;

  [[nodiscard]] PageController& Controller() { return *body_->Controller(); }
  // The calculation page that shows the selected entry; its root is the page's body.
  [[nodiscard]] calculation::CalculationPage& Content() { return *body_; }
  [[nodiscard]] const std::shared_ptr<screens::TitledScreen>& Header() const { return header_; }
  void SetHeader(std::shared_ptr<screens::TitledScreen> header) { header_ = std::move(header); }
  [[nodiscard]] const std::shared_ptr<framework::LabeledControl>& ActionButton() const { return actionButton_; }
  [[nodiscard]] std::shared_ptr<framework::Element> Body() const { return body_->Root(); }
  [[nodiscard]] double HeaderHeight() const { return headerHeight_; }

  void SetSource(std::string context, SketchSelection source);
  // The number format of a text and digit count, with the default digits for none: a frame or a
  // design stored without a number format would leave the values with no digits to print with.
  [[nodiscard]] static PageUnitContext UnitContextFor(const engine::records::DesignSettingsBlock::TextAndCode& code);
  [[nodiscard]] const SketchSelection& Source() const { return source_; }
  void SetSelectionKey(std::optional<std::string> key) { selectionKey_ = std::move(key); }
  [[nodiscard]] const std::optional<std::string>& SelectionKey() const { return selectionKey_; }
  // The key of the entry shown now; empty before one was shown.
  [[nodiscard]] const std::string& EntryKey() const { return entryKey_; }
  [[nodiscard]] bool HasEntry() const { return hasEntry_; }
  void SetHasEntry(bool value) { hasEntry_ = value; }
  [[nodiscard]] const Action& ActionCallback() const { return actionCallback_; }
  void SetActionCallback(Action action) { actionCallback_ = std::move(action); }
  void RaiseAction();

  // Finds the entry of the selection key now; shows it later on the main loop: hides the body
  // without one; for the entry already shown (and no force) only refreshes the controller;
  // otherwise navigates the controller to the entry's design.
  void Refresh(bool force);
  // The controller's answer (a shared keypad is its owner's to ask).
  bool HandleCommand(const screens::KeyCommand& command);
  [[nodiscard]] static std::any PassThrough(const std::any& value) { return value; }

  // The action button's y in a header of the height.
  [[nodiscard]] static double ActionButtonY(double headerHeight) { return headerHeight - kFootBand / 2.0 - 22.0; }

 protected:
  void BuildContent() override;
  void OnAttached() override;
  void OnDetached() override;
  void OnTreeChanged() override;
  void LayoutChildren() override;

 private:
  void ApplyStyle();
  void ShowFound(bool force, const std::shared_ptr<const engine::records::DesignWithShape>& entry);

  std::shared_ptr<calculation::CalculationPage> body_;
  double headerHeight_ = 0.0;
  std::shared_ptr<screens::TitledScreen> header_;
  std::shared_ptr<framework::LabeledControl> actionButton_;
  std::string sourceContext_;
  SketchSelection source_;
  std::optional<std::string> selectionKey_;
  std::string entryKey_;
  Action actionCallback_;
  bool hasEntry_ = false;
  bool built_ = false;
  // Posted updates that outlive the page must not reach it.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The details page: a titled header over the details content the creator gives (none: the header
// only).
class SidePanelDetailsPage final : public screens::TitledScreen {
 public:
  [[nodiscard]] const std::shared_ptr<screens::DetailsContent>& Content() const { return content_; }
  void SetContent(std::shared_ptr<screens::DetailsContent> content) { content_ = std::move(content); }
  // Passes the refresh through the content's parts (the width they need); nothing without content.
  void RefreshContent();

 protected:
  void BuildContent() override;
  void OnAttached() override;
  void OnDetached() override { DetachHandler(); }
  void OnTreeChanged() override;

 private:
  std::shared_ptr<screens::DetailsContent> content_;
  bool built_ = false;
};

class SketchSidePanel final : public framework::TypedElement<framework::IPlainViewPeer> {
 public:
  using ChangedCallback = std::function<void(SidePanelPage)>;
  // The key of the details page's title text.
  static constexpr std::string_view kDetailsTitleKey = "SketchDetailsTitle";

  // The services the pages' controllers are made with; their keypad presenter is the screen's.
  explicit SketchSidePanel(PageControllerServices services);
  ~SketchSidePanel() override;

  [[nodiscard]] const services::DocumentKey& DocumentKey() const { return documentKey_; }
  void SetDocumentKey(services::DocumentKey key) { documentKey_ = std::move(key); }
  [[nodiscard]] NavigationHost* Host() const { return host_; }
  void SetHost(NavigationHost* host) { host_ = host; }
  [[nodiscard]] const ChangedCallback& Changed() const { return changed_; }
  void SetChanged(ChangedCallback callback) { changed_ = std::move(callback); }
  [[nodiscard]] SidePanelPage CurrentPage() const { return current_; }

  // Made by the build step (services::NullReferenceError before).
  [[nodiscard]] calculation::ControllerPage& DrawPage() const;
  [[nodiscard]] SelectionPage& Selection() const;
  [[nodiscard]] SidePanelDetailsPage& Details() const;
  [[nodiscard]] framework::Element& PageElement(SidePanelPage page) const;

  // Without force the switch happens only from the other of the two (the details page stays).
  void ShowDrawContent(bool force);
  void SwitchToDrawContent() { ShowDrawContent(false); }
  void ShowSelectContent(bool force);
  void SwitchToSelectContent() { ShowSelectContent(false); }
  void ShowDetails();
  void ApplySelection(const SketchSelection& selection);
  void SetSelectionKey(std::optional<std::string> key);
  bool HandleCommand(const screens::KeyCommand& command);
  void RaiseChanged(SidePanelPage page);

  // A page's request to open a child of the frame's page, passed to the host's commands.
  void OpenChild(const std::optional<std::string>& argument);

  [[nodiscard]] bool IsStale(SidePanelPage page) const;
  void MarkStale(SidePanelPage page);
  bool TakeStale(SidePanelPage page);

 protected:
  void BuildContent() override;
  void OnAttached() override;
  void OnTreeChanged() override;
  void LayoutChildren() override;

 private:
  void UpdateVisibility();
  void MakeCurrent(SidePanelPage page);
  void PostDrawRefresh();
  void RequireBuilt() const;

  PageControllerServices services_;
  std::shared_ptr<calculation::ControllerPage> drawPage_;
  std::shared_ptr<SelectionPage> selectionPage_;
  std::shared_ptr<SidePanelDetailsPage> detailsPage_;
  services::DocumentKey documentKey_;
  NavigationHost* host_ = nullptr;
  SidePanelPage current_ = SidePanelPage::Selection;
  std::map<SidePanelPage, bool> stale_;
  ChangedCallback changed_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace ui::navigation
