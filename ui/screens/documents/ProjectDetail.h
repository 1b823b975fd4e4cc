// The project part of the documents screen: on a wide layout a stored project is shown beside the
// list in the sketch editor, whose navigation host holds the project's pages.
//
// The part holds one project at a time: opening another replaces the sketch editor (the old one's
// handlers are cleared when it leaves the tree), and closing the part lets the project go, so
// that nothing shown stores into a project the list no longer has. The sketch editor's own pages
// (a member's page) open over the documents page, as they do over the project's own page.
//
// Main thread only.
#pragma once

#include <memory>
#include <optional>

#include "services/store/DocumentKey.h"
#include "ui/framework/elements/Element.h"
#include "ui/framework/elements/PeerInterfaces.h"
#include "ui/screens/documents/DocumentList.h"
#include "ui/screens/routing/RouteTarget.h"

namespace ui::navigation {
class SketchEditorPage;
class SketchEditorScreen;
}  // namespace ui::navigation

namespace ui::screens {

class IDocumentPages;

class ProjectDetail final : public framework::TypedElement<framework::IPlainViewPeer> {
 public:
  // The margins of the project's content, left and right.
  static constexpr double kProjectMargin = 44.0;

  ProjectDetail() = default;
  ~ProjectDetail() override;

  void SetRoute(services::DocumentKey route) { route_ = std::move(route); }
  // The application's pages, which make the sketch editor of a project; none opens nothing.
  void SetPages(std::shared_ptr<IDocumentPages> pages) { pages_ = std::move(pages); }

  // Opens the stored project of the entry in place of the one shown: false, with nothing
  // changed, for another kind, a refused key or a project that is not stored.
  bool OpenEntry(const DocumentEntry& entry);
  // The project shown is read again from the store (a page over the documents may have changed
  // it); false, with the part closed, when it is no longer stored.
  bool Reopen();
  // The project shown goes.
  void Close();

  [[nodiscard]] const std::optional<DocumentEntry>& Entry() const { return entry_; }
  // The sketch editor's page and screen of the project shown; null when none is.
  [[nodiscard]] const std::shared_ptr<navigation::SketchEditorPage>& Page() const { return page_; }
  [[nodiscard]] std::shared_ptr<navigation::SketchEditorScreen> Screen() const;
  // The navigation host's current page; none before the project's route is open.
  [[nodiscard]] std::optional<PageAddress> CurrentRoute() const;

 protected:
  void OnAttached() override;
  void OnDetached() override;
  void LayoutChildren() override;

 private:
  // The route opens once the sketch listens to its host, which it does from its attach on.
  void NavigateWhenReady(int attemptsLeft);

  services::DocumentKey route_;
  std::shared_ptr<IDocumentPages> pages_;
  std::optional<DocumentEntry> entry_;
  std::shared_ptr<navigation::SketchEditorPage> page_;
  bool navigated_ = false;
  // Between the part's attach and detach: a sketch added or taken away meanwhile is told itself.
  bool shown_ = false;
};

}  // namespace ui::screens
