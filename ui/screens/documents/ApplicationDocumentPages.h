// The application's pages of the documents screen: a stored design opens as its calculation page
// (through the document page holder's registered page), and the design part beside the list is a
// self-updating page controller over the symbol page editor, bound to the stored design shown.
//
// The page controllers store their designs through StoredDesignDocuments: a design edited on a
// page is written back under its own identifier into the collection it was opened from (the
// user's designs, or the imported ones) under the page's key.
//
// A project has no page here yet: its sketch editor needs a history store, which the application
// does not have, so opening one is refused (kProjectsUnavailable) and the screen reports it.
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
#include "ui/screens/documents/DocumentsScreen.h"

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

class ApplicationDocumentPages final : public IDocumentPages {
 public:
  static constexpr std::string_view kProjectsUnavailable = "A project cannot be opened in this version.";

  // The services every page controller of the application is made with: the platform's display,
  // the symbol page editor, the installed application host, the engine's section view and the
  // stored design documents of the collection.
  [[nodiscard]] static navigation::PageControllerServices ControllerServices(
      std::string_view collection = engine::project::DocumentCollections::Designs);
  // Registers the calculation page of stored designs and installs the pages for the documents
  // screen.
  static void Install();

  void Open(const services::DocumentKey& route, const DocumentRequest& request) override;
  [[nodiscard]] std::optional<DesignPart> MakeDesignPart(const services::DocumentKey& route) override;
  bool PresentDesign(const DesignPart& part, const services::DocumentKey& route,
                     const std::optional<std::string>& key, std::string_view collection) override;
};

}  // namespace ui::screens
