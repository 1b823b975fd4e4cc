// The page the input panel benchmarks share: a booted phone page (375 points wide) with a page
// controller over an in-memory design, and the layout and drawing of an element tree into the
// document recorder.
#pragma once

#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/bench_page_controller/IdlePage.h"
#include "bench/support/BootedPlatform.h"
#include "bench/support/ElementTree.h"
#include "bench/support/ShownElement.h"
#include "engine/records/DesignParameters.h"
#include "geometry/drawing/DrawingRecorder.h"
#include "numeric/Decimal.h"
#include "numeric/UnitDefinitions.h"
#include "ui/ios/host/IosDisplayMetrics.h"
#include "ui/navigation/binding/BoundDesign.h"
#include "ui/navigation/binding/PageController.h"
#include "ui/results/panels/InputPanel.h"
#include "util/core/ContentSource.h"
#include "util/core/TextRegistry.h"

namespace benchpanels {

using numeric::Quantity;
using numeric::UnitDefinitions;

// A phone page with a controller bound to a 6 m member at 30°, its own weight applied, n = 360.
struct PanelPage {
  PanelPage() {
    static const int loaded =
        util::TextRegistry::LoadDocuments(util::TextRegistry::Default(), *util::ContentSource::Current());
    static_cast<void>(loaded);
    controller = bench_page::MakeIdleController();
    design->Length = Quantity::Create(UnitDefinitions::Metre(), 6);
    design->Inclination = Quantity::Create(UnitDefinitions::Degree(), 30);
    design->IncludeSelfWeight = true;
    auto parameters = std::make_shared<engine::records::DesignParameters>();
    parameters->SegmentRatio = numeric::Decimal::FromDouble(360);
    design->Parameters = parameters;
    controller->Gate().Run([&] { controller->Presenter().SetSource(design); });
    controller->SetPageUnitContext({std::string("Significant"), 4});
  }
  ~PanelPage() {
    for (const auto& panel : panels) panel->SetController(nullptr);
  }

  // The element shown on the page, its controller set, refreshed once.
  template <class Panel>
  std::shared_ptr<Panel> Show() {
    auto panel = std::make_shared<Panel>();
    panel->SetController(controller.get());
    benchsupport::ShowOnPage(booted, panel);
    panel->SetFrame(geometry::Box2D::Init(0, 0, 375, panel->MeasureHeight(375)));
    panels.push_back(panel);
    return panel;
  }

  benchsupport::BootedPlatform booted;
  std::shared_ptr<ui::navigation::BoundDesign> design = std::make_shared<ui::navigation::BoundDesign>();
  std::unique_ptr<ui::navigation::PageController> controller;
  std::vector<std::shared_ptr<ui::results::InputPanel>> panels;
};

using benchsupport::DrawTree;
using benchsupport::LayOutTree;

// Lays the element out at 375 points and draws it and every descendant into a recorder.
inline void LayOutAndDraw(benchmark::State& state, ui::framework::Element& element) {
  for (auto _ : state) {
    LayOutTree(element);
    geometry::DrawingRecorder recorder(375, 400);
    DrawTree(element, recorder);
    benchmark::DoNotOptimize(recorder.Elements().size());
  }
}

}  // namespace benchpanels
