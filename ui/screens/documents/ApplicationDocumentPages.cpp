#include "ui/screens/documents/ApplicationDocumentPages.h"

#include <utility>

#include "engine/project/documents/DesignTemplates.h"
#include "engine/project/documents/DocumentAccess.h"
#include "engine/project/documents/ProjectDocuments.h"
#include "engine/records/DocumentKinds.h"
#include "services/guard/Exceptions.h"
#include "ui/calculation/pages/DocumentPageHolder.h"
#include "ui/framework/elements/IPlatformHost.h"
#include "ui/framework/pages/ApplicationHost.h"
#include "ui/framework/pages/PageNavigation.h"
#include "ui/ios/host/IosDisplayMetrics.h"
#include "ui/navigation/binding/BoundDesign.h"
#include "ui/navigation/binding/EngineSectionView.h"
#include "ui/navigation/sketch/FrameEdits.h"
#include "ui/navigation/sketch/FrameMemberDocuments.h"
#include "ui/navigation/sketch/NavigationHost.h"
#include "ui/navigation/sketch/SketchEditorPages.h"
#include "ui/navigation/sketch/SymbolPageEditor.h"
#include "ui/screens/documents/DocumentList.h"
#include "ui/symbols/editor/SymbolSceneEditor.h"
#include "util/base/GuidText.h"
#include "util/core/Platform.h"

namespace ui::screens {

namespace {

using engine::project::DocumentCollections;

// The installed host without owning it: the platform keeps it for the application's life.
std::shared_ptr<framework::IApplicationHost> InstalledApplicationHost() {
  const auto host = std::dynamic_pointer_cast<framework::IApplicationHost>(framework::DispatcherAccess::Current());
  return host ? std::shared_ptr<framework::IApplicationHost>(std::shared_ptr<void>(), host.get()) : nullptr;
}

}  // namespace

// --- StoredDesignDocuments ---

navigation::SavedDesign StoredDesignDocuments::Save(const std::shared_ptr<const PageSubject>&,
                                                    const std::shared_ptr<DesignSource>& source,
                                                    const std::shared_ptr<const engine::records::ShapeModel>& companion,
                                                    const services::DocumentKey& key) {
  auto* design = dynamic_cast<engine::records::DesignInput*>(source.get());
  if (design == nullptr) throw services::InvalidCastError("the page's design is not a design document");
  if (!design->Id) design->Id = util::GuidText::NewShortId();
  engine::project::DocumentStamping::Refresh(*design, DocumentClock::Now());
  engine::project::DesignStore::SaveChecked(collection_, *design, key);
  return {source, companion};
}

std::shared_ptr<const engine::records::ShapeModel> StoredDesignDocuments::MakeCompanion(
    const std::shared_ptr<const PageSubject>&, const std::shared_ptr<DesignSource>&, const services::DocumentKey&) {
  return nullptr;
}

std::shared_ptr<DesignSource> StoredDesignDocuments::CreateDefaultDesign() {
  auto bound = std::make_shared<navigation::BoundDesign>(*engine::project::DesignTemplates::CreateDefaultDesign(true));
  bound->Id = util::GuidText::NewShortId();
  return bound;
}

navigation::MemberEndQuantities StoredDesignDocuments::EndsOf(const std::shared_ptr<const navigation::PageSelection>&,
                                                              const std::shared_ptr<DesignSource>& source) {
  const auto* design = dynamic_cast<const engine::records::DesignInput*>(source.get());
  if (design == nullptr || !design->Length) return {};
  return {*design->Length, std::nullopt};
}

// --- StoredProjectHistory ---

namespace {

// The current page of a route: its argument as given, no revision.
class CurrentProjectPage final : public HistoryPage {
 public:
  explicit CurrentProjectPage(HistoryObject argument) : argument_(std::move(argument)) {}
  [[nodiscard]] HistoryObject Argument() const override { return argument_; }
  [[nodiscard]] HistoryObject Content() const override { return nullptr; }
  [[nodiscard]] HistoryObject Key() const override { return nullptr; }

