/*
 * Fills the list of stored designs and projects and carries out what the user does with its rows.
 * Entries become rows keyed by RowId, and the list's own vector and the native peer are changed
 * together so that their indexes agree. Template and tile callbacks lead back into the list
 * through weak references: a chosen template is stored as a new document, and a tile's menu
 * duplicates or removes its entry. The last selection and the clock are process-wide slots shared
 * by all lists. Failures of these actions are caught here and go through Fail.
 */
#include "ui/screens/documents/DocumentList.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "engine/project/documents/DesignDocuments.h"
#include "engine/project/documents/DocumentAccess.h"
#include "engine/records/DocumentKinds.h"
#include "services/core/ErrorSink.h"
#include "services/core/SafeInvoke.h"
#include "services/guard/Exceptions.h"
#include "services/guard/SharedSlot.h"
#include "ui/framework/controls/PlainViews.h"
#include "ui/ios/host/HostDialog.h"
#include "ui/ios/host/IosPlatform.h"
#include "ui/ios/host/IosPlatformHost.h"
#include "ui/ios/host/NativeIosListView.h"
#include "ui/results/entry/TextKeys.h"
#include "ui/screens/documents/DocumentTile.h"
#include "ui/symbols/theme/AppTheme.h"
#include "util/base/GuidText.h"
#include "util/core/KeyedRegistry.h"
#include "util/core/TextRegistry.h"

