// The controller page's main-thread costs on the headless platform, over the stored braced W18x50
// beam: its layout with every shown element drawn into a recorder (phone and pad); a keypad
// opened on a row of the shape panel and closed again, each with the page's layout; and a tap on
// the design code choice.
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "bench/bench_page_controller/IdlePage.h"
#include "bench/support/BootedPlatform.h"
#include "bench/support/RenderChildren.h"
#include "bench/support/SourceRoot.h"
#include "engine/project/catalogue/MaterialCatalog.h"
#include "engine/project/catalogue/SectionCatalog.h"
#include "engine/project/documents/DocumentJson.h"
#include "ui/calculation/pages/ControllerPage.h"
#include "ui/calculation/pages/DesignCodeChoicePanel.h"
#include "ui/ios/host/IosDisplayMetrics.h"
#include "ui/navigation/binding/BoundDesign.h"
#include "ui/screens/routing/KeypadPresenter.h"
#include "ui/sketch/values/ResultRow.h"

namespace {

using ui::calculation::ControllerPage;

// Returns null when the text does not give a document. Each call reads the file again and returns
// a new BoundDesign, so benchmarks do not share edits to the beam; only the catalogue tables are
// shared.
std::shared_ptr<ui::navigation::BoundDesign> StoredBeam() {
  // The beam names a catalogue section and material: the shipped tables are loaded once.
  static const bool loaded = [] {
    // The static initializer runs this once per process, and before the design is read, because
    // the beam refers to its section and material by name.
    engine::project::SectionCatalog::CreateCurrent(
        std::make_shared<util::ContentSource>(benchsupport::SourceRoot() / "resources"));
    engine::project::MaterialCatalog::Refilter();
    return true;
  }();
  (void)loaded;
  std::ifstream file(benchsupport::SourceRoot() / "examples" / "w18x50-braced-lrfd.json");
  std::stringstream text;
  text << file.rdbuf();
  const auto reading = engine::project::DocumentJson::ReadDesign(text.str());
  return reading.Document ? std::make_shared<ui::navigation::BoundDesign>(*reading.Document) : nullptr;
}

// Everything up to the first complete layout happens here, outside the timed loops. The booted
// platform must outlive the page; the callers ensure this by declaring it first, as locals are
// destroyed in reverse order.
std::shared_ptr<ControllerPage> ShownPage(benchsupport::BootedPlatform& booted, double width, double height) {
  auto page = std::make_shared<ControllerPage>(ui::navigation::PageControllerServices{
      std::make_shared<ui::ios::IosDisplayMetrics>(),
      [](const ui::navigation::PageEditorOptions&) { return std::make_unique<bench_page::IdleEditor>(); },
      std::make_shared<bench_page::IdleHost>(), nullptr, nullptr});
  ui::navigation::PageController& controller = page->Controller();
  controller.SetPageUnitContext(ui::navigation::PageUnitContext{std::string("Significant"), 4});
  const auto design = StoredBeam();
  controller.Gate().Run([&] { controller.Presenter().SetSource(design); });
  booted.Show(page->Root(), width, height);
  page->Root()->SetFrame(geometry::Box2D::Init(0, 0, width, height));
  // Refresh is given the presenter's source, so SetSource must have run before it.
  page->Content()->Refresh(nullptr, controller.Presenter().Source());
  page->Layout();
  // Drains the work queued by showing the page, so that the first timed iteration does not pay for
  // it.
  booted.Harness().RunUntilIdle();
  return page;
}

void BM_ControllerPageLayoutAndRender(benchmark::State& state) {
  benchsupport::BootedPlatform booted;
  const double width = static_cast<double>(state.range(0));
  // The height follows from the width: 375 is below 768 and gives 375 by 812, an upright phone,
  // while 1024 gives 1024 by 768, a pad on its side.
  const double height = width < 768 ? 812 : 768;
  const auto page = ShownPage(booted, width, height);
  for (auto _ : state) {
    page->Layout();
    benchmark::DoNotOptimize(benchsupport::RenderChildren(*page->Root(), width, height));
  }
  page->DetachHandlers();
}
BENCHMARK(BM_ControllerPageLayoutAndRender)->Arg(375)->Arg(1024)->Unit(benchmark::kMicrosecond);

void BM_ControllerPageKeypadOpenAndClose(benchmark::State& state) {
  benchsupport::BootedPlatform booted;
  const auto page = ShownPage(booted, 375, 812);
  // The row is looked up once, so the search is not timed. It is held by reference only, and the
  // page has to keep it alive through all the iterations.
  ui::sketch::ResultRow& row = *page->Content()->ShapePanel()->SecondMomentRow();
  for (auto _ : state) {
    row.OpenKeypad();
    // One layout follows the opening and another the closing, so an iteration covers two layouts,
    // one in each state of the keypad.
    page->Layout();
    page->Controller().Keypad().Close();
    page->Layout();
  }
  page->DetachHandlers();
}
BENCHMARK(BM_ControllerPageKeypadOpenAndClose)->Unit(benchmark::kMicrosecond);

void BM_DesignCodeChoiceTap(benchmark::State& state) {
  benchsupport::BootedPlatform booted;
  const auto panel = std::make_shared<ui::calculation::DesignCodeChoicePanel>();
  // An empty handler keeps the cost of a listener out of the figure.
  panel->SetChanged([] {});
  booted.Show(panel, 375, 200);
  for (auto _ : state) {
    // Nothing in the loop picks another code, so from the second iteration on the tap repeats the
    // choice already made.
    panel->SelectStrengthDesign();
    benchmark::DoNotOptimize(panel->SelectedKey());
  }
}
BENCHMARK(BM_DesignCodeChoiceTap)->Unit(benchmark::kMicrosecond);

}  // namespace