 private:
  HistoryObject argument_;
};

}  // namespace

OpenedRoute StoredProjectHistory::Open(const services::DocumentKey&, const HistoryObject&,
                                       const HistoryObject& argument) {
  // The entry is the page itself, so the history has no forward path to build.
  return {std::make_shared<CurrentProjectPage>(argument), HistoryEntry{}};
}

std::optional<HistoryEntry> StoredProjectHistory::FindParent(const services::DocumentKey&, const HistoryObject&,
                                                             const HistoryObject&, const HistoryObject&) {
  return std::nullopt;
}

void StoredProjectHistory::Activate(const services::DocumentKey&, const HistoryObject&, const HistoryObject&,
                                    const HistoryObject&) {}

// --- ApplicationDocumentPages ---

namespace {

// A frame member's own page: its design is bound once the page shows, when the page listens to
// its controller.
class MemberPageHost final : public navigation::ControllerPageHost {
 public:
  MemberPageHost(navigation::PageControllerServices services, std::shared_ptr<navigation::BoundDesign> design)
      : ControllerPageHost(std::move(services)), design_(std::move(design)) {}

  void WillAppearStep1() override {
    ControllerPageHost::WillAppearStep1();
    if (!design_) return;
    Page().Controller().SetNavigationState(nullptr, std::move(design_), std::nullopt, std::nullopt);
    design_ = nullptr;
  }