namespace ui::screens {

namespace {

using engine::records::DocumentKinds;

// The slot is created on first use and holds a const entry, so a selection is replaced as a whole
// and not edited in place.
services::SharedSlot<const DocumentEntry>& SelectionSlot() {
  static services::SharedSlot<const DocumentEntry> slot;
  return slot;
}

services::SharedSlot<const DocumentClock::Clock>& ClockSlot() {
  static services::SharedSlot<const DocumentClock::Clock> slot;
  return slot;
}

}  // namespace

// An explicit collection wins. Without one, a project resolves to Projects and any other kind to
// Designs.
std::string DocumentEntry::StoreCollection() const {
  if (!Collection.empty()) return Collection;
  return std::string(Kind == DocumentKinds::Project ? engine::project::DocumentCollections::Projects
                                                    : engine::project::DocumentCollections::Designs);
}

// Documents of the two main collections use their bare key. Elsewhere the collection name and
// separator are put in front, so key 7 in another collection does not clash with key 7 among the
// designs.
std::string DocumentEntry::RowId() const {
  const std::string collection = StoreCollection();
  const bool main = collection == engine::project::DocumentCollections::Designs ||
                    collection == engine::project::DocumentCollections::Projects;
  return main ? Key : collection + std::string(engine::project::DocumentCollections::NameSeparator) + Key;
}

// No time is returned while no clock is set, and callers must cope with that.
std::optional<std::int64_t> DocumentClock::Now() {
  const auto clock = ClockSlot().Load();
  return clock && *clock ? std::optional<std::int64_t>((*clock)()) : std::nullopt;
}

// An empty function clears the slot, after which Now answers nothing.
void DocumentClock::Set(Clock clock) {
  ClockSlot().Store(clock ? std::make_shared<const Clock>(std::move(clock)) : nullptr);
}

std::optional<DocumentEntry> DocumentSelection::Last() {
  const auto entry = SelectionSlot().Load();
  return entry ? std::optional<DocumentEntry>(*entry) : std::nullopt;
}

void DocumentSelection::SetLast(std::optional<DocumentEntry> entry) {
  SelectionSlot().Store(entry ? std::make_shared<const DocumentEntry>(std::move(*entry)) : nullptr);
}

// --- Rows ---

void DocumentList::ShowEntries(std::vector<DocumentEntry> entries) {
  // The vector is replaced first and the rows are built from it, so both have the same order.
  // InsertListedAfter relies on this when it computes a peer index from the vector.
  entries_ = std::move(entries);
  framework::ListRows::Rows rows;
  rows.reserve(entries_.size());
  for (const auto& entry : entries_) rows.push_back({framework::ListValue(entry.RowId()), framework::ListValue(entry)});
  framework::ListRows::Sections sections;
  // One section is handed over even when there are no entries, since the template strip is drawn
  // as a section header.
  sections.emplace_back(framework::ListValue(std::string()), std::move(rows));
  // Handed over now rather than posted: the list is filled on the main thread only, and the
  // application's first frame must show the documents.
  Forward([sections = std::move(sections)](framework::IListPeer& peer) {
    peer.SetItems(sections);
    peer.ReloadItems();
  });
}

void DocumentList::RemoveListed(const DocumentEntry& entry) {
  // An entry that is not listed leaves both the vector and the peer untouched.
  const auto found = std::find(entries_.begin(), entries_.end(), entry);
  if (found == entries_.end()) return;
  entries_.erase(found);
  Forward([key = entry.RowId()](framework::IListPeer& peer) { peer.RemoveItem(framework::ListValue(key)); });
}

void DocumentList::InsertListedAfter(const DocumentEntry& original, const DocumentEntry& copy) {
  auto at = std::find(entries_.begin(), entries_.end(), original);
  // With A, B, C listed, a copy of A goes to index 1 and gives A, copy, B, C. If the original is
  // no longer listed, the copy goes to the end, here index 3.
  at = at == entries_.end() ? entries_.end() : at + 1;
  // Taken before the insertion, which invalidates the iterator.
  const auto index = static_cast<std::int32_t>(at - entries_.begin());
  entries_.insert(at, copy);
  Forward([index, copy](framework::IListPeer& peer) {
    peer.InsertItem(index, framework::ListValue(copy.RowId()), framework::ListValue(copy));
  });
}

// --- Factories and binding ---

std::shared_ptr<TemplateStripRow> DocumentList::CreateTemplateRow() {
  auto row = std::make_shared<TemplateStripRow>();
  row->SetRoute(route_);
  // The row may outlive the list on screen, so its callbacks hold the list weakly and do nothing
  // once it is gone.
  std::weak_ptr<Element> weak = weak_from_this();
  row->SetTemplateChosen([weak](std::shared_ptr<engine::records::DesignInput> design) {
    if (const auto self = std::static_pointer_cast<DocumentList>(weak.lock())) self->CreateDesign(std::move(design));
  });
  row->SetBlankChosen([weak](std::shared_ptr<engine::records::ProjectDocument> project) {
    if (const auto self = std::static_pointer_cast<DocumentList>(weak.lock())) self->CreateProject(std::move(project));
  });
  return row;
}

std::shared_ptr<framework::HostedCell> DocumentList::CreateTile() {
  auto tile = std::make_shared<DocumentTile>();
  tile->SetRoute(route_);
  std::weak_ptr<Element> weak = weak_from_this();
  // The tile reports the kind, key and collection it shows at the time of the tap, so a reused
  // tile acts on its present document and not on the one it was created for.
  tile->SetActionCallback([weak](const std::shared_ptr<framework::INativeView>& anchor, const std::string& kind,
                                 const std::string& key, const std::string& collection) {
    if (const auto self = std::static_pointer_cast<DocumentList>(weak.lock())) {
      self->ShowEntryActions(anchor, DocumentEntry{kind, key, collection});
    }
  });
  auto cell = std::make_shared<framework::HostedCell>();
  cell->SetContent(tile);
  return cell;
}

// Returns whether the row is to appear selected. A cell that does not host a document tile is left
// alone and counts as not selected.
bool DocumentList::BindTile(const std::shared_ptr<framework::PeerControlA>& cell, const DocumentEntry& entry) {
  const auto hosted = std::dynamic_pointer_cast<framework::HostedCell>(cell);
  const auto tile = hosted ? hosted->ContentAs<DocumentTile>() : nullptr;
  if (!tile) return false;
  (void)services::SafeInvoke::TryRun(
      services::ErrorSink::Default(), [&] { (void)tile->Show(entry.Kind, entry.Key, entry.StoreCollection()); }, kBindSource);
  const auto last = DocumentSelection::Last();
  const auto theme = symbols::AppTheme::Current();
  // The remembered entry is marked only on a wide layout; on a narrow one no row appears selected,
  // although the selection is still kept.
  const bool selected = last && *last == entry && theme && theme->IsWideLayout();
  tile->SetSelected(selected);
  tile->Refresh();
  return selected;
}

// --- Entry actions ---

void DocumentList::ShowEntryActions(const std::shared_ptr<framework::INativeView>& anchor, const DocumentEntry& entry) {
  const auto host = framework::DispatcherAccess::Required();
  const auto& registry = util::TextRegistry::Default();
  // The order matters: the callback below maps index 0 to the first action and any other index to
  // the second.
  const std::vector<std::string> titles = {util::GetLocalizedText(registry, results::CommonText::Duplicate),
                                           util::GetLocalizedText(registry, results::CommonText::Remove)};
  // The choice comes after this method has returned, so the callback holds its own copy of the
  // entry and only a weak reference to the list.
  std::weak_ptr<Element> weak = weak_from_this();
  host->ShowChoices(std::nullopt, std::nullopt, titles, framework::ChoiceCancel::Offer, anchor,
                    [weak, entry](std::size_t index) {
                      const auto self = std::static_pointer_cast<DocumentList>(weak.lock());
                      if (!self) return;
                      (void)self->RunEntryActionAsync(index == 0 ? kFirstEntryActionId : kSecondEntryActionId, entry);
                    });
}

// Duplicating runs at once and returns a finished task, while removing waits for the user's
// confirmation. An unknown id does nothing.
platform::AsyncTask<void> DocumentList::RunEntryActionAsync(std::string_view id, const DocumentEntry& entry) {
  if (id == kFirstEntryActionId) {
    try {
      if (duplicate_) {
        // A duplicate callback that returns no copy adds no row. One that throws is reported
        // through Fail, and the returned task still completes normally.
        if (const auto copy = duplicate_(entry)) InsertListedAfter(entry, *copy);
      }
    } catch (...) {
      Fail(std::current_exception());
    }
    return platform::AsyncTask<void>::FromResult();
  }
  if (id != kSecondEntryActionId) return platform::AsyncTask<void>::FromResult();
  std::weak_ptr<Element> weak = weak_from_this();
  // The entry is captured by value, because the caller's reference may be gone by the time the
  // question is answered.
  return prompt_.AskAsync().Then([weak, entry](const platform::AsyncTask<std::int32_t>& asked) {
    const auto self = std::static_pointer_cast<DocumentList>(weak.lock());
    // The failure is tested before the result is read. A failed question counts as not confirmed
    // and removes nothing.
    if (!self || asked.Failure() || asked.Result() != ios::HostDialog::kConfirmChoice) return;
    try {
      // The store first: an entry leaves the list only once its document is gone.
      if (!self->remove_) return;
      self->remove_(entry);
      self->RemoveListed(entry);
    } catch (...) {
      self->Fail(std::current_exception());
    }
  });
}

// The error sink gets the failure first, whether or not a handler is set; the handler then gets
// only the message meant for the user.
void DocumentList::Fail(std::exception_ptr failure) const {
  services::SafeInvoke::Report(services::ErrorSink::Default(), "a document list action", {}, failure);
  if (failed_) failed_(ios::HostDialog::UserMessage(failure));
}

// --- New documents ---

void DocumentList::CreateDesign(std::shared_ptr<engine::records::DesignInput> design) {
  if (!design) return;
  try {
    // An identifier the design already carries is kept; only a missing one is generated.
    if (!design->Id) design->Id = util::GuidText::NewShortId();
    // Without a clock the design is stored without a fresh stamp.
    if (const auto now = DocumentClock::Now()) engine::project::DocumentStamping::Refresh(*design, now);
    const auto stored = engine::project::DesignDocuments::SaveNew(std::move(design), route_);
    // Cleared only after the save has succeeded, so a failed save keeps the earlier selection, and
    // before the callback, which may set a new one.
    DocumentSelection::SetLast(std::nullopt);
    // The entry names no collection, so StoreCollection resolves it to Designs, and RowId is the
    // bare key.
    if (stored && stored->Id && created_) created_(DocumentEntry{std::string(DocumentKinds::Design), *stored->Id});
  } catch (...) {
    Fail(std::current_exception());
  }
}

void DocumentList::CreateProject(std::shared_ptr<engine::records::ProjectDocument> project) {
  if (!project) return;
  try {
    if (!project->Id) project->Id = util::GuidText::NewShortId();
    // Unlike for a design, the stamping also runs without a clock and is then given an empty time.
    engine::project::DocumentStamping::Refresh(*project, DocumentClock::Now());
    // std::any matches types exactly, so the project is wrapped as a shared pointer to const; a
    // reader has to ask for that same type.
    const auto stored = engine::project::DocumentStore::Put(
        engine::project::DocumentCollections::Projects,
        std::any(std::shared_ptr<const engine::records::ProjectDocument>(std::move(project))), route_, false);
    DocumentSelection::SetLast(std::nullopt);
    if (stored && stored->Id && created_) created_(DocumentEntry{std::string(DocumentKinds::Project), *stored->Id});
  } catch (...) {
    Fail(std::current_exception());
  }
}

// --- Element ---

void DocumentList::ConfigureLayout() {
  RunOnPeer([this] {
    const auto list = std::dynamic_pointer_cast<ios::NativeIosListView>(NativePeer());
    // A peer of another class keeps its own heights.
    if (!list) return;
    list->SetRowHeight(DocumentTile::kHeight);
    // The section header is the template strip, so its height has to be the strip's row height.
    list->SetSectionHeaderHeights(TemplateStripRow::RowHeight);
    list->SetSectionFooterHeights(0.0);
  });
}

void DocumentList::BuildContent() {
  ListElement::BuildContent();
  // The removal question is prepared with the content, before OnAttached attaches it.
  prompt_.Prepare();
}

void DocumentList::OnAttached() {
  ListElement::OnAttached();
  std::weak_ptr<Element> weak = weak_from_this();
  SetSectionHeader([weak](const std::string&) -> std::shared_ptr<Element> {
    const auto self = std::static_pointer_cast<DocumentList>(weak.lock());
    // If the list is already gone, a plain empty view stands in for the strip, while the cell
    // factory below returns null.
    return self ? std::static_pointer_cast<Element>(self->CreateTemplateRow()) : std::make_shared<framework::PlainView>();
  });
  SetCreateCellElement([weak](ListElement&, const DocumentEntry&) -> std::shared_ptr<framework::PeerControlA> {
    const auto self = std::static_pointer_cast<DocumentList>(weak.lock());
    return self ? self->CreateTile() : nullptr;
  });
  // BindTile needs no list instance, so this callback captures nothing.
  SetBindCell([](const std::shared_ptr<framework::PeerControlA>& cell, const DocumentEntry& entry, std::int32_t) {
    return BindTile(cell, entry);
  });
  prompt_.Attach();
  ConfigureLayout();
}

// The cell callbacks are dropped and the prompt detached before the base class detaches;
// OnAttached sets them all again.
void DocumentList::OnDetached() {
  SetCreateCellElement(nullptr);
  SetBindCell(nullptr);
  prompt_.Detach();
  ListElement::OnDetached();
}

}  // namespace ui::screens
