/*
 * Gives the three sketch pages their contents on first request and ties those contents to the
 * platform host, a lock section and a controller. The document key and the parts or services are
 * copied into a screen while it is made, so they have to be set before that; the address and route
 * are read later, when a page navigates. Callbacks that capture a page go in on attach or
 * appearance and come out on detach or disappearance. The helpers at the top fill gaps in the
 * creator's parts from what is installed at that moment.
 */
#include "ui/navigation/sketch/SketchEditorPages.h"

#include <utility>

#include "engine/project/documents/DocumentServices.h"
#include "engine/records/DesignInput.h"
#include "services/guard/Exceptions.h"
#include "ui/framework/elements/IPlatformHost.h"
#include "ui/framework/pages/ApplicationHost.h"
#include "ui/framework/theme/Theme.h"
#include "ui/ios/host/IosDisplayMetrics.h"
#include "ui/navigation/binding/EngineSectionView.h"
#include "ui/navigation/sketch/DocumentHeaderScreen.h"
#include "ui/navigation/sketch/SketchEditorScreen.h"
#include "ui/navigation/sketch/SymbolPageEditor.h"
#include "ui/screens/services/DesignSource.h"
#include "util/core/Platform.h"

namespace ui::navigation {
namespace {

// The installed platform host, held without owning it: the pages live in its window, and owning
// it from there would make a cycle.
std::shared_ptr<framework::IApplicationHost> InstalledHostUnowned() {
  const auto host = std::dynamic_pointer_cast<framework::IApplicationHost>(framework::DispatcherAccess::Current());
  // An aliasing pointer with an empty owner: it tests as non-null but its use count is zero, so it
  // does not keep the host alive and a weak_ptr made from it is expired from the start.
  return host ? std::shared_ptr<framework::IApplicationHost>(std::shared_ptr<void>(), host.get()) : nullptr;
}

// The application's own parts where the creator left them out.
PageControllerServices CompletedServices(PageControllerServices services) {
  // The services come in by value, so the caller's stored copy keeps its gaps. The display may
  // still be null afterwards: without a current platform, or with metrics of another type, the
  // cast gives null.
  if (!services.Display) {
    const auto platform = util::Platform::TryCurrent();
    services.Display = std::dynamic_pointer_cast<const ios::IosDisplayMetrics>(platform ? platform->DisplayMetrics() : nullptr);
  }
  if (!services.MakeEditor) services.MakeEditor = SymbolPageEditor::Factory();
  if (!services.Host) services.Host = InstalledHostUnowned();
  if (!services.BuildSection) services.BuildSection = EngineSectionView::Build;
  return services;
}

framework::ControlStyle CurrentDefaultStyle() {
  const auto theme = framework::Theme::Current();
  if (!theme) throw services::NullReferenceError("the page needs a current theme");
  return theme->DefaultStyle();
}

}  // namespace

// ---- SketchEditorPage.

SketchEditorPage::SketchEditorPage(SketchEditorPageParts parts) : parts_(std::move(parts)) {}

std::shared_ptr<SketchEditorPage> SketchEditorPage::ForProject(const std::string& collection,
                                                               const std::string& projectId, services::DocumentKey key,
                                                               SketchEditorPageParts parts) {
  auto page = std::make_shared<SketchEditorPage>(std::move(parts));
  page->SetDocumentKey(std::move(key));
  page->SetCurrentAddress(screens::PageAddress{collection, projectId, std::nullopt, std::nullopt});
  return page;
}

std::shared_ptr<framework::Element> SketchEditorPage::CreateScreen() { return CreateContent(); }

std::shared_ptr<SketchEditorScreen> SketchEditorPage::CreateContent() {
  if (content_) return content_;
  content_ = std::make_shared<SketchEditorScreen>();
  // SketchEditorScreen::BuildContent throws without a lock and reads the key, host parts and
  // services, so these are set before the screen is handed out.
  content_->SetLock(std::make_shared<services::LockedSection>(kLockName));
  content_->SetDocumentKey(documentKey_);
  NavigationHostParts host = parts_.Host;
  if (!host.PlatformHost) host.PlatformHost = InstalledHostUnowned();
  content_->SetHostParts(std::move(host));
  content_->SetControllerServices(CompletedServices(parts_.Controllers));
  content_->SetOpenAction(parts_.Open);
  return content_;
}

void SketchEditorPage::RunLocked(const std::function<void()>& action) {
  if (!content_ || !content_->Lock()) throw services::NullReferenceError("the sketch editor page has no screen");
  content_->Lock()->Run(action);
}

bool SketchEditorPage::Navigate() {
  // The screen exists after CreateContent, but its host not before BuildContent, so both are
  // tested.
  if (!content_ || !content_->Host()) throw services::NullReferenceError("the sketch editor page's screen is not built");
  const screens::PageAddress& address = CurrentAddress();
  const bool opened = content_->Host()->NavigateByRoute(address.Subject, address.Argument.value_or(std::string()),
                                                        CurrentRoute());
  // While the lock is unset, RunRouteMessageAsync answers false at once and the page can be left
  // without a question. Setting it here, after a successful navigation, is what turns the question
  // on.
  if (opened) content_->Lock()->Set();
  return opened;
}

void SketchEditorPage::OnAttach() {
  if (content_ && content_->Header()) content_->Header()->SetLeftAction([this] { GoBack(); });
}

void SketchEditorPage::OnDetach() {
  if (content_ && content_->Header()) content_->Header()->SetLeftAction({});
}

void SketchEditorPage::Refresh() {
  // A call that comes before the host exists does not count as the first showing. The flag goes up
  // before Navigate, so a nested Refresh, or one after a failed navigation, does not navigate
  // again.
  if (navigated_ || !content_ || !content_->Host()) return;
  navigated_ = true;
  (void)Navigate();
}

// Turns the screen's answer round: the screen says true for staying, this says true for leaving.
// With the lock unset the screen gives false, which becomes true here; a page without a screen has
// nothing to ask about.
platform::AsyncTask<bool> SketchEditorPage::QueryRouteAsync() {
  if (!content_) return platform::AsyncTask<bool>::FromResult(true);
  return content_->RunRouteMessageAsync().Then([](const platform::AsyncTask<bool>& stay) { return !stay.Result(); });
}

bool SketchEditorPage::HandleCommand(const screens::KeyCommand& command) {
  return content_ ? content_->HandleCommand(command) : false;
}

bool SketchEditorPage::KeyPressed(const std::string& keyText, std::optional<framework::KeyKind> kind) {
  return HandleCommand(screens::KeyCommand{keyText, kind});
}

// ---- ControllerScreenPage.

ControllerScreenPage::ControllerScreenPage(ScreenFactory factory, PageControllerServices services)
    : factory_(std::move(factory)), services_(std::move(services)) {
  services_.Keypad = nullptr;
}

std::shared_ptr<framework::Element> ControllerScreenPage::CreateContent() {
  if (content_) return content_;
  if (!factory_) throw services::NullReferenceError("the controller screen page has no screen factory");
  controller_ = std::make_unique<PageController>(PageControllerOptions{.SelfUpdating = true}, CompletedServices(services_));
  controller_->SetDocumentKey(documentKey_);
  lock_ = std::make_shared<services::LockedSection>(kLockName);
  // The screen gets a bare pointer to a controller the page owns. Since controller_ is declared
  // before content_, the page lets go of the screen first when it is destroyed.
  content_ = factory_(ControllerScreenSetup{controller_.get(), lock_, documentKey_, CurrentDefaultStyle()});
  return content_;
}

void ControllerScreenPage::OnAttach() {
  if (!controller_) return;
  // The callback captures the page, so OnDetach takes it out again. Before CreateContent there is
  // no controller and nothing is connected.
  controller_->SetCallbackJ([this](std::shared_ptr<screens::DesignSource> source,
                                   std::shared_ptr<const engine::records::ShapeModel> companion) {
    // The stored design is the route's project's member at its new revision.
    RegisterDocumentObserver(source);
    // The source is moved away here, so the registration has to come first.
    if (designCallback_) designCallback_(std::move(source), std::move(companion));
  });
}

void ControllerScreenPage::OnDetach() {
  if (controller_) controller_->SetCallbackJ(nullptr);
}

void ControllerScreenPage::RegisterDocumentObserver(const std::shared_ptr<screens::DesignSource>& source) {
  if (!CurrentRoute()) return;
  // The cast gives null both for a null source and for one of another type, so one test covers
  // both.
  const auto* design = dynamic_cast<const engine::records::DesignInput*>(source.get());
  if (design == nullptr || !design->Id) return;
  const screens::PageAddress& address = CurrentAddress();
  (void)engine::project::DocumentServices::Register(
      documentKey_, engine::project::DocumentReference{address.Subject, address.Argument, std::nullopt}, *design->Id,
      design->Text1);
}

void ControllerScreenPage::Navigate() {
  if (!controller_) throw services::NullReferenceError("the controller screen page has no screen");
  const auto& route = CurrentRoute();
  if (!route) return;
  controller_->NavigateToDocument(nullptr, route->Target, route->Argument, nullptr);
}

// ---- ControllerPageHost.

ControllerPageHost::ControllerPageHost(PageControllerServices services) : services_(std::move(services)) {
  services_.Keypad = nullptr;
}

ControllerPageHost::~ControllerPageHost() = default;

void ControllerPageHost::SetContext(std::shared_ptr<const screens::PageSubject> kind, std::shared_ptr<const void> context) {
  kind_ = std::move(kind);
  context_ = std::move(context);
}

void ControllerPageHost::Build() {
  // A built page is kept, and its key with it: SetDocumentKey after this point changes the host's
  // field but not the page.
  if (page_) return;
  page_ = std::make_shared<calculation::ControllerPage>(CompletedServices(services_));
  section_ = std::make_shared<services::LockedSection>(kSectionName);
  page_->SetRoute(documentKey_);
  SetContent(page_->Root());
}

calculation::ControllerPage& ControllerPageHost::Page() const {
  if (!page_) throw services::NullReferenceError("the controller page host is not built");
  return *page_;
}

void ControllerPageHost::RunLocked(const std::function<void()>& action) {
  if (!section_) throw services::NullReferenceError("the controller page host is not built");
  section_->Run(action);
}

void ControllerPageHost::OpenDocument() {
  calculation::ControllerPage& page = Page();
  // The source is written anew on each call, so a SetContext since the last opening takes effect
  // here and not sooner.
  page.SetDocumentSource({kind_, context_, nullptr});
  page.OpenDocument();
}

void ControllerPageHost::AttachHandlers() {
  const auto& header = Page().Header();
  // OnAction is virtual and is looked up when the button is used, so a derived host's override
  // runs.
  if (header) header->SetLeftAction([this] { OnAction(); });
}

void ControllerPageHost::DetachHandlers() {
  const auto& header = Page().Header();
  if (header) header->SetLeftAction({});
}

bool ControllerPageHost::HandleCommand(const screens::KeyCommand& command) { return Page().HandleCommand(command); }

void ControllerPageHost::Prepare() {
  // The page must exist before the appearance steps, because AttachHandlers goes through Page(),
  // which throws on an unbuilt host.
  Build();
  PageBase::Prepare();
}

void ControllerPageHost::WillAppearStep1() {
  PageBase::WillAppearStep1();
  attached_ = true;
  AttachHandlers();
}

void ControllerPageHost::DidDisappear() {
  // Without the flag, a disappearance with no appearance before it would reach Page() and throw on
  // a host that was not built.
  if (attached_) {
    attached_ = false;
    DetachHandlers();
  }
  PageBase::DidDisappear();
}

bool ControllerPageHost::KeyPressed(const std::string& keyText, std::optional<framework::KeyKind> kind) {
  return HandleCommand(screens::KeyCommand{keyText, kind});
}

}  // namespace ui::navigation
