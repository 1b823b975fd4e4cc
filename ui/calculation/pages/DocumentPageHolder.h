// DocumentPageHolder: what a stored design document is to the navigation, a calculation page. It
// knows the document's route (the store key the design lies under), makes the calculation page
// of the document on demand with a page controller of its own, and lets the navigation and the
// editor screens reach that page: open the stored design of the route, load a design, pass
// commands, run the page's leave step and attach or detach the page header's action. Editor
// screens derive from it and call its Attach and Detach first in their own.
//
// The documents page opens a stored design as a page of its own through the framework's
// navigation: RegisterPage once at start-up, then
//   framework::PageNavigation::Open(DesignPageArgument{key, name});
// A key under which no design is stored shows the page's notice and pushes nothing (Open fails
// with services::InvalidOperationError carrying engine::project::DesignDocuments::kMissingDesign).
//
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/project/documents/DocumentAccess.h"
#include "engine/records/DesignInput.h"
#include "platform/runtime/AsyncTask.h"
#include "services/store/DocumentKey.h"
#include "ui/calculation/pages/CalculationPage.h"
#include "ui/navigation/binding/PageController.h"
#include "ui/screens/routing/KeyCommand.h"

namespace ui::calculation {

// The argument the navigation opens a stored design's page for: the store key, when given the
// name of the design (else the first design stored under the key), and the collection the design
// is read from and its edits are written back into.
struct DesignPageArgument {
  services::DocumentKey Key;
  std::optional<std::string> Name;
  std::string Collection = std::string(engine::project::DocumentCollections::Designs);
};

class DocumentPageHolder {
 public:
  // What every page's controller is made with, for a design of the collection: its document code
  // must write the page's design back into that collection.
  using ServicesFactory = std::function<navigation::PageControllerServices(std::string_view collection)>;
  // The name of the page's locked section.
  static constexpr std::string_view kSectionName = "DocumentPage";

  explicit DocumentPageHolder(ServicesFactory services);
  virtual ~DocumentPageHolder() = default;
  DocumentPageHolder(const DocumentPageHolder&) = delete;
  DocumentPageHolder& operator=(const DocumentPageHolder&) = delete;

  // The document's store key, and the design's name within it (none: the first design stored).
  [[nodiscard]] const services::DocumentKey& Route() const { return route_; }
  void SetRoute(services::DocumentKey route) { route_ = std::move(route); }
  [[nodiscard]] const std::optional<std::string>& DesignName() const { return designName_; }
  void SetDesignName(std::optional<std::string> name) { designName_ = std::move(name); }
  // The collection of the design (the user's designs unless set); set before CreatePage.
  [[nodiscard]] const std::string& Collection() const { return collection_; }
  void SetCollection(std::string collection) { collection_ = std::move(collection); }
  // Null before CreatePage.
  [[nodiscard]] const std::shared_ptr<CalculationPage>& Page() const { return page_; }

  // A new calculation page (wide form allowed, header, keypad, header actions), its controller
  // (both editor options, self-updating), its locked section and a copy of the route. A second
  // call replaces the page.
  std::shared_ptr<CalculationPage> CreatePage();
  // Runs the action while the page's locked section is set: the page counts as busy meanwhile.
  void RunLocked(const std::function<void()>& action);
  // The header's action becomes OnHeaderAction; Detach clears it.
  virtual void Attach();
  virtual void Detach();
  // The page's command handling, unchanged.
  bool HandleCommand(const screens::KeyCommand& command);
  // The page's leave step, negated: true when the page may be left.
  [[nodiscard]] platform::AsyncTask<bool> RunPageTaskNegated();
  // Opens the stored design of the route's collection on the page: the named design, else the
  // designs stored there ordered by DesignKind (the highest first, the store's order among equals).
  // False when none is stored: the page's notice tells the user and the page keeps what it shows.
  bool OpenStoredDesign();
  // The stored design of the name in the collection under the route; null when none is.
  [[nodiscard]] std::shared_ptr<engine::records::DesignInput> LoadDesign(const std::string& name) const;
  // 1 for a design input of the design document kind, 0 for any other document and for none.
  [[nodiscard]] static std::uint8_t DesignKind(const engine::records::IDesignDocument* object);

  // Registers the page that the navigation opens for a DesignPageArgument.
  static void RegisterPage(ServicesFactory services);

 protected:
  // The header's extra action while attached; nothing here.
  virtual void OnHeaderAction() {}

 private:
  [[nodiscard]] CalculationPage& RequirePage() const;

  ServicesFactory services_;
  services::DocumentKey route_;
  std::optional<std::string> designName_;
  std::string collection_ = std::string(engine::project::DocumentCollections::Designs);
  std::shared_ptr<CalculationPage> page_;
};

}  // namespace ui::calculation
