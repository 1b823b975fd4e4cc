/*
 * Moves a current entry along a parent chain supplied by the store: going back climbs one link and
 * pushes the entry left behind on the forward stack, going forward pops it again. Opening a route
 * fixes the document key and the subject used by later parent lookups and activations, and fills
 * the forward stack. Path building, going back and the back-button state share one parent cache
 * through GetParentEntry.
 */
#include "ui/screens/routing/PageHistory.h"

#include "services/guard/Exceptions.h"
#include "ui/framework/pages/ApplicationHost.h"

namespace ui::screens {

PageHistory::PageHistory(std::shared_ptr<IHistoryStore> store, std::shared_ptr<framework::IApplicationHost> host)
    : store_(std::move(store)), host_(std::move(host)) {
  if (!store_) throw services::NullReferenceError("a page history needs a document store");
  if (!host_) throw services::NullReferenceError("a page history needs the platform host");
}

PageHistory::~PageHistory() = default;

std::shared_ptr<HistoryPage> PageHistory::OpenRoute(const services::DocumentKey& key, const HistoryObject& target,
                                                    const HistoryObject& argument, std::shared_ptr<HistoryPage> page) {
  key_ = key;
  // The cache is keyed by entry key alone, but its answers also depend on the document key, target
  // and argument, so they must not outlive the route.
  parentMap_.clear();
  OpenedRoute opened = store_->Open(key, target, argument);
  if (!page) page = std::move(opened.page);
  if (!page) throw services::NullReferenceError("the opened route has no page");
  if (!opened.entry) throw services::NullReferenceError("the store named no entry for the opened route");
  // Needed before BuildForwardPath: without a subject GetParentEntry answers none, and the path
  // would end after its first entry. The argument is the page's own, not the parameter.
  subject_ = Subject{target, page->Argument()};
  current_ = HistoryEntry{page->Content(), page->Key()};
  BuildForwardPath(page->Content(), opened.entry->content, opened.entry->key);
  return page;
}

void PageHistory::BuildForwardPath(const HistoryObject& stop, HistoryObject content, HistoryObject key) {
  forward_.clear();
  // With the parent chain C, B, A and the page at A, a route entry of C pushes C, then B, and
  // stops at A. B is then on top, so the first step forward goes to B and the next to C.
  while (content && content != stop) {
    forward_.push_back(HistoryEntry{content, key});
    std::optional<HistoryEntry> parent = GetParentEntry(key);
    if (!parent) break;
    // Counted after the push, so a cyclic chain ends with limit + 1 entries.
    if (forward_.size() > static_cast<std::size_t>(forwardLimit_)) break;
    content = parent->content;
    key = parent->key;
  }
}

std::optional<HistoryEntry> PageHistory::GetParentEntry(const HistoryObject& key) {
  if (!key || !subject_) return std::nullopt;
  if (auto found = parentMap_.find(key); found != parentMap_.end()) return found->second;
  std::optional<HistoryEntry> parent = store_->FindParent(key_, subject_->target, subject_->argument, key);
  parentMap_.emplace(key, parent);
  return parent;
}

void PageHistory::Record(const HistoryPage& page) {
  current_ = HistoryEntry{page.Content(), page.Key()};
  forward_.clear();
}

void PageHistory::CloseContent() { host_->ReplaceContent(nullptr); }

void PageHistory::ActivateCurrent() {
  store_->Activate(key_, subject_ ? subject_->target : nullptr, subject_ ? subject_->argument : nullptr,
                   current_.content);
}

HistoryObject PageHistory::GoBack() {
  CloseContent();
  std::optional<HistoryEntry> parent = GetParentEntry(current_.key);
  // At the top of the chain the current entry and the forward stack stay as they were, and nothing
  // is activated.
  if (!parent) return nullptr;
  forward_.push_back(current_);
  current_ = *parent;
  ActivateCurrent();
  return current_.content;
}

HistoryObject PageHistory::GoForward() {
  CloseContent();
  if (forward_.empty()) return nullptr;
  current_ = forward_.back();
  forward_.pop_back();
  ActivateCurrent();
  return current_.content;
}

BackForwardState PageHistory::GetBackForwardState() {
  // Not a pure read: the first question about an entry can reach the store and fill the cache,
  // which is why this method is not const.
  return BackForwardState{GetParentEntry(current_.key).has_value(), !forward_.empty()};
}

bool PageHistory::HandleCommand(const KeyCommand& command) {
  if (!command.kind) return false;
  if (*command.kind == framework::KeyKind::Command && command.text == kBackKeyText) {
    // A virtual call, so a derived owner's override runs and can show the page.
    GoBack();
    return true;
  }
  if (*command.kind == framework::KeyKind::Command && command.text == kForwardKeyText) {
    GoForward();
    return true;
  }
  if (*command.kind == framework::KeyKind::CommandShift && command.text == kForwardKeyText) {
    GoBack();
    return true;
  }
  return false;
}

}  // namespace ui::screens
