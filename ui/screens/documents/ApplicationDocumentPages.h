// The application's pages of the documents screen: a stored design opens as its calculation page
// (through the document page holder's registered page), and the design part beside the list is a
// self-updating page controller over the symbol page editor, bound to the stored design shown.
//
// The page controllers store their designs through StoredDesignDocuments: a design edited on a
// page is written back under its own identifier into the collection it was opened from (the
// user's designs, or the imported ones) under the page's key.
//
// A stored project opens as the sketch editor page of its collection and id. Its history is kept
// by StoredProjectHistory: a stored project keeps no earlier pages of its own, so the history
// starts at the project's current page and has nothing to go back to.
//
// Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/project/documents/DocumentAccess.h"
#include "ui/navigation/binding/BindingSlot.h"
#include "ui/navigation/binding/PageController.h"
#include "ui/navigation/sketch/SketchEditorController.h"
#include "ui/screens/documents/DocumentsScreen.h"
#include "ui/screens/routing/PageHistory.h"

namespace ui::screens {

// The document code of the application's pages over the document store.
class StoredDesignDocuments final : public navigation::IPageDocuments {
 public:
  explicit StoredDesignDocuments(std::string collection = std::string(engine::project::DocumentCollections::Designs))
      : collection_(std::move(collection)) {}

  // The collection the designs are written into.
  [[nodiscard]] const std::string& Collection() const { return collection_; }
  void SetCollection(std::string collection) { collection_ = std::move(collection); }

  // Writes the design (a design document; services::InvalidCastError otherwise) under its own
  // identifier into the collection, stamped with a new revision; the source and companion are
  // kept as they are.
  navigation::SavedDesign Save(const std::shared_ptr<const PageSubject>& kind, const std::shared_ptr<DesignSource>& source,
                               const std::shared_ptr<const engine::records::ShapeModel>& companion,
                               const services::DocumentKey& key) override;
  // A design stored on its own has no companion shape.
  std::shared_ptr<const engine::records::ShapeModel> MakeCompanion(const std::shared_ptr<const PageSubject>& kind,
                                                                   const std::shared_ptr<DesignSource>& source,
                                                                   const services::DocumentKey& key) override;
  // The default design with a section, under a new identifier.
  std::shared_ptr<DesignSource> CreateDefaultDesign() override;
  // The design's own length; no second end quantity.
  navigation::MemberEndQuantities EndsOf(const std::shared_ptr<const navigation::PageSelection>& selection,
                                         const std::shared_ptr<DesignSource>& source) override;

 private:
  std::string collection_;
};

// The history store of a project opened from the documents page. An open answers the route's
// current page (no revision: the stored project as it is now) and names it as the route's entry;
// no stored page has a parent, and making a page active needs nothing of the store (the history's
// owner shows it).
class StoredProjectHistory final : public IHistoryStore {
 public:
  OpenedRoute Open(const services::DocumentKey& key, const HistoryObject& target,
                   const HistoryObject& argument) override;
  std::optional<HistoryEntry> FindParent(const services::DocumentKey& key, const HistoryObject& target,
                                         const HistoryObject& argument, const HistoryObject& entryKey) override;
  void Activate(const services::DocumentKey& key, const HistoryObject& target, const HistoryObject& argument,
                const HistoryObject& content) override;
};

class ApplicationDocumentPages final : public IDocumentPages {
 public:
  // The services every page controller of the application is made with: the platform's display,
  // the symbol page editor, the installed application host, the engine's section view and the
  // stored design documents of the collection.
  [[nodiscard]] static navigation::PageControllerServices ControllerServices(
      std::string_view collection = engine::project::DocumentCollections::Designs);
  // Registers the calculation page of stored designs and installs the pages for the documents
  // screen.
  static void Install();

  // A design opens as its calculation page, a project as its sketch editor page (pushed through
  // the installed host; services::NullReferenceError without one).
  void Open(const services::DocumentKey& route, const DocumentRequest& request) override;
  // A member of an open project's frame opens as its own page, a controller page whose edits are
  // stored into the frame (the request's member documents); a request without an entry opens
  // nothing.
  static void OpenMember(const services::DocumentKey& route, const navigation::SketchOpenRequest& request);
  // The sketch editor page of a stored project (not yet pushed): its member pages open over the
  // installed host, its edits are stored into the project (services::NullReferenceError without
  // an installed host).
  [[nodiscard]] std::shared_ptr<navigation::SketchEditorPage> MakeProjectPage(const services::DocumentKey& route,
                                                                              const DocumentRequest& request) override;
  [[nodiscard]] std::optional<DesignPart> MakeDesignPart(const services::DocumentKey& route) override;
  bool PresentDesign(const DesignPart& part, const services::DocumentKey& route,
                     const std::optional<std::string>& key, std::string_view collection) override;
};

}  // namespace ui::screens
