/*
 * Makes a calculation page for a stored design and loads that design into it. CreatePage builds
 * the page from the route and collection set beforehand, and OpenStoredDesign then loads the
 * design under the page's lock and gives it to the controller and the page's design store. Methods
 * that need the page reach it through RequirePage, which throws until CreatePage has run.
 * RegisterPage joins these steps for the navigation, using a holder that lives only while the page
 * is being opened.
 */
#include "ui/calculation/pages/DocumentPageHolder.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/project/documents/DesignDocuments.h"
#include "engine/project/documents/DocumentAccess.h"
#include "engine/records/DocumentKinds.h"
#include "services/guard/Exceptions.h"
#include "ui/framework/pages/PageNavigation.h"
#include "ui/navigation/binding/BoundDesign.h"

namespace ui::calculation {

namespace {

// Clears the page's busy marker however the locked run ends.
class BusyMark {
 public:
  explicit BusyMark(services::LockedSection& section) : section_(&section) { section_->Set(); }
  ~BusyMark() { section_->Clear(); }
  // A copy would clear the marker a second time, possibly while the action still runs.
  BusyMark(const BusyMark&) = delete;
  BusyMark& operator=(const BusyMark&) = delete;

 private:
  services::LockedSection* section_;
};

}  // namespace

DocumentPageHolder::DocumentPageHolder(ServicesFactory services) : services_(std::move(services)) {
  // Tests the member because the parameter has already been moved from.
  if (!services_) throw services::NullReferenceError("the document page holder has no page services");
}

CalculationPage& DocumentPageHolder::RequirePage() const {
  if (!page_) throw services::NullReferenceError("the document page holder has no page");
  return *page_;
}

// The page takes the route and collection as they are now; setting them later does not change a
// page already made. page_ is assigned last, so a failure on the way leaves the previous page in
// place.
std::shared_ptr<CalculationPage> DocumentPageHolder::CreatePage() {
  auto page = std::make_shared<CalculationPage>();
  navigation::PageControllerServices services = services_(collection_);
  // The page's design is kept in the design store: after each accepted edit and when it is left.
  std::shared_ptr<StoredPageDocuments> store;
  // The wrapper must replace Documents before the controller is made, since the controller
  // receives these services and would otherwise use the unwrapped documents. Without Documents the
  // store stays null, and OpenStoredDesign skips its Adopt.
  if (services.Documents) {
    store = std::make_shared<StoredPageDocuments>(services.Documents, collection_);
    services.Documents = store;
  }
  navigation::PageControllerOptions options;
  options.EditorOptionA = true;
  options.EditorOptionB = true;
  options.SelfUpdating = true;
  page->SetDisplay(services.Display);
  page->SetController(std::make_unique<navigation::PageController>(options, services));
  page->SetLockSection(std::make_shared<services::LockedSection>(kSectionName));
  page->SetRoute(route_);
  page->SetDesignStore(std::move(store));
  page_ = page;
  return page;
}

void DocumentPageHolder::RunLocked(const std::function<void()>& action) {
  const auto& section = RequirePage().LockSection();
  if (!section) throw services::NullReferenceError("the document page has no locked section");
  BusyMark mark(*section);
  action();
}

void DocumentPageHolder::Attach() {
  const auto& header = RequirePage().Header();
  // The action holds a bare this, so Detach has to run while the holder is still alive. The
  // virtual call is resolved at the tap, which lets a derived screen supply its own
  // OnHeaderAction.
  if (header) header->SetExtraAction([this] { OnHeaderAction(); });
}

void DocumentPageHolder::Detach() {
  const auto& header = RequirePage().Header();
  if (header) header->SetExtraAction({});
}

bool DocumentPageHolder::HandleCommand(const screens::KeyCommand& command) { return RequirePage().HandleCommand(command); }

platform::AsyncTask<bool> DocumentPageHolder::RunPageTaskNegated() {
  // A failure of the page's task fails the negated one with it.
  return RequirePage().RunWithMessageAsync().Then([](const platform::AsyncTask<bool>& done) { return !done.Result(); });
}

// A null object, another document type and a design without a Kind all give 0. The result is a
// number so that OpenStoredDesign can sort by it.
std::uint8_t DocumentPageHolder::DesignKind(const engine::records::IDesignDocument* object) {
  const auto* design = dynamic_cast<const engine::records::DesignInput*>(object);
  return design != nullptr && design->Kind && *design->Kind == engine::records::DocumentKinds::Design ? 1 : 0;
}

std::shared_ptr<engine::records::DesignInput> DocumentPageHolder::LoadDesign(const std::string& name) const {
  return engine::project::DesignStore::Load(route_, collection_, name, std::nullopt);
}

// Only the loading runs under the lock; the notice and the controller's update follow once the
// marker is cleared.
bool DocumentPageHolder::OpenStoredDesign() {
  CalculationPage& page = RequirePage();
  std::shared_ptr<engine::records::DesignInput> design;
  RunLocked([&] {
    // A given name is final: if it loads nothing, no other design under the route is tried.
    if (designName_) {
      design = LoadDesign(*designName_);
      return;
    }
    std::vector<std::shared_ptr<engine::records::DesignInput>> loaded;
    for (const services::StoredEntry& entry : engine::project::DesignStore::Service()->Query(route_, collection_)) {
      // Entries that load as null are left out, so the sort and the choice see real designs only.
      if (auto one = LoadDesign(entry.Name)) loaded.push_back(std::move(one));
    }
    // For stored designs A, B and C with kinds 0, 1 and 1 the order becomes B, C, A and B is
    // opened. A sort that is not stable could open C instead.
    std::stable_sort(loaded.begin(), loaded.end(), [](const auto& a, const auto& b) { return DesignKind(a.get()) > DesignKind(b.get());
    });
    if (!loaded.empty()) design = loaded.front();
  });
  if (!design) {
    // Nothing to show: the user is told, and the page keeps the design it shows.
    page.ShowNotice(ios::HostDialog::Payload{std::string(engine::project::DesignDocuments::kMissingDesign)});
    return false;
  }
  navigation::PageController& controller = *page.Controller();
  controller.SetDocumentKey(route_);
  controller.SetNavigationState(nullptr, std::make_shared<navigation::BoundDesign>(*design), std::nullopt, std::nullopt);
  // Adopt reads the presenter's source, so it comes after the controller has been given the
  // design.
  if (const auto& store = page.DesignStore()) store->Adopt(controller.Presenter().Source());
  return true;
}

void DocumentPageHolder::RegisterPage(ServicesFactory services) {
  // An empty factory registers an empty opener; a real one would throw in the holder's constructor
  // at each opening.
  if (!services) {
    framework::PageNavigation::Register<DesignPageArgument>({});
    return;
  }
  framework::PageNavigation::Register<DesignPageArgument>(
      [services](const std::any& argument) -> std::shared_ptr<framework::PageBase> {
        const auto& design = std::any_cast<const DesignPageArgument&>(argument);
        // The holder ends with this call while the returned pointer keeps the page. Attach is not
        // called here, so the header keeps no action pointing at the holder. The setters come
        // before CreatePage, which copies their values into the page.
        DocumentPageHolder holder(services);
        holder.SetRoute(design.Key);
        holder.SetDesignName(design.Name);
        holder.SetCollection(design.Collection);
        auto page = holder.CreatePage();
        if (!holder.OpenStoredDesign()) {
          throw services::InvalidOperationError(std::string(engine::project::DesignDocuments::kMissingDesign));
        }
        return page;
      });
}

}  // namespace ui::calculation
