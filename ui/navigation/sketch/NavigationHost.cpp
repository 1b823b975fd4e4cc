/*
 * Keeps one immutable navigation state and replaces it whole on every push, optionally writing the
 * page to the store first. A route opens in the history, which yields a revision. The store builds
 * the state of that revision, and the push makes it current, runs the navigated callback, posts
 * the state channel and queues the completion. Back and forward take the same path: the history
 * moves, then calls its owner to navigate to the revision it reached. The navigated callback must
 * be set before the first navigation, since every navigation that builds ends in a push.
 */
#include "ui/navigation/sketch/NavigationHost.h"

#include <utility>

#include "engine/project/documents/DocumentAccess.h"
#include "engine/project/documents/ProjectDocuments.h"
#include "services/core/WorkQueue.h"
#include "services/guard/Exceptions.h"
#include "services/guard/Guard.h"
#include "ui/framework/pages/ApplicationHost.h"
#include "ui/navigation/sketch/NavigationCommands.h"
#include "ui/screens/services/DesignServices.h"
#include "ui/sketch/values/IKeypadPresenter.h"

namespace ui::navigation {

using engine::records::NavigationState;
using engine::records::ProjectDocument;

// ---- Route fields.

const std::optional<std::string>& PageRouteFields::RouteArgument(const ProjectDocument& page) { return page.Id; }
// These getters return references into the page, so a result must not be kept longer than the page
// itself.
const std::optional<std::string>& PageRouteFields::RouteOption(const ProjectDocument& page) { return page.Text1; }
const std::optional<std::string>& PageRouteFields::RouteName(const ProjectDocument& page) { return page.Text3; }
const std::optional<std::string>& PageRouteFields::Argument(const ProjectDocument& page) { return page.Text4; }
// Changes the page in place, so it is meant for a caller's own copy; pages already pushed are
// shared with the state and its listeners.
void PageRouteFields::SetArgument(ProjectDocument& page, std::optional<std::string> argument) {
  page.Text4 = std::move(argument);
}

// ---- The document store.

FramePage DocumentNavigationStore::PutPage(std::string_view target, const FramePage& page,
                                           const services::DocumentKey& key) {
  if (!page) return nullptr;
  // The page may be the one on show and is shared, so the revision is stamped on a copy. The
  // caller gets the stamped document back from the store call and has to go on with that one to
  // know the new revision.
  auto stamped = std::make_shared<ProjectDocument>(*page);
  engine::project::DocumentStamping::Refresh(*stamped, clock_ ? clock_() : std::nullopt);
  return engine::project::DocumentStore::Put(target, std::shared_ptr<const ProjectDocument>(stamped), key, false);
}

FrameState DocumentNavigationStore::BuildView(std::string_view target, std::string_view argument,
                                              const std::optional<std::string>& revision,
                                              const services::DocumentKey& key) {
  return engine::project::ProjectDocumentOps::BuildView(target, argument, revision, key);
}

engine::project::DesignAndShape DocumentNavigationStore::ProjectDesign(std::string_view target,
                                                                       std::string_view argument,
                                                                       const services::DocumentKey& key) {
  return engine::project::ProjectDocumentOps::LoadOrCreateDesign(target, argument, key);
}

// ---- The history.

namespace {

// An absent text becomes a null object rather than an empty string, so that a reader can tell "no
// revision" from a revision text.
screens::HistoryObject TextObject(const std::optional<std::string>& text) {
  return text ? std::make_shared<const std::string>(*text) : nullptr;
}

// Copies the two texts out of the page, so an entry does not keep the whole document alive. The
// content is just the revision; the page is built again from the store when a move reaches it.
class StoredPageEntry final : public screens::HistoryPage {
 public:
  explicit StoredPageEntry(const ProjectDocument& page)
      : argument_(TextObject(PageRouteFields::RouteArgument(page))),
        revision_(TextObject(PageRouteFields::RouteOption(page))) {}
  [[nodiscard]] screens::HistoryObject Argument() const override { return argument_; }
  [[nodiscard]] screens::HistoryObject Content() const override { return revision_; }
  [[nodiscard]] screens::HistoryObject Key() const override { return revision_; }

