/*
 * Runs the panel beside the sketch, which stacks a drawing calculation, the selected member's
 * calculation and a details page, and shows one of them at a time. A new selection is handed to
 * the pages at once, but only the page in front refreshes; the others get a stale mark, which is
 * taken when they are switched to. Refreshes that go through the main loop carry a shared alive
 * flag, so a step that runs after its owner is gone does nothing. The host must be set before the
 * build, and the build must be done before pages are switched or selections applied.
 */
#include "ui/navigation/sketch/SketchSidePanel.h"

#include <utility>

#include "engine/records/DesignInput.h"
#include "geometry/drawing/Box2D.h"
#include "services/guard/Exceptions.h"
#include "ui/framework/elements/IPlatformHost.h"
#include "ui/framework/theme/Theme.h"
#include "ui/navigation/binding/BoundDesign.h"
#include "ui/navigation/sketch/FrameMemberDocuments.h"
#include "ui/navigation/sketch/NavigationCommands.h"
#include "ui/navigation/sketch/NavigationHost.h"
#include "ui/navigation/sketch/SketchTouchRouter.h"
#include "ui/screens/settings/NumberFormatSection.h"
#include "ui/symbols/theme/AppTheme.h"
#include "util/core/KeyedRegistry.h"
#include "util/core/TextRegistry.h"