 private:
  std::shared_ptr<navigation::BoundDesign> design_;
};

}  // namespace

void ApplicationDocumentPages::OpenMember(const services::DocumentKey& route,
                                          const navigation::SketchOpenRequest& request) {
  // The frame's own page (no entry) is the side panel's draw page, which a narrow screen has not.
  const auto documents = std::dynamic_pointer_cast<navigation::FrameMemberDocuments>(request.Documents);
  if (!request.Entry || !request.Entry->Design || !documents) return;
  const auto host = InstalledApplicationHost();
  if (!host) throw services::NullReferenceError("a member's page needs the installed application host");
  navigation::PageControllerServices services = ControllerServices();
  services.Documents = documents;
  auto page = std::make_shared<MemberPageHost>(std::move(services), documents->Shown(*request.Entry->Design));
  page->SetDocumentKey(route);
  page->Build();
  // The member's design lies among the frame's members, not with the user's designs: the pickers
  // act on it there, and what they store comes back shown over the frame.
  if (const auto frame = documents->Frame()) {
    page->Page().SetDesignPlace(
        {engine::project::ProjectDocumentOps::MemberDesigns(frame->Collection, frame->Name.value_or(std::string())),
         frame, [documents](const engine::records::DesignInput& design) { return documents->Shown(design); }});
  }
  host->PushPage(page, request.Entry->Design->Id, std::nullopt, 0, {});
}

navigation::PageControllerServices ApplicationDocumentPages::ControllerServices(std::string_view collection) {
  const auto platform = util::Platform::TryCurrent();
  auto display = platform ? std::dynamic_pointer_cast<const ios::IosDisplayMetrics>(platform->DisplayMetrics()) : nullptr;
  return navigation::PageControllerServices{std::move(display), navigation::SymbolPageEditor::Factory(),
                                            InstalledApplicationHost(), navigation::EngineSectionView::Build,
                                            std::make_shared<StoredDesignDocuments>(std::string(collection))};
}

void ApplicationDocumentPages::Install() {
  calculation::DocumentPageHolder::RegisterPage(&ApplicationDocumentPages::ControllerServices);
  DocumentPages::SetCurrent(std::make_shared<ApplicationDocumentPages>());
}

void ApplicationDocumentPages::Open(const services::DocumentKey& route, const DocumentRequest& request) {
  if (request.Kind == engine::records::DocumentKinds::Design) {
    // A design no longer stored shows the page's notice and fails the open: nothing is pushed.
    (void)framework::PageNavigation::Open(calculation::DesignPageArgument{
        route, request.Key,
        request.Collection.empty() ? std::string(DocumentCollections::Designs) : request.Collection});
    return;
  }
  const auto host = InstalledApplicationHost();
  if (!host) throw services::NullReferenceError("a project page needs the installed application host");
  host->PushPage(MakeProjectPage(route, request), request, std::nullopt, 0, {});
}

std::shared_ptr<navigation::SketchEditorPage> ApplicationDocumentPages::MakeProjectPage(const services::DocumentKey& route,
                                                                                      const DocumentRequest& request) {
  const auto host = InstalledApplicationHost();
  if (!host) throw services::NullReferenceError("a project page needs the installed application host");
  navigation::NavigationHostParts hostParts;
  hostParts.HistoryStore = std::make_shared<StoredProjectHistory>();
  hostParts.PlatformHost = host;
  // The sketch's edits carry the documents' change time, which the list shows.
  hostParts.Store = std::make_shared<navigation::DocumentNavigationStore>(&DocumentClock::Now);
  hostParts.DesignWriter = std::make_shared<navigation::StoreDesignWriter>(&DocumentClock::Now);
  navigation::SketchEditorPageParts parts{std::move(hostParts), ControllerServices(),
                                          [route](const navigation::SketchOpenRequest& open) { OpenMember(route, open); }};
  return navigation::SketchEditorPage::ForProject(request.Collection, request.Key, route, std::move(parts));
}

std::optional<DesignPart> ApplicationDocumentPages::MakeDesignPart(const services::DocumentKey& route) {
  navigation::PageControllerOptions options;
  options.EditorOptionA = true;
  options.EditorOptionB = true;
  options.SelfUpdating = true;
  navigation::PageControllerServices services = ControllerServices();
  // Kept with the part: its collection follows the design presented.
  auto documents = std::static_pointer_cast<StoredDesignDocuments>(services.Documents);
  auto controller = std::make_shared<navigation::PageController>(options, std::move(services));
  controller->SetDocumentKey(route);
  auto* pageEditor = dynamic_cast<navigation::SymbolPageEditor*>(&controller->Editor());
  if (pageEditor == nullptr) return std::nullopt;
  auto editor = pageEditor->Editor();
  // The detail's step buttons follow the drawing's selection: every selection and interaction
  // change of the editor reaches the controller's editor-state slot, after what it did before.
  auto& callbacks = editor->Callbacks();
  const std::weak_ptr<navigation::PageController> weak = controller;
  const auto reportTo = [weak](std::function<void()> before) {
    return [weak, before = std::move(before)] {
      if (before) before();
      if (const auto owner = weak.lock()) owner->CallbackK()();
    };
  };
  callbacks.SelectionChanged = reportTo(std::move(callbacks.SelectionChanged));
  callbacks.Changed = reportTo(std::move(callbacks.Changed));
  return DesignPart{std::move(controller), std::move(editor), std::move(documents)};
}

bool ApplicationDocumentPages::PresentDesign(const DesignPart& part, const services::DocumentKey& route,
                                             const std::optional<std::string>& key, std::string_view collection) {
  if (!part.Controller) return false;
  navigation::PageController& controller = *part.Controller;
  std::shared_ptr<engine::records::DesignInput> design;
  if (key) {
    design = engine::project::DesignStore::Load(route, collection, *key, std::nullopt);
    if (!design) return false;
  }
  // Set before the design is bound: the binding may store it, and it must go back where it came from.
  if (part.Documents) part.Documents->SetCollection(std::string(collection));
  controller.SetDocumentKey(route);
  if (!key) {
    controller.Binding().ApplyDefaultDesign();
  } else {
    controller.SetNavigationState(nullptr, std::make_shared<navigation::BoundDesign>(*design), std::nullopt,
                                  std::nullopt);
  }
  // The detail may be bound before it is attached: its panels read the design again and the
  // design is calculated, so the part shows its values and results either way.
  controller.CallbackF()();
  controller.Updates().Schedule(nullptr, true, false);
  return true;
}

}  // namespace ui::screens
