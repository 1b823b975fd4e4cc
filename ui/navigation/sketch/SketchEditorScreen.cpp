/*
 * Builds the sketch editor's screen, wires its parts together and lays them out. BuildContent
 * makes the navigation host first, since the header, sketch view, side panel and keypad presenter
 * work with it; AttachHandlers then connects them with callbacks that capture the screen, and
 * DetachHandlers clears those. LayoutChildren chooses the wide or narrow form, and the result it
 * leaves in wideLayout_ decides whether a request for details shows the side panel or opens a
 * separate page. The lock, key, host parts and services have to be set before BuildContent.
 */
#include "ui/navigation/sketch/SketchEditorScreen.h"

#include <utility>

#include "geometry/drawing/Box2D.h"
#include "services/core/TextRecord.h"
#include "services/guard/Exceptions.h"
#include "ui/framework/elements/IPlatformHost.h"
#include "ui/framework/pages/ApplicationHost.h"
#include "ui/framework/theme/DisplayEnvironment.h"
#include "ui/framework/theme/Theme.h"
#include "ui/ios/host/IosDisplayMetrics.h"
#include "ui/navigation/sketch/DocumentHeaderScreen.h"
#include "ui/navigation/sketch/FrameMemberDocuments.h"
#include "ui/navigation/sketch/SketchEditorView.h"
#include "ui/navigation/sketch/SketchRules.h"
#include "ui/navigation/sketch/SketchSidePanel.h"
#include "ui/navigation/sketch/SketchTouchRouter.h"
#include "ui/screens/base/TitledScreen.h"
#include "ui/screens/routing/KeypadPresenter.h"
#include "ui/screens/routing/RouteContext.h"
#include "ui/sketch/values/KeypadLayout.h"
#include "ui/sketch/values/KeypadView.h"
#include "ui/symbols/theme/AppTheme.h"
#include "util/core/KeyedRegistry.h"
#include "util/core/Platform.h"
#include "util/core/TextRegistry.h"