 private:
  screens::HistoryObject argument_;
  screens::HistoryObject revision_;
};

}  // namespace

std::shared_ptr<screens::HistoryPage> NavigationHistory::OpenRouteOf(const services::DocumentKey& key,
                                                                     const std::string& target,
                                                                     const std::string& argument) {
  // Entries carry a revision but no target, so both route texts are kept here for Renavigate to
  // combine with the content of a later move.
  target_ = target;
  argument_ = argument;
  return OpenRoute(key, std::make_shared<const std::string>(target), std::make_shared<const std::string>(argument),
                   nullptr);
}

void NavigationHistory::RecordPage(screens::PageHistory& history, const ProjectDocument& page) {
  history.Record(StoredPageEntry(page));
}

// The base class moves first, because the content it returns is what the host must navigate to.
// That content is returned even when the navigation fails, so the result does not tell whether the
// page changed.
screens::HistoryObject NavigationHistory::GoBack() {
  auto content = PageHistory::GoBack();
  Renavigate(content);
  return content;
}

screens::HistoryObject NavigationHistory::GoForward() {
  auto content = PageHistory::GoForward();
  Renavigate(content);
  return content;
}

void NavigationHistory::Renavigate(const screens::HistoryObject& content) {
  if (!owner_) throw services::NullReferenceError("the navigation history has no owner");
  // Before any route there is no page to go back to, and no collection to build one from.
  if (target_.empty()) return;
  // The cast is unchecked: contents must be std::string objects, as TextObject makes them. A null
  // content stays null and becomes an absent revision.
  const auto revision = std::static_pointer_cast<const std::string>(content);
  // With revisions r1 and r2 recorded, going back from r2 calls NavigateTo with r1. That pushes
  // without storing, so no third entry is recorded and r2 can still be reached by going forward.
  owner_->NavigateTo(target_, argument_, revision ? std::optional<std::string>(*revision) : std::nullopt);
}

// ---- The route context.

FramePage HostRouteContext::CurrentPage() const {
  const auto& state = host_.CurrentState();
  return state ? state->Project : nullptr;
}

// Hands out the current page itself, without copying it; an empty variant stands for no page.
screens::RouteDocument HostRouteContext::SaveValue() const {
  FramePage page = CurrentPage();
  if (!page) return std::monostate{};
  return page;
}

std::optional<std::string> HostRouteContext::SaveName() const {
  const FramePage page = CurrentPage();
  if (!page) return std::nullopt;
  const auto& name = PageRouteFields::RouteName(*page);
  // An empty name counts as no name, so callers have one case to handle.
  if (!name || name->empty()) return std::nullopt;
  return name;
}

screens::RouteDocument HostRouteContext::Snapshot() const {
  const FramePage page = CurrentPage();
  if (!page) return std::monostate{};
  return std::make_shared<const ProjectDocument>(*page);
}

platform::AsyncTask<void> HostRouteContext::AfterSaveAsync() {
  // The state is unchanged by a save, but it is posted again so that listeners hear that the save
  // is done.
  host_.StateChanged().Post(host_.CurrentState());
  return platform::AsyncTask<void>::FromResult();
}

// ---- The host.

NavigationHost::NavigationHost(NavigationHostParts parts)
    : parts_(std::move(parts)),
      state_(std::make_shared<const NavigationState>()),
      route_(std::make_shared<HostRouteContext>(*this)),
      alive_(std::make_shared<NavigationHost*>(this)) {
  // Both parts have defaults, so these checks catch a caller that sets one to null; Store() and
  // DesignWriter() dereference them without a check.
  if (!parts_.Store) throw services::NullReferenceError("a navigation host needs a store");
  if (!parts_.DesignWriter) throw services::NullReferenceError("a navigation host needs a design writer");
  afterPush_ = [] {};
  fallbackCommand_ = [] { return false; };
  pending_ = true;
  completion_ = services::WorkQueue::Create(kQueueName, 1);
  completion_->SetFlushDelay(kCompletionDelayMs).SetMainLoopFlush(true);
  history_ = std::make_unique<NavigationHistory>(parts_.HistoryStore, parts_.PlatformHost);
  // The owner must be set before any move, since Renavigate throws without one.
  history_->SetOwner(this);
  commands_ = std::make_unique<NavigationCommands>(*this);
}

// Queued completions hold their own reference to this cell, so it outlives the host. Once it is
// null they find no host and do nothing.
NavigationHost::~NavigationHost() { *alive_ = nullptr; }

bool NavigationHost::NavigateByRoute(const std::string& target, const std::string& argument,
                                     const std::optional<screens::RouteTarget>& routeTarget) {
  route_->Assign(routeTarget);
  const auto opened = history_->OpenRouteOf(documentKey_, target, argument);
  // Set before navigating, because the push inside NavigateTo reads it when it posts the
  // completion. If the navigation fails, the mark stays and applies to the next push.
  pending_ = true;
  const auto revision = std::static_pointer_cast<const std::string>(opened ? opened->Content() : nullptr);
  return NavigateTo(target, argument, revision ? std::optional<std::string>(*revision) : std::nullopt);
}

bool NavigationHost::NavigateTo(const std::string& target, const std::string& argument,
                                const std::optional<std::string>& revision) {
  const FrameState built = parts_.Store->BuildView(target, argument, revision, documentKey_);
  if (!built) {
    services::Guard::Fail(parts_.Guard ? *parts_.Guard : services::Guard::Soft(), kNavigationFailed, nullptr, 1,
                          std::string(kNavigationFailedDetail));
    return false;
  }
  // Set only once the view is built, so a failed navigation keeps the old target, and before the
  // push, so callbacks that ask for the current route see the new one.
  target_ = target;
  Push(built->Project, built->Items, false);
  return true;
}

void NavigationHost::Push(const FramePage& page, const engine::records::DesignWithShapeArray& owner, bool store) {
  // Checked before anything changes, so a refused push leaves the host as it was.
  services::Guard::NotNull(services::Guard::Strict(), navigated_, "the navigated callback must be set before a push");
  // Null both when storing was not asked for and when the store wrote nothing. In either case the
  // given page still becomes current, but no history entry is made.
  const FramePage stored = store ? parts_.Store->PutPage(target_, page, documentKey_) : nullptr;
  // Earlier states may still be held by listeners, so the change goes into a copy. A null owner
  // leaves the copied designs in place.
  auto next = std::make_shared<NavigationState>(*state_);
  next->Project = stored ? stored : page;
  if (owner) next->Items = owner;
  state_ = std::move(next);
  // Recorded before the callbacks run, so a callback that asks for the back and forward state
  // already finds this page counted.
  if (stored) NavigationHistory::RecordPage(*history_, *stored);
  // The callback gets a reference, and a push made inside it replaces state_; the local copy keeps
  // this state alive until the notifications are done.
  const State current = state_;
  navigated_(current);
  stateChanged_.Post(current);
  if (afterPush_) afterPush_();
  PostCompletion();
}

void NavigationHost::PostCompletion() {
  completion_->Post(
      [alive = alive_] {
        if (*alive) (*alive)->Complete();
      },
      {.runNow = pending_});
  // One use only: after a route navigation the first completion is posted with runNow true, and
  // that of the next push with false, so it waits for the queue's flush.
  pending_ = false;
}

void NavigationHost::Complete() {
  if (completionStep_) completionStep_();
}

screens::HistoryObject NavigationHost::GoBack() { return history_->GoBack(); }
screens::HistoryObject NavigationHost::GoForward() { return history_->GoForward(); }
screens::BackForwardState NavigationHost::GetBackForwardState() { return history_->GetBackForwardState(); }

// The order decides who gets a command: what the history handles never reaches the code checks.
// For example, an unhandled code 1 gives the fallback's answer, while 4 replaces the platform
// host's content with null and counts as handled.
bool NavigationHost::HandleCommand(const screens::KeyCommand& command) {
  if (history_->HandleCommand(command)) return true;
  if (!command.kind) return false;
  const auto code = static_cast<std::int32_t>(*command.kind);
  if (code >= 7) return false;
  if (code == 0 || code == 1) return fallbackCommand_ ? fallbackCommand_() : false;
  if (code == 4 || code == 6) {
    parts_.PlatformHost->ReplaceContent(nullptr);
    return true;
  }
  // Codes 2, 3 and 5 end here as not handled, so the caller may offer them elsewhere.
  return false;
}

HostPageAddress NavigationHost::GetCurrentRoute() const {
  if (!state_ || !state_->Project) throw services::NullReferenceError("the navigation host has no current page");
  const ProjectDocument& page = *state_->Project;
  return {target_, PageRouteFields::RouteArgument(page), PageRouteFields::RouteOption(page),
          PageRouteFields::RouteName(page)};
}

void NavigationHost::PassItem(std::optional<std::string> item) { itemPassed_.Post(std::move(item)); }

screens::UnitContext NavigationHost::UnitContextOfPage() const {
  // The state is never null, since the constructor makes an empty one, but its project is null
  // until a page is pushed; default settings then stand in.
  const auto& page = state_->Project;
  return screens::DesignServices::MakeUnitContext(page ? page->Settings : engine::records::DesignSettingsBlock{});
}

numeric::UnitPreferences NavigationHost::GetUnitPreferences() const { return UnitContextOfPage().Preferences; }

engine::records::DesignSettingsBlock::TextAndCode NavigationHost::GetUnitCode() const {
  auto context = UnitContextOfPage();
  return {std::move(context.Text), context.Code};
}

std::any NavigationHost::CreateSetup() {
  // Both callbacks are needed: the initialiser makes the value and SetupReady turns it into the
  // result. The initialiser must accept a null page, as it is also called before the first push.
  if (!setupReady_ || !parts_.SetupInitialiser) return {};
  return setupReady_(parts_.SetupInitialiser(state_->Project, state_->Items));
}

}  // namespace ui::navigation
