#include "ui/screens/documents/DocumentsScreen.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <utility>

#include "engine/project/documents/DesignDocuments.h"
#include "engine/project/documents/DesignTemplates.h"
#include "engine/project/documents/DocumentAccess.h"
#include "engine/project/documents/DocumentServices.h"
#include "engine/project/documents/ProjectDocuments.h"
#include "engine/records/DocumentKinds.h"
#include "services/core/ErrorSink.h"
#include "services/core/SafeInvoke.h"
#include "services/core/Scheduler.h"
#include "services/guard/Exceptions.h"
#include "services/guard/SharedSlot.h"
#include "ui/framework/elements/IPlatformHost.h"
#include "ui/framework/theme/Theme.h"
#include "ui/ios/host/HostDialog.h"
#include "ui/ios/host/IosPlatform.h"
#include "ui/ios/host/IosPlatformHost.h"
#include "ui/screens/base/TitledScreen.h"
#include "ui/screens/designpages/DesignDetail.h"
#include "ui/screens/documents/DocumentTile.h"
#include "ui/screens/documents/ProjectDetail.h"
#include "ui/sketch/pages/SketchPreviewControl.h"
#include "ui/symbols/theme/AppTheme.h"
#include "util/base/GuidText.h"

namespace ui::screens {

namespace {

using engine::project::DocumentCollections;
using engine::records::DocumentKinds;

services::SharedSlot<IDocumentPages>& DocumentPagesSlot() {
  static services::SharedSlot<IDocumentPages> slot;
  return slot;
}

bool IsDesign(const DocumentEntry& entry) { return entry.Kind == DocumentKinds::Design; }
bool IsProject(const DocumentEntry& entry) { return entry.Kind == DocumentKinds::Project; }

bool WideLayoutNow() {
  const auto theme = symbols::AppTheme::Current();
  return theme && theme->IsWideLayout();
}

// A received document's id, refused unless it is a short id of the store's own alphabet.
const std::string& CheckedImportKey(const std::optional<std::string>& id) {
  if (!id || !util::GuidText::TryFromShortId(*id)) {
    throw services::InvalidOperationError(std::string(DocumentsScreen::kRefusedKey));
  }
  return *id;
}

}  // namespace

std::shared_ptr<IDocumentPages> DocumentPages::Current() { return DocumentPagesSlot().Load(); }

std::shared_ptr<navigation::SketchEditorPage> IDocumentPages::MakeProjectPage(const services::DocumentKey&,
                                                                              const DocumentRequest&) {
  return nullptr;
}

void DocumentPages::SetCurrent(std::shared_ptr<IDocumentPages> pages) { DocumentPagesSlot().Store(std::move(pages)); }

DocumentsScreen::~DocumentsScreen() = default;

// --- Entries ---

std::vector<DocumentEntry> DocumentsScreen::BuildEntries() const {
  struct Sorted {
    std::int64_t modified;
    DocumentEntry entry;
  };
  std::vector<Sorted> sorted;
  const auto store = engine::project::DesignStore::Service();
  const auto add = [&](std::string_view collection, std::string_view kind) {
    for (const auto& item : store->Query(route_, collection)) {
      // A name that is not one of the store's ids never becomes part of a store key.
      if (!DocumentTile::IsAcceptedKey(item.Name)) continue;
      sorted.push_back({item.ModifiedMs, DocumentEntry{std::string(kind), item.Name, std::string(collection)}});
    }
  };
  // Received documents are kept apart from the user's own, but are listed and opened alike.
  add(DocumentCollections::Designs, DocumentKinds::Design);
  add(engine::project::ProjectDocuments::ImportedDesigns, DocumentKinds::Design);
  add(DocumentCollections::Projects, DocumentKinds::Project);
  add(engine::project::ProjectDocuments::ImportedProjects, DocumentKinds::Project);
  // Newest first; equal times keep designs before projects and then go by key and collection,
  // so that the order never depends on the store's listing order.
  std::stable_sort(sorted.begin(), sorted.end(), [](const Sorted& a, const Sorted& b) {
    if (a.modified != b.modified) return a.modified > b.modified;
    if (a.entry.Kind != b.entry.Kind) return IsDesign(a.entry);
    if (a.entry.Key != b.entry.Key) return a.entry.Key < b.entry.Key;
    return a.entry.Collection < b.entry.Collection;
  });
  std::vector<DocumentEntry> entries;
  entries.reserve(sorted.size());
  for (auto& item : sorted) entries.push_back(std::move(item.entry));
  return entries;
}

std::optional<DocumentEntry> DocumentsScreen::Reload(const std::optional<DocumentEntry>& preferred) {
  std::vector<DocumentEntry> entries = BuildEntries();
  if (entries.empty()) {
    auto design = engine::project::DesignTemplates::PickRandom(true, seed_);
    if (!design->Id) design->Id = util::GuidText::NewShortId();
    if (const auto now = DocumentClock::Now()) engine::project::DocumentStamping::Refresh(*design, now);
    const auto stored = engine::project::DesignDocuments::SaveNew(std::move(design), route_);
    entries.push_back(DocumentEntry{std::string(DocumentKinds::Design), *stored->Id,
                                    std::string(DocumentCollections::Designs)});
  }
  if (list_) list_->ShowEntries(entries);
  if (preferred) {
    const auto found = std::find(entries.begin(), entries.end(), *preferred);
    if (found != entries.end()) return *found;
  }
  return entries.front();
}

void DocumentsScreen::ReloadKeepingChoice() {
  (void)Reload(presented_ ? presented_ : DocumentSelection::Last());
  // The project beside the list may have been changed on a page over this one: it is read again.
  if (project_ && project_->Entry() && !project_->Reopen()) PresentNextAfterRemoval();
}

void DocumentsScreen::RestoreSelection() {
  const auto last = DocumentSelection::Last();
  const auto shown = Reload(last);
  if (shown) ShowDocumentSafely(*shown);
}

// --- Showing and opening ---

void DocumentsScreen::OnEntrySelected(const DocumentEntry& entry) {
  if (!narrow_ && WideLayoutNow()) {
    ShowDocumentSafely(entry);
    // A project the pages give no part for opens as its own page, the sketch editor.
    if (ShowsBeside(entry)) return;
  }
  DocumentSelection::SetLast(entry);
  OpenDocument(entry);
}

bool DocumentsScreen::ShowsBeside(const DocumentEntry& entry) const {
  if (narrow_ || !WideLayoutNow()) return false;
  return !IsProject(entry) || (project_ && project_->Entry() && *project_->Entry() == entry);
}

void DocumentsScreen::ShowDocumentSafely(const DocumentEntry& entry) {
  (void)services::SafeInvoke::TryRun(services::ErrorSink::Default(), [&] { ShowDocument(entry); }, kShowSource);
}

void DocumentsScreen::ShowDocument(const DocumentEntry& entry) {
  if (!IsDesign(entry) && !IsProject(entry)) return;
  if (!DocumentTile::IsAcceptedKey(entry.Key)) return;
  DocumentSelection::SetLast(entry);
  if (IsDesign(entry)) {
    const std::string collection = entry.StoreCollection();
    const auto design = engine::project::DesignStore::Load(route_, collection, entry.Key, std::nullopt);
    if (!design) return;
    if (part_ && pages_ && !pages_->PresentDesign(*part_, route_, entry.Key, collection)) return;
    presented_ = entry;
    if (design_) design_->SetHidden(narrow_);
    if (project_) {
      project_->Close();
      project_->SetHidden(true);
    }
    if (detailHeader_) detailHeader_->SetDocumentSummary(PageAddress{entry.Kind, entry.Key, std::nullopt, design->Text3});
    return;
  }
  // Beside the list a project shows in the project part's sketch editor; on a narrow layout, or
  // when the pages give no part, it is shown only as its own page.
  presented_ = entry;
  if (design_) design_->SetHidden(true);
  if (project_) {
    if (narrow_ || !WideLayoutNow() || !project_->OpenEntry(entry)) project_->Close();
    project_->SetHidden(narrow_ || !project_->Entry());
  }
  if (detailHeader_) detailHeader_->SetDocumentSummary(PageAddress{entry.Kind, entry.Key, std::nullopt, std::nullopt});
}

void DocumentsScreen::OpenDocument(const DocumentEntry& entry) {
  if (!pages_ || !DocumentTile::IsAcceptedKey(entry.Key)) return;
  if (!IsDesign(entry) && !IsProject(entry)) return;
  const std::string collection = entry.StoreCollection();
  // A tap must not end in an unobserved failure: a design that cannot be opened has told the user
  // through its page's notice already; any other failure is told here.
  (void)services::SafeInvoke::TryRun(
      services::ErrorSink::Default(), [&] { pages_->Open(route_, DocumentRequest{entry.Kind, entry.Key, collection}); },
      kShowSource, {}, [&](const std::exception_ptr& failure) {
        if (IsProject(entry)) ShowMessage(ios::HostDialog::UserMessage(failure));
      });
}

void DocumentsScreen::ReopenSelection() {
  if (const auto last = DocumentSelection::Last()) OpenDocument(*last);
}

// --- Entry actions ---

void DocumentsScreen::RemoveEntry(const DocumentEntry& entry) {
  if (!DocumentTile::IsAcceptedKey(entry.Key)) {
    throw services::InvalidOperationError(std::string(kRefusedKey));
  }
  bool removed = false;
  const std::string collection = entry.StoreCollection();
  if (IsDesign(entry)) {
    removed = engine::project::DesignDocuments::Remove(collection, entry.Key, route_);
  } else if (IsProject(entry)) {
    removed = engine::project::DocumentStore::Remove(collection, entry.Key, route_);
  }
  if (!removed) throw services::InvalidOperationError("the document could not be removed from the store");
  if (const auto last = DocumentSelection::Last(); last && *last == entry) DocumentSelection::SetLast(std::nullopt);
  // The removed document must not stay bound beside the list: a later edit would store it again.
  if (presented_ && *presented_ == entry) PresentNextAfterRemoval();
}

void DocumentsScreen::PresentNextAfterRemoval() {
  presented_.reset();
  // Out of the tree first: the removed project's sketch stores nothing more.
  if (project_) {
    project_->Close();
    project_->SetHidden(true);
  }
  const auto entries = BuildEntries();
  if (!entries.empty()) {
    ShowDocumentSafely(entries.front());
    if (presented_) return;
  }
  if (part_ && pages_) (void)pages_->PresentDesign(*part_, route_, std::nullopt, DocumentCollections::Designs);
  if (detailHeader_) detailHeader_->SetDocumentSummary({});
}

std::optional<DocumentEntry> DocumentsScreen::DuplicateEntry(const DocumentEntry& entry) {
  if (!DocumentTile::IsAcceptedKey(entry.Key)) return std::nullopt;
  // The copy stays in the original's collection, listed next to it.
  const std::string collection = entry.StoreCollection();
  if (IsDesign(entry)) {
    const auto copy = engine::project::DesignDocuments::Duplicate(route_, collection, entry.Key, collection,
                                                                  std::nullopt, std::nullopt);
    if (copy.first && copy.first->Id) return DocumentEntry{entry.Kind, *copy.first->Id, collection};
  } else if (IsProject(entry)) {
    const auto copy = engine::project::DocumentServices::DuplicateProject(collection, entry.Key, route_);
    if (copy && copy->Id) return DocumentEntry{entry.Kind, *copy->Id, collection};
  }
  return std::nullopt;
}

void DocumentsScreen::OnCreated(const DocumentEntry& entry) {
  (void)Reload(entry);
  if (!narrow_ && WideLayoutNow()) {
    ShowDocumentSafely(entry);
    if (ShowsBeside(entry)) return;
  }
  OpenDocument(entry);
}

// --- Import and messages ---

platform::AsyncTask<void> DocumentsScreen::ImportAsync() {
  const auto platform = ios::IosPlatform::Current();
  const auto host = platform ? platform->Host() : nullptr;
  if (!host) throw services::NullReferenceError("importing a document needs the platform's host");
  std::weak_ptr<Element> weak = weak_from_this();
  return sketch::SketchPreviewControl::PickAndMergeDocumentAsync(*host, route_)
      .Then([weak](const platform::AsyncTask<sketch::MergeResult>& picked) {
        const sketch::MergeResult result = picked.Result();
        const auto self = std::static_pointer_cast<DocumentsScreen>(weak.lock());
        if (!self || !result.Import) return;  // nothing picked
        const auto& package = result.Import->Package;
        if (!result.Import->Imported || !package) {
          throw services::InvalidOperationError(std::string(kNothingImported));
        }
        // In the order the import stores them: a package with a design stores only its design.
        if (package->Design) {
          self->OnImported(DocumentEntry{std::string(DocumentKinds::Design), CheckedImportKey(package->Design->Id),
                                         std::string(engine::project::ProjectDocuments::ImportedDesigns)});
        } else if (package->Project) {
          self->OnImported(DocumentEntry{std::string(DocumentKinds::Project), CheckedImportKey(package->Project->Id),
                                         std::string(engine::project::ProjectDocuments::ImportedProjects)});
        } else {
          throw services::InvalidOperationError(std::string(kNothingImported));
        }
      });
}

void DocumentsScreen::OnImported(const DocumentEntry& entry) {
  // Chosen before the list is shown again, so that its tile, not the one chosen before, is marked.
  DocumentSelection::SetLast(entry);
  (void)Reload(entry);
  if (!narrow_ && WideLayoutNow()) {
    ShowDocumentSafely(entry);
    if (ShowsBeside(entry)) return;
  }
  std::weak_ptr<Element> weak = weak_from_this();
  (void)services::Scheduler::RunAfterDelay(kAfterPickMs, [weak, entry] {
    framework::DispatcherAccess::Required()->RunOnMainThread([weak, entry] {
      if (const auto self = std::static_pointer_cast<DocumentsScreen>(weak.lock())) self->OpenDocument(entry);
    });
  });
}

platform::AsyncTask<void> DocumentsScreen::RunGuardedAsync() {
  std::weak_ptr<Element> weak = weak_from_this();
  return services::SafeInvoke::TryRunAsync(
             services::ErrorSink::Default(),
             [weak]() -> platform::AsyncTask<void> {
               const auto self = std::static_pointer_cast<DocumentsScreen>(weak.lock());
               return self ? self->ImportAsync() : platform::AsyncTask<void>::FromResult();
             },
             kImportSource,
             [weak](const std::exception_ptr& failure) {
               // The failure comes while the picker is still going away; shown at once, the
               // message would go with it, unseen.
               const std::string message = ios::HostDialog::UserMessage(failure);
               (void)services::Scheduler::RunAfterDelay(kAfterPickMs, [weak, message] {
                 framework::DispatcherAccess::Required()->RunOnMainThread([weak, message] {
                   if (const auto self = std::static_pointer_cast<DocumentsScreen>(weak.lock())) {
                     self->ShowMessage(message);
                   }
                 });
               });
             })
      .Then([](const platform::AsyncTask<bool>&) {});
}

void DocumentsScreen::ShowMessage(const std::string& text) {
  if (hostLink_.Dialog()) hostLink_.Forward(std::string(kMessageTitle), text);
}

// --- Element ---

void DocumentsScreen::BuildContent() {
  pages_ = DocumentPages::Current();
  list_ = std::make_shared<DocumentList>();
  list_->SetRoute(route_);
  if (pages_) part_ = pages_->MakeDesignPart(route_);
  // The part's detail is shown only over a controller; the part is still told what to present.
  if (part_ && part_->Controller) {
    design_ = std::make_shared<DesignDetail>();
    design_->SetController(part_->Controller.get());
    design_->SetSymbolEditor(part_->Editor);
    design_->SetHidden(true);
  }
  if (pages_) {
    project_ = std::make_shared<ProjectDetail>();
    project_->SetRoute(route_);
    project_->SetPages(pages_);
    project_->SetHidden(true);
  }
  listHeader_ = std::make_shared<DocumentListHeader>();
  listHeader_->SetRoute(route_);
  detailHeader_ = std::make_shared<DocumentDetailHeader>();
  detailHeader_->SetRoute(route_);
  if (part_ && part_->Controller) {
    listHeader_->SetController(part_->Controller);
    detailHeader_->SetController(part_->Controller);
  }
  hostLink_.Attach(std::string(kMessageTitle));
  // In drawing order: the headers last, so that the detail's header shows (and takes taps) over
  // the design part that fills the detail column beneath it.
  ElementList children{list_};
  if (design_) children.push_back(design_);
  if (project_) children.push_back(project_);
  children.push_back(listHeader_);
  children.push_back(detailHeader_);
  AddChildrenInOrder(std::move(children));
}

void DocumentsScreen::OnAttached() {
  TypedElement::OnAttached();
  std::weak_ptr<Element> weak = weak_from_this();
  const auto self = [weak] { return std::static_pointer_cast<DocumentsScreen>(weak.lock()); };
  list_->SetEntryActionCallback([self](const DocumentEntry& entry) {
    if (const auto screen = self()) screen->RemoveEntry(entry);
  });
  list_->SetSecondEntryCallback([self](const DocumentEntry& entry) -> std::optional<DocumentEntry> {
    const auto screen = self();
    return screen ? screen->DuplicateEntry(entry) : std::nullopt;
  });
  list_->SetCreated([self](const DocumentEntry& entry) {
    if (const auto screen = self()) screen->OnCreated(entry);
  });
  list_->SetFailed([self](const std::string& message) {
    if (const auto screen = self()) screen->ShowMessage(message);
  });
  list_->SetItemSelected([self](const std::shared_ptr<framework::PeerControlA>&, const DocumentEntry& entry) {
    if (const auto screen = self()) screen->OnEntrySelected(entry);
  });
  detailHeader_->TitleButton()->SetTapAction([self](framework::Element&) {
    if (const auto screen = self()) screen->ReopenSelection();
  });
  listHeader_->LeadingButton()->SetAsyncTapAction([self](framework::Element&) -> platform::AsyncTask<void> {
    const auto screen = self();
    return screen ? screen->RunGuardedAsync() : platform::AsyncTask<void>::FromResult();
  });
  hostLink_.Activate();
  ApplyBackground();
  // The attach can be told more than once; the selection comes back once per attach.
  if (!restored_) {
    restored_ = true;
    // A parent is told of its attach before its children: the design part takes its controller's
    // channels now, so that the design presented below fills its panels and shows its result.
    if (design_ && design_->Screen()) design_->OnAttached();
    RestoreSelection();
  }
}

void DocumentsScreen::OnDetached() {
  if (list_) {
    list_->SetEntryActionCallback(nullptr);
    list_->SetCreated(nullptr);
    list_->SetFailed(nullptr);
    list_->SetItemSelected(nullptr);
  }
  if (listHeader_ && listHeader_->LeadingButton()) listHeader_->LeadingButton()->SetAsyncTapAction(nullptr);
  hostLink_.Detach();
  restored_ = false;
  TypedElement::OnDetached();
}

void DocumentsScreen::OnTreeChanged() {
  TypedElement::OnTreeChanged();
  ApplyBackground();
  // The tiles and cards take their colours when they are bound: a change of style binds the
  // listed entries again.
  const auto theme = symbols::AppTheme::Current();
  const bool dark = theme && theme->Environment() && theme->Environment()->IsDarkStyle();
  if (restored_ && list_ && shownDark_ && *shownDark_ != dark) list_->ShowEntries(list_->Entries());
  shownDark_ = dark;
}

void DocumentsScreen::ApplyBackground() {
  const auto theme = symbols::AppTheme::Current();
  if (!theme) return;
  SetBackgroundColor(theme->IsWideLayout() ? theme->SecondaryBackground() : DocumentHeaderBase::DefaultStyle().Background);
}

void DocumentsScreen::LayoutChildren() {
  const geometry::Box2D bounds = Bounds();
  const framework::SafeInsets insets = TitledScreen::HostInsets();
  const double left = insets.Left;
  const double width = std::max(0.0, bounds.Width() - insets.Left - insets.Right);
  const geometry::Box2D content = geometry::Box2D::Init(left, 0.0, width, bounds.Height());
  if (WideLayoutNow()) {
    LayoutWide(content);
  } else {
    LayoutNarrow(content);
  }
  ApplyBackground();
}

void DocumentsScreen::LayoutNarrow(const geometry::Box2D& content) {
  const double headerHeight = listHeader_->Measure().Y();
  listHeader_->SetFrame(geometry::Box2D::Init(content.Left(), 0.0, content.Width(), headerHeight));
  listHeader_->SetHidden(false);
  list_->SetFrame(geometry::Box2D::Init(content.Left(), headerHeight, content.Width(),
                                        std::max(0.0, content.Height() - headerHeight)));
  detailHeader_->SetHidden(true);
  if (design_) design_->SetHidden(true);
  if (project_) project_->SetHidden(true);
  narrow_ = true;
}

void DocumentsScreen::LayoutWide(const geometry::Box2D& content) {
  const double panel = symbols::AppTheme::Current()->PanelWidth();
  const double x0 = content.Left();
  const double detailLeft = x0 + panel + kColumnGap;
  const double detailWidth = std::max(0.0, content.Width() - panel - kColumnGap);
  const double listHeight = listHeader_->Measure().Y();
  const double detailHeight = detailHeader_->Measure().Y();
  listHeader_->SetFrame(geometry::Box2D::Init(x0, 0.0, panel - kColumnGap, listHeight));
  listHeader_->SetHidden(false);
  detailHeader_->SetFrame(geometry::Box2D::Init(detailLeft, 0.0, detailWidth, detailHeight));
  detailHeader_->SetHidden(false);
  list_->SetFrame(geometry::Box2D::Init(x0, listHeight, panel - kColumnGap,
                                        std::max(0.0, content.Height() - listHeight)));
  if (design_) {
    // The detail runs under its header; its margins keep the content clear of it.
    design_->SetFrame(geometry::Box2D::Init(detailLeft, content.Top(), detailWidth, content.Height()));
    design_->SetPadding(framework::Margins(detailHeight, TitledScreen::HostInsets().Bottom, kDesignMargin, kDesignMargin));
    design_->SetHidden(!(presented_ && IsDesign(*presented_)));
  }
  if (project_) {
    project_->SetFrame(geometry::Box2D::Init(detailLeft, content.Top(), detailWidth, content.Height()));
    project_->SetPadding(framework::Margins(detailHeight, TitledScreen::HostInsets().Bottom, ProjectDetail::kProjectMargin,
                                            ProjectDetail::kProjectMargin));
    project_->SetHidden(!(presented_ && IsProject(*presented_) && project_->Entry()));
  }
  narrow_ = false;
}

// --- Page ---

DocumentsPage::DocumentsPage(services::DocumentKey route, std::optional<std::uint32_t> firstRunSeed)
    : screen_(std::make_shared<DocumentsScreen>()) {
  screen_->SetRoute(std::move(route));
  screen_->SetFirstRunSeed(firstRunSeed);
  SetContent(screen_);
}

void DocumentsPage::WillAppearStep1() {
  PageBase::WillAppearStep1();
  if (!coveredSinceShown_) return;
  coveredSinceShown_ = false;
  (void)services::SafeInvoke::TryRun(services::ErrorSink::Default(), [this] { screen_->ReloadKeepingChoice(); },
                                     DocumentsScreen::kShowSource);
}

void DocumentsPage::DidDisappear() {
  coveredSinceShown_ = true;
  PageBase::DidDisappear();
}

}  // namespace ui::screens