namespace ui::navigation {
namespace {

std::shared_ptr<const framework::DisplayEnvironment> EditorDisplay() {
  const auto platform = util::Platform::TryCurrent();
  const auto metrics = platform ? platform->DisplayMetrics() : nullptr;
  return std::dynamic_pointer_cast<const framework::DisplayEnvironment>(metrics);
}

std::shared_ptr<framework::IApplicationHost> EditorPlatformHost() {
  return std::dynamic_pointer_cast<framework::IApplicationHost>(framework::DispatcherAccess::Current());
}

void ClosePresentedOfHost() {
  if (const auto host = EditorPlatformHost()) host->ReplaceContent(nullptr);
}

double SidePanelWidth() {
  const auto theme = symbols::AppTheme::Current();
  if (!theme) throw services::NullReferenceError("the sketch editor screen needs the application theme");
  return theme->WidePanelWidth();
}

}  // namespace

// The handlers hold a bare pointer to the screen and sit in shared objects that may outlive it, so
// a screen destroyed while attached clears them itself.
SketchEditorScreen::~SketchEditorScreen() {
  *alive_ = false;
  if (attached_) DetachHandlers();
}

// No display counts as no panel. Where this is false in BuildContent, sidePanel_ stays null, which
// is why its users test it first.
bool SketchEditorScreen::SupportsSidePanel() {
  const auto display = EditorDisplay();
  return display && !display->IsPhone();
}

framework::ControlStyle SketchEditorScreen::DefaultStyle() {
  const auto theme = framework::Theme::Current();
  if (!theme) throw services::NullReferenceError("the sketch editor screen needs a current theme");
  return theme->DefaultStyle();
}

void SketchEditorScreen::BuildContent() {
  if (!lock_) throw services::NullReferenceError("the sketch editor screen has no lock section");
  const auto display = EditorDisplay();
  if (!display) throw services::NullReferenceError("the sketch editor screen needs the platform's display");
  host_ = std::make_shared<NavigationHost>(hostParts_);
  host_->SetDocumentKey(documentKey_);
  presenter_ = std::make_shared<screens::KeypadPresenter>(display);
  // The provider holds the host weakly: the host is handed this presenter below, and strong holds
  // in both directions would keep the two alive. Once the host is gone, freshly created
  // preferences are returned.
  presenter_->SetContextProvider([weak = std::weak_ptr<NavigationHost>(host_)] {
    const auto host = weak.lock();
    return host ? host->GetUnitPreferences() : numeric::UnitPreferences::Create();
  });
  // The values the panel's pages show are written in the sketch's number format.
  presenter_->SetOwnerCallback([weak = std::weak_ptr<NavigationHost>(host_)] {
    const auto host = weak.lock();
    const PageUnitContext context =
        SelectionPage::UnitContextFor(host ? host->GetUnitCode() : engine::records::DesignSettingsBlock::TextAndCode{});
    return services::TextRecord(context.Text.value_or(std::string()), context.Code);
  });
  host_->SetKeypad(presenter_);
  // The pages the screen shows or opens edit the frame's member designs: those are stored in the
  // frame.
  memberDocuments_ = std::make_shared<FrameMemberDocuments>(host_, controllerServices_.Documents);

  header_ = std::make_shared<DocumentHeaderScreen>();
  header_->SetDocumentKey(documentKey_);
  header_->SetShowRightButton(true);
  header_->SetHost(host_);

  editorView_ = std::make_shared<SketchEditorView>();
  // The sketch view and the side panel get bare pointers, so host_ must live for as long as they
  // use it.
  editorView_->SetHost(host_.get());
  editorView_->SetDocumentKey(documentKey_);

  if (SupportsSidePanel()) {
    // A copy is changed, so controllerServices_ keeps the creator's documents, while the panel's
    // pages share the screen's presenter and store member designs in the frame.
    PageControllerServices services = controllerServices_;
    services.Keypad = presenter_;
    services.Documents = memberDocuments_;
    sidePanel_ = std::make_shared<SketchSidePanel>(std::move(services));
    sidePanel_->SetDocumentKey(documentKey_);
    sidePanel_->SetHost(host_.get());
  }

  keypad_ = std::make_shared<sketch::KeypadView>();
  keypad_->SetHidden(true);

  pageLink_.Attach(util::GetLocalizedText(util::TextRegistry::Default(), std::string(kTitleKey)));

  ElementList children{editorView_, header_};
  if (sidePanel_) children.push_back(sidePanel_);
  children.push_back(keypad_);
  SetChildrenInOrder(children);
}

void SketchEditorScreen::ApplyStyle() {
  // The header marks built content: a tree change before BuildContent has nothing to style.
  if (!header_) return;
  const framework::ControlStyle style = DefaultStyle();
  SetBackgroundColor(style.Background);
  header_->SetStyle(style);
}

void SketchEditorScreen::OnAttached() {
  ApplyStyle();
  AttachHandlers();
}

void SketchEditorScreen::OnDetached() { DetachHandlers(); }

void SketchEditorScreen::OnTreeChanged() { ApplyStyle(); }

void SketchEditorScreen::HandleValue(const std::any& value) {
  if (const auto* command = std::any_cast<screens::KeyCommand>(&value)) (void)HandleCommand(*command);
}

void SketchEditorScreen::AttachHandlers() {
  if (!host_) return;
  // Raised before the first handler goes in, so the destructor also clears a wiring that stopped
  // partway.
  attached_ = true;
  SetTapAction([](framework::Element&) { ClosePresentedOfHost(); });
  host_->StateChanged().SetHandler([this](NavigationHost::State state) { OnStateChanged(state); });
  host_->ItemPassed().SetHandler([this](std::optional<std::string> item) { OnItemPassed(item); });
  presenter_->SetView(keypad_);
  presenter_->Done = [this] { RelayoutForKeypad(); };
  host_->SetAfterPush([this] { RefreshHeaderHistory(); });
  host_->SetDrawModeAction([this] { ShowDrawContent(); });
  host_->SetSelectModeAction([this] { ShowSelectContent(); });
  host_->SetFallbackCommand([this] { return DeleteSelection(); });
  host_->SetLinkAction([this](const std::string& title, const std::string& message) {
    pageLink_.Forward(title, calculation::PageHostLink::Payload(message));
  });
  if (sidePanel_) {
    sidePanel_->SetChanged([this](SidePanelPage) { InvalidateLayout(); });
    sidePanel_->Selection().SetActionCallback([this] { ShowDetails(); });
    // Each page's left button leads back to the sketch alone.
    if (const auto& header = sidePanel_->Selection().Header()) header->SetLeftAction([this] { HidePanel(); });
    sidePanel_->Details().SetLeftAction([this] { HidePanel(); });
    if (const auto& header = sidePanel_->DrawPage().Header()) header->SetLeftAction([this] { HidePanel(); });
  }
  editorView_->SetStripAction([this] {
    ShowPanel();
    return std::any();
  });
  // In the narrow form this hides nothing but still clears panelShown_, so a later change to the
  // wide form starts without the panel.
  editorView_->SetEmptyTapAction([this] { HidePanel(); });
  editorView_->SetLockedAction([this](const SketchOpenRequest& request) { RunOpen(request); });
  header_->SetMoreAction([this] { ShowDetails(); });
  pageLink_.Activate();
  // A member's own page stored the frame while the sketch was hidden: it is read again once the
  // sketch listens to its host, so that the next edit starts from it.
  const auto frameStored = std::dynamic_pointer_cast<FrameMemberDocuments>(memberDocuments_);
  if (frameStored && frameStored->TakeFrameStored()) {
    if (const auto dispatcher = framework::DispatcherAccess::Current()) {
      // The task may run when the screen is gone, so it holds the host weakly and does not capture
      // this.
      dispatcher->RunOnMainThread([weak = std::weak_ptr<NavigationHost>(host_)] {
        const auto host = weak.lock();
        const auto& state = host ? host->CurrentState() : nullptr;
        // Tested when the task runs, not when it is posted: a host that has gone, has no project
        // or has not navigated has nothing to read again.
        if (!host || !state || !state->Project || !host->Navigated()) return;
        (void)host->NavigateTo(host->Target(), std::string(KeyText(PageRouteFields::RouteArgument(*state->Project))),
                               std::nullopt);
      });
    }
  }
}

void SketchEditorScreen::DetachHandlers() {
  attached_ = false;
  if (!host_) return;
  SetTapAction({});
  host_->StateChanged().SetHandler({});
  host_->ItemPassed().SetHandler({});
  presenter_->SetView(nullptr);
  // Done gets a function that does nothing, not an empty one, so it can still be called after
  // detach.
  presenter_->Done = [] {};
  host_->SetAfterPush({});
  host_->SetDrawModeAction({});
  host_->SetSelectModeAction({});
  host_->SetFallbackCommand({});
  host_->SetLinkAction({});
  if (sidePanel_) {
    sidePanel_->SetChanged({});
    sidePanel_->Selection().SetActionCallback({});
    if (const auto& header = sidePanel_->Selection().Header()) header->SetLeftAction({});
    sidePanel_->Details().SetLeftAction({});
    if (const auto& header = sidePanel_->DrawPage().Header()) header->SetLeftAction({});
  }
  editorView_->SetStripAction({});
  editorView_->SetEmptyTapAction({});
  editorView_->SetLockedAction({});
  header_->SetMoreAction({});
}

// ---- Handlers.

SketchEditMode SketchEditorScreen::Mode() const { return editorView_->Controller().Mode(); }

// The keypad is closed and other interactions are cancelled before the panel takes the new key, so
// the panel does not change its selection under an open entry.
void SketchEditorScreen::OnItemPassed(const std::optional<std::string>& item) {
  presenter_->CloseIfOpen();
  SketchTouchRouter& router = editorView_->Router();
  router.CancelOtherInteraction(router.FindEditor(item).get());
  if (sidePanel_) sidePanel_->SetSelectionKey(item);
}

void SketchEditorScreen::OnStateChanged(const NavigationHost::State& state) {
  if (sidePanel_) sidePanel_->ApplySelection(state);
}

void SketchEditorScreen::ShowDrawContent() {
  if (sidePanel_) sidePanel_->SwitchToDrawContent();
}

void SketchEditorScreen::ShowSelectContent() {
  if (sidePanel_) sidePanel_->SwitchToSelectContent();
}

void SketchEditorScreen::ShowModeContent() {
  if (!sidePanel_) return;
  // Modes other than Select and Draw leave the panel's content as it was.
  switch (Mode()) {
    case SketchEditMode::Select:
      sidePanel_->ShowSelectContent(true);
      break;
    case SketchEditMode::Draw:
      sidePanel_->ShowDrawContent(true);
      break;
    default:
      break;
  }
}

void SketchEditorScreen::ShowDetails() {
  // wideLayout_ holds the result of the last layout pass, so the choice follows the form that was
  // last laid out and not a size change still waiting for its pass.
  if (!wideLayout_) {
    switch (Mode()) {
      case SketchEditMode::Select:
        editorView_->Controller().OpenSelectionPage();
        break;
      case SketchEditMode::Draw:
        editorView_->Controller().OpenModelPage();
        break;
      default:
        break;
    }
    return;
  }
  panelShown_ = true;
  ShowModeContent();
  InvalidateLayout();
}

void SketchEditorScreen::ShowPanel() {
  if (wideLayout_) {
    panelShown_ = true;
    ShowModeContent();
    InvalidateLayout();
    return;
  }
  // The narrow form has no panel: the strip opens the page of what the panel would show, the
  // selected member's in Select mode (its entry the request's further argument) and the frame's
  // in Draw mode.
  ShowDetails();
}

void SketchEditorScreen::HidePanel() {
  panelShown_ = false;
  InvalidateLayout();
}

void SketchEditorScreen::RunOpen(const SketchOpenRequest& request) {
  if (!openAction_ || !lock_) return;
  // The caller's request is const, so a copy carries the added documents; through them the opened
  // page stores a member's design in the frame.
  SketchOpenRequest withDocuments = request;
  withDocuments.Documents = memberDocuments_;
  // The lambda refers to locals, so this counts on Run calling it before returning.
  lock_->Run([&] { openAction_(withDocuments); });
}

void SketchEditorScreen::RelayoutForKeypad() {
  const auto display = EditorDisplay();
  const std::int32_t kind = display ? display->DeviceKind() : framework::DisplayEnvironment::kOtherDevice;
  if (kind == framework::DisplayEnvironment::kTablet || kind == framework::DisplayEnvironment::kAlternativeFontDevice) {
    if (sidePanel_) sidePanel_->InvalidateLayout();
    InvalidateLayout();
    return;
  }
  // Elsewhere the frames move after the call that opened or closed the keypad has returned.
  const auto host = framework::DispatcherAccess::Current();
  if (!host) {
    InvalidateLayout();
    return;
  }
  // A screen that goes away before the task runs is skipped through the weak pointer.
  // shared_from_this needs the screen to be held by a shared_ptr, as SketchEditorPage does.
  host->RunOnMainThread([weak = std::weak_ptr<framework::Element>(shared_from_this())] {
    if (const auto self = weak.lock()) self->InvalidateLayout();
  });
}

bool SketchEditorScreen::DeleteSelection() { return editorView_->Controller().DeleteSelection(); }

void SketchEditorScreen::RefreshHeaderHistory() { header_->RefreshBackForward(); }

// ---- Commands and the route message.

bool SketchEditorScreen::HandleCommand(const screens::KeyCommand& command) {
  if (!host_) return false;
  // The keypad presenter comes first, then the panel, the sketch and the host; a command goes on
  // when the one before refuses it. The sketch's router gets the kind alone, so a command with
  // text and no kind reaches it as an empty optional.
  if (presenter_->HandleCommand(command)) return true;
  if (sidePanel_ && sidePanel_->HandleCommand(command)) return true;
  if (editorView_->Router().HandleCommand(command.kind)) return true;
  return host_->HandleCommand(command);
}

platform::AsyncTask<bool> SketchEditorScreen::RunRouteMessageAsync() {
  // False means there is nothing to stay for. SketchEditorPage::Navigate sets the lock after a
  // route has opened, so before that no question is shown.
  if (!lock_ || !lock_->IsSet() || !host_) return platform::AsyncTask<bool>::FromResult(false);
  ClosePresentedOfHost();
  return screens::RouteContext::RunWithMessageAsync(host_->SharedRoute(), header_->NativePeer());
}

// ---- Layout.

void SketchEditorScreen::LayoutChildren() {
  if (!host_) return;
  const framework::SafeInsets insets = screens::TitledScreen::HostInsets();
  const geometry::Box2D bounds = Bounds();
  // The side insets narrow the content, the top and bottom ones do not. Bounds of 1000 by 700 with
  // insets of 40 left and right give a content at x 40, 920 wide and 700 high.
  const geometry::Box2D content =
      geometry::Box2D::Init(0.0, 0.0, bounds.Width(), bounds.Height()).DeflateByMargins(0.0, 0.0, insets.Left, insets.Right);
  const double panel = SidePanelWidth();
  // The panel width cancels out, so the limit is kWideWidth itself: were the panel 320 and the
  // limit 1000, the sum would be 320 + 680 = 1000, and a content 999 wide would stay narrow.
  wideLayout_ = SupportsSidePanel() && content.Width() >= panel + (kWideWidth - panel);
  editorView_->SetPanelShown(wideLayout_ && panelShown_);
  if (wideLayout_) {
    LayoutWide(content, insets);
  } else {
    LayoutNarrow(content, insets);
  }
}

void SketchEditorScreen::LayoutNarrow(const geometry::Box2D& content, const framework::SafeInsets& insets) {
  host_->SetFlag(false);
  header_->SetShowRightButton(true);
  const bool open = presenter_->IsOpen();
  const auto& display = controllerServices_.Display;
  const bool aside = display && DisplayQueries::GetOptionalValue(*display) != 0;
  const double placed = sketch::KeypadLayout::PlaceInFrame(*keypad_, content, open, aside, false);
  const double headerHeight = screens::TitledScreen::ContentTop().Y();
  header_->SetFrame(geometry::Box2D::Init(content.X(), content.Y(), content.Width(), headerHeight));
  // An open keypad takes its height from the sketch unless it stands aside: with a content 700
  // high and 260 placed, the sketch gets 440; closed or aside, it keeps 700.
  const double band = !aside && open ? placed : 0.0;
  // The frame starts at 0, behind the header, and the padding makes up for it: a header 64 high
  // gives a top padding of 64.
  editorView_->SetFrame(geometry::Box2D::Init(content.X(), 0.0, content.Width(), content.Height() - band));
  editorView_->SetPadding(framework::Margins(content.Y() + headerHeight, insets.Bottom, 0.0, 0.0));
  // panelShown_ is left as it was, so a panel that was open before the screen narrowed returns
  // when it is wide again.
  if (sidePanel_) sidePanel_->SetHidden(true);
}

void SketchEditorScreen::LayoutWide(const geometry::Box2D& content, const framework::SafeInsets& insets) {
  const double panel = SidePanelWidth();
  host_->SetFlag(panelShown_);
  header_->SetShowRightButton(!panelShown_);
  const double x = content.X();
  const double w = content.Width();
  const double h = content.Height();
  // The sketch gives up the panel's width while the panel shows: 1200 wide with a panel of 320
  // leaves 880; with the panel hidden it has 1200.
  const double c = panelShown_ ? w - panel : w;
  const double headerHeight = screens::TitledScreen::ContentTop().Y();
  header_->SetFrame(geometry::Box2D::Init(x, content.Y(), c, headerHeight));
  editorView_->SetFrame(geometry::Box2D::Init(x, 0.0, c, h));
  editorView_->SetPadding(framework::Margins(content.Y() + headerHeight, insets.Bottom, 0.0, 0.0));
  // The column is worked out even while the panel is hidden, because the keypad is placed in it
  // either way.
  const geometry::Box2D column = geometry::Box2D::Init(x + w - panel, 0.0, panel, h);
  const double k = sketch::KeypadLayout::PlaceInFrame(*keypad_, column, presenter_->IsOpen(), false, true);
  if (sidePanel_) {
    sidePanel_->SetHidden(!panelShown_);
    sidePanel_->SetPadding(framework::Margins(insets.Top, 0.0, 0.0, 0.0));
    // The keypad shortens the panel and not the sketch: 260 of 700 leaves the panel 440, while the
    // sketch view keeps its full height.
    sidePanel_->SetFrame(geometry::Box2D::Init(column.X(), column.Y(), column.Width(), column.Height() - k));
  }
}

}  // namespace ui::navigation
