// The material and shape panels on a booted phone page (375 points wide) bound to a page
// controller over an in-memory design of the catalogue's A992 on a W18X50: one layout and drawing
// of each panel with all its rows into the document recorder, and one commit of the elastic
// modulus from the keypad's hand-over to the refreshed panel (the binder's gated write, the store
// through a document code that keeps nothing, the update scheduled but not run, and the panel's
// refresh with its catalogue look-up; no calculation). Goals: a panel's layout and drawing under
// 4 ms, a commit under 8 ms. Run from the project folder, or with PROJECT_SOURCE_DIR set (the
// fonts, texts and catalogues).
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/bench_page_controller/IdlePage.h"
#include "bench/support/BootedPlatform.h"
#include "bench/support/ShownElement.h"
#include "engine/codes/catalogue/PropertySet.h"
#include "engine/project/catalogue/MaterialCatalog.h"
#include "engine/project/catalogue/SectionCatalog.h"
#include "engine/records/MemberModel.h"
#include "engine/records/MemberSummary.h"
#include "engine/records/SectionProperties.h"
#include "geometry/drawing/DrawingRecorder.h"
#include "numeric/UnitDefinitions.h"
#include "ui/ios/host/IosDisplayMetrics.h"
#include "ui/navigation/binding/BoundDesign.h"
#include "ui/navigation/binding/PageController.h"
#include "ui/results/panels/MaterialPanel.h"
#include "ui/results/panels/ShapePanel.h"
#include "ui/screens/services/DesignServices.h"
#include "util/core/ContentSource.h"
#include "util/core/TextRegistry.h"

namespace {

using numeric::Quantity;
using numeric::UnitDefinitions;

// A phone page whose controller is bound to the A992 W18X50, its own weight applied.
struct ItemPage {
  ItemPage() {
    static const int loaded = [] {
      util::TextRegistry::LoadDocuments(util::TextRegistry::Default(), *util::ContentSource::Current());
      engine::project::SectionCatalog::CreateCurrent();
      return 0;
    }();
    static_cast<void>(loaded);
    engine::project::MaterialCatalog::Refilter();
    controller = bench_page::MakeIdleController();
    engine::records::MemberModel model;
    engine::records::MaterialKey key;
    key.MaterialId = "ASTM A992";
    model.Material = key;
    model.MaterialKind = "Steel";
    model.ElasticModulus = Quantity::Create(UnitDefinitions::Gigapascal(), 200);
    model.UnitWeight = Quantity::Create(UnitDefinitions::NewtonPerCubicMetre(), 77000);
    model.YieldStrength = Quantity::Create(UnitDefinitions::Megapascal(), 345);
    design->Model = std::make_shared<const engine::records::MemberModel>(model);
    section = ui::screens::DesignServices::LookupCatalogEntry("W18X50");
    engine::records::MemberSummary summary;
    summary.ShapeKind = section->KindName;
    summary.SecondMoment = section->SecondMomentX();
    summary.Area = section->Area();
    engine::records::SectionChoice choice;
    choice.Reference1 = "W18X50";
    summary.Section = choice;
    design->Summary = std::make_shared<const engine::records::MemberSummary>(summary);
    design->IncludeSelfWeight = true;
    controller->Gate().Run([&] { controller->Presenter().SetSource(design); });
    controller->SetPageUnitContext({std::string("Significant"), 4});
  }
  ~ItemPage() {
    for (const auto& panel : panels) panel->SetController(nullptr);
  }

  template <class Panel>
  std::shared_ptr<Panel> Show() {
    auto panel = std::make_shared<Panel>();
    panel->SetController(controller.get());
    benchsupport::ShowOnPage(booted, panel);
    panel->Refresh();
    panel->SetFrame(geometry::Box2D::Init(0, 0, 375, panel->MeasureHeight(375)));
    booted.Harness().RunUntilIdle();
    panels.push_back(panel);
    return panel;
  }

  benchsupport::BootedPlatform booted;
  std::shared_ptr<ui::navigation::BoundDesign> design = std::make_shared<ui::navigation::BoundDesign>();
  std::shared_ptr<const engine::codes::PropertySet> section;
  std::unique_ptr<ui::navigation::PageController> controller;
  std::vector<std::shared_ptr<ui::results::InputPanel>> panels;
};

void DrawPanelTree(ui::framework::Element& element, geometry::DrawingRecorder& recorder) {
  const geometry::Box2D box = element.Frame();
  recorder.SaveState();
  recorder.Translate(box.Left(), box.Top());
  element.Render(recorder);
  for (const auto& child : element.Children()) {
    if (!child->Hidden()) DrawPanelTree(*child, recorder);
  }
  recorder.RestoreState();
}

void LayOutAndDrawPanel(benchmark::State& state, ui::framework::Element& panel) {
  for (auto _ : state) {
    panel.LayoutChildren();
    for (const auto& child : panel.Children()) child->LayoutChildren();
    geometry::DrawingRecorder recorder(375, 500);
    DrawPanelTree(panel, recorder);
    benchmark::DoNotOptimize(recorder.Elements().size());
  }
}

void BM_MaterialPanelLayOutAndDraw(benchmark::State& state) {
  ItemPage page;
  auto panel = page.Show<ui::results::MaterialPanel>();
  LayOutAndDrawPanel(state, *panel);
}
BENCHMARK(BM_MaterialPanelLayOutAndDraw)->Unit(benchmark::kMillisecond);

void BM_ShapePanelLayOutAndDraw(benchmark::State& state) {
  ItemPage page;
  auto panel = page.Show<ui::results::ShapePanel>();
  engine::records::SectionProperties properties;
  properties.InertiaX = page.section->SecondMomentX().BaseValue();
  properties.InertiaY = page.section->SecondMomentY().BaseValue();
  panel->ShowSectionProperties(properties);
  LayOutAndDrawPanel(state, *panel);
}
BENCHMARK(BM_ShapePanelLayOutAndDraw)->Unit(benchmark::kMillisecond);

void BM_ModulusCommitToRefreshedPanel(benchmark::State& state) {
  ItemPage page;
  auto panel = page.Show<ui::results::MaterialPanel>();
  const std::optional<Quantity> moduli[] = {Quantity::Create(UnitDefinitions::Gigapascal(), 210),
                                            Quantity::Create(UnitDefinitions::Gigapascal(), 200)};
  const auto& commit = panel->ModulusRow()->ValueCommitted();
  for (auto _ : state) {
    for (const auto& modulus : moduli) commit(modulus);
  }
  if (page.design->Model->ElasticModulus.BaseValue() != 2.0e11) state.SkipWithError("the modulus was not stored");
  state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_ModulusCommitToRefreshedPanel)->Unit(benchmark::kMicrosecond);

}  // namespace
