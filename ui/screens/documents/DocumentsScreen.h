// The documents page, the application's first screen: the stored designs and projects as a list
// of tiles, headed by the template strip, beside (wide layout) or before (narrow layout) the
// chosen document's detail.
//
// Wide: the list header and the list run down a left column of 300 points, the detail header and
// the design part stand beside it. Narrow: the list header and the list fill the screen, and
// choosing an entry opens the document as a page of its own.
//
// The pages a document opens as (the calculation page of a stored design, the sketch editor of a
// project) and the design part's page controller are the application's: they reach the screen
// through IDocumentPages, which the application installs at start-up (DocumentPages::SetCurrent).
// Without one installed the list works alone: nothing opens and no design part is shown.
//
// An empty store gets one design from a randomly drawn template (never the empty default one)
// before the list shows; a fixed seed makes the draw repeatable. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/AsyncTask.h"
#include "services/store/DocumentKey.h"
#include "ui/calculation/pages/PageHostLinks.h"
#include "ui/framework/elements/Element.h"
#include "ui/framework/elements/PeerInterfaces.h"
#include "ui/framework/pages/PageBase.h"
#include "ui/screens/documents/DocumentHeaders.h"
#include "ui/screens/documents/DocumentList.h"

namespace ui::navigation {
class PageController;
class SketchEditorPage;
}  // namespace ui::navigation
namespace ui::symbols {
class SymbolSceneEditor;
}

namespace ui::screens {

class DesignDetail;
class ProjectDetail;
class StoredDesignDocuments;

// A document to open as a page of its own: its kind, its key and the store collection it is in.
struct DocumentRequest {
  std::string Kind;
  std::string Key;
  std::string Collection;
  friend bool operator==(const DocumentRequest&, const DocumentRequest&) = default;
};

// The page controller of the design part beside the list, with its symbol editor and the
// document code the controller stores its design through (none when the pages keep no such code).
struct DesignPart {
  std::shared_ptr<navigation::PageController> Controller;
  std::shared_ptr<symbols::SymbolSceneEditor> Editor;
  std::shared_ptr<StoredDesignDocuments> Documents;
};

// What the documents screen needs of the application's pages.
class IDocumentPages {
 public:
  virtual ~IDocumentPages() = default;
  // Opens the document as a page of its own over the route.
  virtual void Open(const services::DocumentKey& route, const DocumentRequest& request) = 0;
  // A controller for the design part, made once per screen; none shows no design part.
  [[nodiscard]] virtual std::optional<DesignPart> MakeDesignPart(const services::DocumentKey& route) = 0;
  // Binds the stored design of the key in the collection (a new default design for none) to the
  // part's controller, in place of the one bound, and has the part's edits stored back into that
  // collection; false when no such design is stored.
  virtual bool PresentDesign(const DesignPart& part, const services::DocumentKey& route,
                             const std::optional<std::string>& key, std::string_view collection) = 0;
  // The sketch editor page of a stored project, whose screen the project part shows beside the
  // list; none (the default) shows no project part, and a project opens only as a page of its own.
  [[nodiscard]] virtual std::shared_ptr<navigation::SketchEditorPage> MakeProjectPage(
      const services::DocumentKey& route, const DocumentRequest& request);
};

class DocumentPages {
 public:
  [[nodiscard]] static std::shared_ptr<IDocumentPages> Current();
  // Any thread; null removes the pages.
  static void SetCurrent(std::shared_ptr<IDocumentPages> pages);
};

class DocumentsScreen : public framework::TypedElement<framework::IPlainViewPeer> {
 public:
  // The texts of the messages the screen shows.
  static constexpr std::string_view kMessageTitle = "Documents";
  static constexpr std::string_view kRefusedKey = "The document names an entry that is not a valid identifier.";
  static constexpr std::string_view kNothingImported = "The file holds no design or project that can be opened.";
  static constexpr std::string_view kShowSource = "showing a document";
  static constexpr std::string_view kImportSource = "importing a document";
  // How long what follows an import (a failure's message, the imported document's page) waits
  // for the document picker to have gone (its dismissal takes 350 ms): a page pushed or a message
  // shown while the picker is on top goes with it.
  static constexpr int kAfterPickMs = 500;
  // The margins of the design part's content beside the list, left and right.
  static constexpr double kDesignMargin = 22.0;
  // The gap between the list's column and the detail, on each side of the panel width.
  static constexpr double kColumnGap = 2.0;

  DocumentsScreen() = default;
  ~DocumentsScreen() override;

