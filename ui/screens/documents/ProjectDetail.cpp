#include "ui/screens/documents/ProjectDetail.h"

#include "engine/project/documents/DocumentAccess.h"
#include "engine/records/DocumentKinds.h"
#include "ui/framework/elements/INativeView.h"
#include "ui/framework/elements/IPlatformHost.h"
#include "ui/navigation/sketch/DocumentHeaderScreen.h"
#include "ui/navigation/sketch/NavigationHost.h"
#include "ui/navigation/sketch/SketchEditorPages.h"
#include "ui/navigation/sketch/SketchEditorScreen.h"
#include "ui/screens/documents/DocumentTile.h"
#include "ui/screens/documents/DocumentsScreen.h"

namespace ui::screens {
namespace {

// How many turns of the main loop the route waits for the sketch to listen to its host: the
// sketch is told of its attach after its parent, within the same turn or the next.
constexpr int kNavigateAttempts = 3;

}  // namespace

ProjectDetail::~ProjectDetail() = default;

std::shared_ptr<navigation::SketchEditorScreen> ProjectDetail::Screen() const {
  return page_ ? page_->Content() : nullptr;
}

std::optional<PageAddress> ProjectDetail::CurrentRoute() const {
  const auto screen = Screen();
  if (!navigated_ || !screen || !screen->Host()) return std::nullopt;
  const auto& state = screen->Host()->CurrentState();
  if (!state || !state->Project) return std::nullopt;
  return screen->Host()->GetCurrentRoute();
}

bool ProjectDetail::OpenEntry(const DocumentEntry& entry) {
  // Shown already: the sketch keeps what the user is doing in it.
  if (page_ && entry_ && *entry_ == entry) return true;
  if (entry.Kind != engine::records::DocumentKinds::Project || !DocumentTile::IsAcceptedKey(entry.Key)) return false;
  if (!pages_) return false;
  const std::string collection = entry.StoreCollection();
  if (!engine::project::ProjectStore::Load(collection, entry.Key, std::nullopt, route_)) return false;
  auto page = pages_->MakeProjectPage(route_, DocumentRequest{entry.Kind, entry.Key, collection});
  if (!page) return false;
  Close();
  page_ = std::move(page);
  entry_ = entry;
  navigated_ = false;
  const auto screen = page_->CreateContent();
  AddChildren({screen});
  // Added to a part already shown, the sketch is not told of the attach by the tree.
  if (shown_) {
    if (const auto peer = screen->NativePeer()) peer->Attached();
  }
  InvalidateLayout();
  NavigateWhenReady(kNavigateAttempts);
  return true;
}

bool ProjectDetail::Reopen() {
  if (!entry_) return false;
  const DocumentEntry entry = *entry_;
  Close();
  return OpenEntry(entry);
}

void ProjectDetail::Close() {
  if (!page_) return;
  // Out of the tree first: the sketch's handlers are cleared before its project goes.
  if (const auto screen = page_->Content()) {
    if (shown_) {
      if (const auto peer = screen->NativePeer()) peer->Detached();
    }
    RemoveChild(screen);
  }
  page_ = nullptr;
  entry_.reset();
  navigated_ = false;
}

void ProjectDetail::NavigateWhenReady(int attemptsLeft) {
  const auto screen = Screen();
  if (navigated_ || !screen) return;
  const auto& host = screen->Host();
  if (host && host->Navigated()) {
    navigated_ = true;
    // A page of its own leads back; beside the list there is nothing to go back to.
    if (const auto& header = screen->Header()) header->SetShowLeftButton(false);
    (void)page_->Navigate();
    screen->InvalidateLayout();
    return;
  }
  if (attemptsLeft <= 0) return;
  const auto dispatcher = framework::DispatcherAccess::Current();
  if (!dispatcher) return;
  std::weak_ptr<Element> weak = weak_from_this();
  const auto page = page_;
  dispatcher->RunOnMainThread([weak, page, attemptsLeft] {
    const auto self = std::static_pointer_cast<ProjectDetail>(weak.lock());
    // A project opened meanwhile waits on its own.
    if (self && self->page_ == page) self->NavigateWhenReady(attemptsLeft - 1);
  });
}

void ProjectDetail::OnAttached() {
  TypedElement::OnAttached();
  shown_ = true;
  NavigateWhenReady(kNavigateAttempts);
}

void ProjectDetail::OnDetached() {
  shown_ = false;
  TypedElement::OnDetached();
}

void ProjectDetail::LayoutChildren() {
  const auto screen = Screen();
  if (!screen) return;
  // The drawing box is the part less its margins, its sizes already floored at 0.
  screen->SetFrame(DrawingBox());
}

}  // namespace ui::screens