namespace ui::navigation {
namespace {

// Runs the step on the main loop through the installed platform host; at once without one (the
// caller is on the main thread already).
void PostToMainLoop(std::function<void()> step) {
  // With a host the step may run after this call returns, so callers capture what they need by
  // value and check their alive flag inside the step.
  if (const auto host = framework::DispatcherAccess::Current()) {
    host->RunOnMainThread(std::move(step));
    return;
  }
  step();
}

// Empty without an app theme; callers then leave the background colour as it is.
std::optional<geometry::ColorRgba> PanelBackground() {
  const auto theme = symbols::AppTheme::Current();
  if (!theme) return std::nullopt;
  return theme->SecondaryBackground();
}

// The selection's entry whose design carries the key; null when none does.
std::shared_ptr<const engine::records::DesignWithShape> MatchingEntry(const SketchSelection& selection,
                                                                      const std::optional<std::string>& key) {
  if (!selection || !selection->Items || !key) return nullptr;
  for (const auto& entry : *selection->Items) {
    // An entry without an id never matches, since the key is known to be set here. The first match
    // wins if ids repeat.
    if (entry.Design && entry.Design->Id == key) {
      // The copy has its own lifetime, so a posted step can still use it after the selection has
      // been replaced.
      return std::make_shared<const engine::records::DesignWithShape>(entry);
    }
  }
  return nullptr;
}

}  // namespace

// ---- SelectionPage.

SelectionPage::SelectionPage(const PageControllerServices& services)
    : body_(std::make_shared<calculation::CalculationPage>()) {
  body_->SetController(std::make_unique<PageController>(PageControllerOptions{.SelfUpdating = true}, services));
  // The panel is narrower than any wide form, the titled header takes the calculation header's
  // place and the screen's keypad is shared by the panel's pages.
  body_->SetAllowsWideForm(false);
  body_->SetShowsHeader(false);
  body_->SetHasKeypad(false);
}

// Posted steps share this flag and test it before they touch the page.
SelectionPage::~SelectionPage() { *alive_ = false; }

// Only stores the source; the page shows it at the next Refresh.
void SelectionPage::SetSource(std::string context, SketchSelection source) {
  sourceContext_ = std::move(context);
  source_ = std::move(source);
}

PageUnitContext SelectionPage::UnitContextFor(const engine::records::DesignSettingsBlock::TextAndCode& code) {
  // A missing text falls back to the left format, and a code below 1 to the default digits: code 0
  // gives kDefaultDigits, code 3 stays 3.
  return PageUnitContext{code.Text.value_or(std::string(screens::NumberFormatSection::kLeftFormatText)),
                         code.Code >= 1 ? code.Code : screens::NumberFormatSection::kDefaultDigits};
}

void SelectionPage::RaiseAction() {
  if (actionCallback_) actionCallback_();
}

void SelectionPage::BuildContent() {
  header_ = std::make_shared<screens::TitledScreen>();
  header_->SetLeftCaption(std::string(kLeftCaption));
  header_->BuildHeader();
  actionButton_ = std::make_shared<framework::LabeledControl>();
  actionButton_->SetText(kActionCaption);
  actionButton_->Refresh();
  // The calculation content comes first, and the header and button, which overlap its area, follow
  // it.
  SetChildrenInOrder({body_->Root(), header_, actionButton_});
  built_ = true;
}

// Reached from both attaching and tree changes, so it has to tolerate a page that is not built
// yet.
void SelectionPage::ApplyStyle() {
  if (!built_) return;
  const auto background = PanelBackground();
  if (background) SetBackgroundColor(*background);
  const auto theme = framework::Theme::Current();
  if (theme) actionButton_->ApplyTheme(theme->DefaultStyle(), framework::ThemeStyleOptions{});
  header_->ApplyStyle();
  if (background) {
    // Set after the header's own ApplyStyle so that this colour has the last word. Alpha 127 is
    // about half of 255, which lets the rows scrolled beneath show through.
    geometry::ColorRgba half = *background;
    half.A = 127;
    header_->SetBackgroundColor(half);
  }
}

void SelectionPage::OnAttached() {
  ApplyStyle();
  header_->AttachHandler();
  // The action captures this page, so OnDetached clears it again.
  actionButton_->SetTapAction([this](framework::Element&) { RaiseAction(); });
}

void SelectionPage::OnDetached() {
  if (!built_) return;
  header_->DetachHandler();
  actionButton_->SetTapAction({});
}

void SelectionPage::OnTreeChanged() { ApplyStyle(); }

void SelectionPage::LayoutChildren() {
  if (!built_) return;
  const geometry::Box2D bounds = Bounds();
  headerHeight_ = screens::TitledScreen::ContentTop().Y();
  // The calculation content spans the page and starts its rows below the half-clear header.
  body_->SetHeaderInset(headerHeight_);
  body_->Root()->SetFrame(geometry::Box2D::Init(0.0, 0.0, bounds.Width(), bounds.Height()));
  header_->SetFrame(geometry::Box2D::Init(0.0, 0.0, bounds.Width(), headerHeight_));
  // The left edge is the width less side and margin, which leaves exactly kButtonMargin free to
  // the right of the button.
  actionButton_->SetFrame(geometry::Box2D::Init(bounds.Width() - kButtonSide - kButtonMargin, ActionButtonY(headerHeight_),
                                                kButtonSide, kButtonSide));
}

// The entry is looked up now, so hasEntry_ is current when this returns, while the visible content
// follows when the posted step runs.
void SelectionPage::Refresh(bool force) {
  RequireSketchMainThread("the selection page's refresh");
  const auto entry = MatchingEntry(source_, selectionKey_);
  hasEntry_ = entry != nullptr;
  PostToMainLoop([this, alive = alive_, force, entry] {
    if (*alive) ShowFound(force, entry);
  });
}

void SelectionPage::ShowFound(bool force, const std::shared_ptr<const engine::records::DesignWithShape>& entry) {
  // Without an entry the content is only hidden. entryKey_ stays, so the same member coming back
  // unforced takes the short path below and is simply shown again.
  body_->Root()->SetHidden(entry == nullptr);
  if (!entry) return;
  const std::string key = entry->Design->Id.value_or(std::string());
  // The same key without force keeps the loaded navigation state and only refreshes the
  // controller; a new key or force loads the entry from the start.
  if (!force && key == entryKey_) {
    Controller().Refresh(false);
    return;
  }
  entryKey_ = key;
  const std::shared_ptr<const void> document = source_ ? source_->Project : nullptr;
  auto bound = MemberAsShown(source_ ? source_->Project.get() : nullptr, *entry->Design);
  PageController& controller = Controller();
  controller.SetNavigationState(nullptr, std::move(bound),
                                PageController::SelectionPair{document, nullptr}, std::nullopt);
  // The entry's units come from its frame or itself; the digits may be missing from both.
  if (const PageUnitContext& context = controller.PageUnitContext(); context.Code < 1) {
    controller.SetPageUnitContext(UnitContextFor({context.Text, context.Code}));
  }
}

bool SelectionPage::HandleCommand(const screens::KeyCommand& command) { return body_->HandleCommand(command); }

// ---- SidePanelDetailsPage.

void SidePanelDetailsPage::BuildContent() {
  SetTitle(util::GetLocalizedText(util::TextRegistry::Default(), std::string(SketchSidePanel::kDetailsTitleKey)));
  BuildHeader();
  built_ = true;
}

void SidePanelDetailsPage::OnAttached() {
  OnTreeChanged();
  AttachHandler();
}

void SidePanelDetailsPage::OnTreeChanged() {
  if (!built_) return;
  // The base style goes first, so the panel's background replaces the one it may set.
  TitledScreen::ApplyStyle();
  if (const auto background = PanelBackground()) SetBackgroundColor(*background);
}

void SidePanelDetailsPage::RefreshContent() {
  // Measures against the present width, so it has to run again when the content changes; without
  // content there is nothing to do.
  if (content_) (void)screens::ChainedMeasure::Apply(*content_, Bounds().Width());
}

// ---- SketchSidePanel.

SketchSidePanel::SketchSidePanel(PageControllerServices services) : services_(std::move(services)) {}

SketchSidePanel::~SketchSidePanel() { *alive_ = false; }

// BuildContent makes the three pages together, and the accessors go through this check, so early
// use raises an error instead of dereferencing null.
void SketchSidePanel::RequireBuilt() const {
  if (!drawPage_ || !selectionPage_ || !detailsPage_) throw services::NullReferenceError("the side panel is not built");
}

calculation::ControllerPage& SketchSidePanel::DrawPage() const {
  RequireBuilt();
  return *drawPage_;
}

SelectionPage& SketchSidePanel::Selection() const {
  RequireBuilt();
  return *selectionPage_;
}

SidePanelDetailsPage& SketchSidePanel::Details() const {
  RequireBuilt();
  return *detailsPage_;
}

framework::Element& SketchSidePanel::PageElement(SidePanelPage page) const {
  RequireBuilt();
  switch (page) {
    case SidePanelPage::Draw:
      return *drawPage_->Root();
    case SidePanelPage::Selection:
      return *selectionPage_;
    case SidePanelPage::Details:
      break;
  }
  return *detailsPage_;
}

void SketchSidePanel::BuildContent() {
  if (host_ == nullptr) throw services::NullReferenceError("the side panel has no navigation host");
  // Both calculation pages take documentKey_ as it stands at this moment.
  drawPage_ = std::make_shared<calculation::ControllerPage>(services_);
  drawPage_->SetRoute(documentKey_);
  drawPage_->SetUseAlternateCaption(true);
  drawPage_->SetHasOwnKeypad(false);
  drawPage_->Controller().StartNewDesign();
  selectionPage_ = std::make_shared<SelectionPage>(services_);
  selectionPage_->Content().SetRoute(documentKey_);
  selectionPage_->Controller().SetDocumentKey(documentKey_);
  selectionPage_->Controller().StartNewDesign();
  detailsPage_ = std::make_shared<SidePanelDetailsPage>();
  SetChildrenInOrder({drawPage_->Root(), selectionPage_, detailsPage_});
  // Comes last because it requires all three pages. It is forced so that the selection page ends
  // up in front whatever current_ held before.
  ShowSelectContent(true);
}

void SketchSidePanel::OnAttached() { OnTreeChanged(); }

void SketchSidePanel::OnTreeChanged() {
  if (const auto background = PanelBackground()) SetBackgroundColor(*background);
}

void SketchSidePanel::LayoutChildren() {
  if (!drawPage_) return;
  const geometry::Box2D bounds = Bounds();
  // Only the page in front gets a frame. A hidden page keeps its old one, which is why each switch
  // also invalidates the layout.
  PageElement(current_).SetFrame(geometry::Box2D::Init(0.0, 0.0, bounds.Width(), bounds.Height()));
  UpdateVisibility();
}

void SketchSidePanel::UpdateVisibility() {
  for (const SidePanelPage page : {SidePanelPage::Draw, SidePanelPage::Selection, SidePanelPage::Details}) {
    PageElement(page).SetHidden(page != current_);
  }
}

// The callback is raised after current_ and the visibility are updated, so a listener already sees
// the new page. Choosing the page already in front raises nothing.
void SketchSidePanel::MakeCurrent(SidePanelPage page) {
  const bool switched = page != current_;
  current_ = page;
  UpdateVisibility();
  if (switched) RaiseChanged(page);
}

void SketchSidePanel::PostDrawRefresh() {
  PostToMainLoop([this, alive = alive_] {
    if (*alive && drawPage_) drawPage_->Controller().RequestRefresh();
  });
}

void SketchSidePanel::ShowDrawContent(bool force) {
  RequireSketchMainThread("side panel switches");
  RequireBuilt();
  // Unforced, only the selection page gives way to the drawing; an open details page stays in
  // front. ShowSelectContent mirrors this rule.
  if (force || current_ == SidePanelPage::Selection) MakeCurrent(SidePanelPage::Draw);
  InvalidateLayout();
  if (TakeStale(current_)) PostDrawRefresh();
}

void SketchSidePanel::ShowSelectContent(bool force) {
  RequireSketchMainThread("side panel switches");
  RequireBuilt();
  if (force || current_ == SidePanelPage::Draw) MakeCurrent(SidePanelPage::Selection);
  InvalidateLayout();
  // Forced, because the selection may have changed while the page was hidden, and an entry with
  // the same key could carry a different design.
  if (TakeStale(current_)) selectionPage_->Refresh(true);
}

void SketchSidePanel::ShowDetails() {
  RequireSketchMainThread("side panel switches");
  RequireBuilt();
  MakeCurrent(SidePanelPage::Details);
  InvalidateLayout();
  if (TakeStale(SidePanelPage::Details)) detailsPage_->RefreshContent();
}

// With the selection page in front, for example, it refreshes here while Draw and Details are
// marked stale; a later ShowDrawContent takes the Draw mark and posts that refresh.
void SketchSidePanel::ApplySelection(const SketchSelection& selection) {
  RequireSketchMainThread("side panel selections");
  RequireBuilt();
  const std::string target = host_ != nullptr ? host_->Target() : std::string();
  const std::shared_ptr<const void> page = selection ? selection->Project : nullptr;
  drawPage_->SetDocumentSource({nullptr, std::make_shared<const std::string>(target), page});
  if (current_ == SidePanelPage::Draw) {
    PostDrawRefresh();
  } else {
    MarkStale(SidePanelPage::Draw);
  }

  selectionPage_->SetSource(target, selection);
  if (current_ == SidePanelPage::Selection) {
    selectionPage_->Refresh(false);
  } else {
    MarkStale(SidePanelPage::Selection);
  }

  // Needs both content and a project, so an empty selection leaves the details content untouched.
  if (const auto& content = detailsPage_->Content(); content && selection && selection->Project) {
    screens::DetailsContent::Show(*content, std::any(selection->Project), selection->Project->Settings);
  }
  if (current_ == SidePanelPage::Details) {
    detailsPage_->RefreshContent();
  } else {
    MarkStale(SidePanelPage::Details);
  }
}

// The key and the selection arrive through separate calls. Refresh matches whatever pair is set at
// that time, so either may come first.
void SketchSidePanel::SetSelectionKey(std::optional<std::string> key) {
  RequireSketchMainThread("side panel selections");
  RequireBuilt();
  selectionPage_->SetSelectionKey(std::move(key));
  if (current_ == SidePanelPage::Selection) {
    selectionPage_->Refresh(false);
  } else {
    MarkStale(SidePanelPage::Selection);
  }
}

bool SketchSidePanel::HandleCommand(const screens::KeyCommand& command) {
  RequireBuilt();
  switch (current_) {
    case SidePanelPage::Selection:
      return selectionPage_->HandleCommand(command);
    case SidePanelPage::Draw:
      return drawPage_->HandleCommand(command);
    // The details page handles no key commands, so the caller is told the command was not used.
    case SidePanelPage::Details:
      break;
  }
  return false;
}

void SketchSidePanel::RaiseChanged(SidePanelPage page) {
  if (changed_) changed_(page);
}

void SketchSidePanel::OpenChild(const std::optional<std::string>& argument) {
  if (host_ == nullptr) throw services::NullReferenceError("the side panel has no navigation host");
  host_->Commands().OpenChild(argument);
}

// Looks without clearing the mark; a page with no mark counts as up to date.
bool SketchSidePanel::IsStale(SidePanelPage page) const {
  const auto found = stale_.find(page);
  return found != stale_.end() && found->second;
}

void SketchSidePanel::MarkStale(SidePanelPage page) { stale_[page] = true; }

// Reads and removes the mark in one step, so several changes made while a page was hidden lead to
// a single refresh, and a second call returns false.
bool SketchSidePanel::TakeStale(SidePanelPage page) {
  const auto found = stale_.find(page);
  if (found == stale_.end()) return false;
  const bool flag = found->second;
  stale_.erase(found);
  return flag;
}

}  // namespace ui::navigation