  [[nodiscard]] const services::DocumentKey& Route() const { return route_; }
  void SetRoute(services::DocumentKey route) { route_ = std::move(route); }
  // The seed of the first run's template draw; none draws at random.
  [[nodiscard]] const std::optional<std::uint32_t>& FirstRunSeed() const { return seed_; }
  void SetFirstRunSeed(std::optional<std::uint32_t> seed) { seed_ = seed; }

  [[nodiscard]] const std::shared_ptr<DocumentListHeader>& ListHeader() const { return listHeader_; }
  [[nodiscard]] const std::shared_ptr<DocumentDetailHeader>& DetailHeader() const { return detailHeader_; }
  [[nodiscard]] const std::shared_ptr<DocumentList>& List() const { return list_; }
  // Null when the application gives no design part.
  [[nodiscard]] const std::shared_ptr<DesignDetail>& Design() const { return design_; }
  [[nodiscard]] const std::shared_ptr<ProjectDetail>& Project() const { return project_; }
  // The document shown beside the list (or last shown, on a narrow layout).
  [[nodiscard]] const std::optional<DocumentEntry>& Presented() const { return presented_; }
  [[nodiscard]] bool Narrow() const { return narrow_; }

  // The stored designs, then projects, of the main and the imported collections, newest first.
  [[nodiscard]] std::vector<DocumentEntry> BuildEntries() const;
  // Lists the stored entries (storing the first-run design when there are none); the preferred
  // entry, else the first.
  std::optional<DocumentEntry> Reload(const std::optional<DocumentEntry>& preferred);
  // The entries listed again, keeping the one presented (or chosen last).
  void ReloadKeepingChoice();
  void RestoreSelection();
  void OnEntrySelected(const DocumentEntry& entry);
  void ShowDocument(const DocumentEntry& entry);
  void ShowDocumentSafely(const DocumentEntry& entry);
  void OpenDocument(const DocumentEntry& entry);
  void ReopenSelection();
  // The list's removal: the store's removal (a failure is thrown, the entry kept); when the
  // removed document was presented, the next entry is presented, else a new default design.
  void RemoveEntry(const DocumentEntry& entry);
  [[nodiscard]] std::optional<DocumentEntry> DuplicateEntry(const DocumentEntry& entry);
  // A new document made from the template strip: listed, then presented (wide) or opened.
  void OnCreated(const DocumentEntry& entry);
  // The document picker, then the import of the picked file: the imported document is listed,
  // then presented (a design on a wide layout) or, once the picker has gone, opened as its page.
  platform::AsyncTask<void> ImportAsync();
  platform::AsyncTask<void> RunGuardedAsync();
  void ShowMessage(const std::string& text);

  void BuildContent() override;
  void OnAttached() override;
  void OnDetached() override;
  void OnTreeChanged() override;
  void LayoutChildren() override;

 private:
  void ApplyBackground();
  void LayoutWide(const geometry::Box2D& content);
  void LayoutNarrow(const geometry::Box2D& content);
  void PresentNextAfterRemoval();
  // Whether the entry is shown beside the list now: on a wide layout, a design with a design
  // part, a project with a project part.
  [[nodiscard]] bool ShowsBeside(const DocumentEntry& entry) const;
  void OnImported(const DocumentEntry& entry);

  services::DocumentKey route_;
  std::optional<std::uint32_t> seed_;
  std::shared_ptr<IDocumentPages> pages_;
  std::shared_ptr<DocumentListHeader> listHeader_;
  std::shared_ptr<DocumentDetailHeader> detailHeader_;
  std::shared_ptr<DocumentList> list_;
  std::shared_ptr<DesignDetail> design_;
  std::shared_ptr<ProjectDetail> project_;
  std::optional<DesignPart> part_;
  std::optional<DocumentEntry> presented_;
  calculation::PageHostLink hostLink_;
  bool narrow_ = true;
  bool restored_ = false;
  std::optional<bool> shownDark_;
};

// The page over the documents screen.
class DocumentsPage : public framework::PageBase {
 public:
  explicit DocumentsPage(services::DocumentKey route = {}, std::optional<std::uint32_t> firstRunSeed = std::nullopt);
  [[nodiscard]] bool ShowsStatusBar() const override { return true; }
  [[nodiscard]] const std::shared_ptr<DocumentsScreen>& Screen() const { return screen_; }
  // Shown again (a document's page closed over it), the list is read again, so that its tiles show
  // the documents as they were just stored.
  void WillAppearStep1() override;
  void DidDisappear() override;

 private:
  std::shared_ptr<DocumentsScreen> screen_;
  bool coveredSinceShown_ = false;
};

}  // namespace ui::screens
