// The header bars' main-thread costs: the titled screen's header layout, and the document header's
// layout and drawing (every control rendered into a recorder) in its compact row (600 points) and
// its wide row (601), as the headless platform shows them on a phone.
#include <benchmark/benchmark.h>

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/support/BootedPlatform.h"
#include "bench/support/RenderChildren.h"
#include "services/guard/Guard.h"
#include "ui/framework/elements/NodeTree.h"
#include "ui/ios/host/IosDisplayMetrics.h"
#include "ui/navigation/sketch/DocumentHeaderScreen.h"
#include "ui/navigation/sketch/NavigationHost.h"
#include "ui/screens/base/TitledScreen.h"

namespace {

using ui::navigation::NavigationHost;

// A history without stored entries: the host opens every route at its current page.
class OpenedAtCurrent final : public ui::screens::IHistoryStore {
 public:
  // A page with neither argument nor content; only its key is set. Each page allocates its own key
  // string, though the text is the same.
  class Page final : public ui::screens::HistoryPage {
   public:
    [[nodiscard]] ui::screens::HistoryObject Argument() const override { return nullptr; }
    [[nodiscard]] ui::screens::HistoryObject Content() const override { return nullptr; }
    [[nodiscard]] ui::screens::HistoryObject Key() const override { return key; }
    ui::screens::HistoryObject key = std::make_shared<const std::string>("current");
  };
  // Ignores what is asked and makes a new page per call. The entry shares the page's own key
  // object, so the two agree whether keys are compared by pointer or by text.
  ui::screens::OpenedRoute Open(const services::DocumentKey&, const ui::screens::HistoryObject&,
                                const ui::screens::HistoryObject&) override {
    auto page = std::make_shared<Page>();
    return {page, ui::screens::HistoryEntry{nullptr, page->key}};
  }
  // Reports no parent for any entry, in keeping with a history that stores nothing.
  std::optional<ui::screens::HistoryEntry> FindParent(const services::DocumentKey&, const ui::screens::HistoryObject&,
                                                      const ui::screens::HistoryObject&,
                                                      const ui::screens::HistoryObject&) override {
    return std::nullopt;
  }
  void Activate(const services::DocumentKey&, const ui::screens::HistoryObject&, const ui::screens::HistoryObject&,
                const ui::screens::HistoryObject&) override {}
};

// One project page, whatever is asked.
class OneProject final : public ui::navigation::INavigationStore {
 public:
  // Hands the page straight back without keeping it, so nothing put here can affect a later
  // BuildView.
  ui::navigation::FramePage PutPage(std::string_view, const ui::navigation::FramePage& page,
                                    const services::DocumentKey&) override {
    return page;
  }
  // Builds a new state on each call, with the same content whatever the arguments. The Id "P"
  // matches the route the header benchmark navigates to, and Items is an empty list rather than a
  // null pointer.
  ui::navigation::FrameState BuildView(std::string_view, std::string_view, const std::optional<std::string>&,
                                       const services::DocumentKey&) override {
    auto page = std::make_shared<engine::records::ProjectDocument>();
    page->Id = "P";
    page->Text3 = "Portal frame";
    auto state = std::make_shared<engine::records::NavigationState>();
    state->Project = page;
    state->Items = std::make_shared<const std::vector<engine::records::DesignWithShape>>();
    return state;
  }
  engine::project::DesignAndShape ProjectDesign(std::string_view, std::string_view,
                                                const services::DocumentKey&) override {
    return {};
  }
};

// Brings an element on screen as a root of its own, without a parent element. Its native peer must
// be a platform::View, as the cast otherwise gives null and the SetFrame call would go through a
// null pointer. Running until idle at the end finishes the work queued by showing it, which keeps
// that work out of the callers' timed loops.
void Show(benchsupport::BootedPlatform& booted, const std::shared_ptr<ui::framework::Element>& element, double width,
          double height) {
  ui::framework::NodeTree::AttachChild(element, std::any(std::string("root")));
  ui::framework::NodeTree::VisitAndNotifyA(*element);
  const auto view = std::dynamic_pointer_cast<platform::View>(element->NativePeer());
  booted.Page().AddSubview(view);
  view->SetFrame({0, 0, width, height});
  booted.Harness().RunUntilIdle();
}

// Title and right button are set before the screen is shown, so the loop repeats the layout of an
// unchanged header. Reading the button's frame gives each pass a result to hand to DoNotOptimize.
void BM_TitledScreenLayoutHeader(benchmark::State& state) {
  benchsupport::BootedPlatform booted;
  auto screen = std::make_shared<ui::screens::TitledScreen>();
  screen->BuildHeader();
  screen->SetTitle(std::string("Portal frame"));
  screen->SetShowRightButton(true);
  Show(booted, screen, 390, 99);
  for (auto _ : state) {
    screen->LayoutHeader();
    benchmark::DoNotOptimize(screen->RightButton()->Frame().X());
  }
}
BENCHMARK(BM_TitledScreenLayoutHeader)->Unit(benchmark::kMicrosecond);

// Layout and drawing of the whole bar at the width (state.range(0)).
void BM_DocumentHeaderLayoutAndRender(benchmark::State& state) {
  benchsupport::BootedPlatform booted;
  ui::navigation::NavigationHostParts parts;
  parts.Store = std::make_shared<OneProject>();
  parts.HistoryStore = std::make_shared<OpenedAtCurrent>();
  // The current dispatcher also serves as the application host. The cast yields null if it does
  // not implement that interface, and booted has to be made before this line reads it.
  parts.PlatformHost = std::dynamic_pointer_cast<ui::framework::IApplicationHost>(ui::framework::DispatcherAccess::Current());
  parts.Guard = &services::Guard::Soft();
  const auto host = std::make_shared<NavigationHost>(std::move(parts));
  // The new state is ignored, because the benchmark calls the header's layout itself.
  host->SetNavigated([](const NavigationHost::State&) {});
  host->NavigateByRoute("projects", "P");
  // Keeps the page that is current after the navigation and replaces the rest of the target, so it
  // has to follow NavigateByRoute.
  host->Route().Assign(ui::screens::RouteTarget{std::make_shared<int>(1), nullptr, host->Route().CurrentPage()});
  auto header = std::make_shared<ui::navigation::DocumentHeaderScreen>();
  // The host is set before Show, so that the header already has its document when it first comes
  // on screen.
  header->SetHost(host);
  header->SetShowRightButton(true);
  const double width = static_cast<double>(state.range(0));
  Show(booted, header, width, 99);
  for (auto _ : state) {
    // Layout and drawing are timed together, and the drawing uses the same width and height of 99
    // that Show gave the view.
    header->Layout();
    benchmark::DoNotOptimize(benchsupport::RenderChildren(*header, width, 99));
  }
  // Detaches the handlers while the host and the platform still exist; the locals are destroyed
  // only after this, in reverse order of declaration.
  header->DetachHandlers();
}
// The two widths differ by a single point, so a gap between their timings comes from the
// arrangement of the row and not from its size.
BENCHMARK(BM_DocumentHeaderLayoutAndRender)->Arg(600)->Arg(601)->Unit(benchmark::kMicrosecond);

}  // namespace
