// Result diagram sections on a booted phone page, two over one position (the beam's moment over a
// 6 m member, the marker at 1.5 m):
// - layout and drawing of one section into the document recorder (goal: under 16 ms, a frame);
// - one drag step of the marker on the second section through its touch controller, with both
//   sections redrawn (goal: under 8 ms).
// Run from the project folder, or with PROJECT_SOURCE_DIR set (the fonts).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/support/BootedPlatform.h"
#include "bench/support/FormatPage.h"
#include "bench/support/ShownElement.h"
#include "engine/records/AnalysisSetup.h"
#include "geometry/drawing/DrawingRecorder.h"
#include "numeric/BoundedVector.h"
#include "numeric/Quantity.h"
#include "numeric/UnitDefinitions.h"
#include "ui/framework/elements/PeerInterfaces.h"
#include "ui/framework/elements/PointerInput.h"
#include "ui/ios/host/IosDisplayMetrics.h"
#include "ui/results/entry/ResultBlock.h"
#include "ui/results/entry/ResultEntry.h"
#include "ui/results/figures/SeriesContent.h"
#include "ui/sketch/diagrams/DiagramSection.h"
#include "ui/sketch/diagrams/DrawingTouchController.h"
#include "ui/sketch/diagrams/PositionValue.h"
#include "ui/sketch/sections/ResultDiagramSection.h"

namespace {

using numeric::Quantity;

class SharedPositionPage : public benchsupport::FormatPage {
 public:
  SharedPositionPage() {
    const numeric::UnitKey metre = numeric::UnitDefinitions::Metre().Key;
    position_->SetPosition(Quantity(metre, 1.5));
    position_->SetEndUnit(metre);
  }
  [[nodiscard]] std::shared_ptr<ui::sketch::PositionValue> PositionValue() const override { return position_; }

 private:
  std::shared_ptr<ui::sketch::PositionValue> position_ = std::make_shared<ui::sketch::PositionValue>();
};

// M(x) = w x (L - x) / 2 with w = 10 kN/m over 6 m, every 0.25 m.
ui::results::ResultEntry BeamEntry() {
  std::vector<double> positions;
  std::vector<double> moments;
  for (int i = 0; i <= 24; ++i) {
    const double x = 0.25 * i;
    positions.push_back(x);
    moments.push_back(10000.0 * x * (6.0 - x) / 2.0);
  }
  engine::records::AnalysisSeries series;
  series.Positions = numeric::BoundedVector::FromDoubles(positions);
  series.Polynomial2 = numeric::BoundedVector::FromDoubles(moments);
  ui::results::ResultBlock block;
  block.SetSeries(series);
  block.SetShowMoment(true);
  ui::results::ResultEntry entry;
  entry.SetBlock(block);
  entry.SetNumberFormat({"Scientific", 3});
  entry.SetValue(Quantity(numeric::UnitDefinitions::Metre().Key, 6.0));
  return entry;
}

class Screen : public ui::framework::TypedElement<ui::framework::IPlainViewPeer> {
 public:
  std::shared_ptr<SharedPositionPage> page = std::make_shared<SharedPositionPage>();
  std::vector<std::shared_ptr<ui::sketch::ResultDiagramSection>> sections;

  Screen() {
    for (const double extra : {110.0, 22.0}) {
      auto section = std::make_shared<ui::sketch::ResultDiagramSection>();
      section->SetExtraHeight(extra);
      section->SetContent(std::make_shared<ui::results::MomentSeriesContent>());
      section->SetDiagramPage(page);
      sections.push_back(section);
    }
  }

 protected:
  void BuildContent() override { AddChildrenInOrder({sections[0], sections[1]}); }

 public:
  void LayoutChildren() override {
    double y = 0;
    for (const auto& section : sections) {
      const double height = section->Measure().Y();
      section->SetFrame(geometry::Box2D::Init(0, y, Bounds().Width(), height));
      y += height;
    }
  }
};

struct SectionPage {
  benchsupport::BootedPlatform booted;
  std::shared_ptr<Screen> screen = std::make_shared<Screen>();

  SectionPage() {
    benchsupport::ShowOnPage(booted, screen);
    const ui::results::ResultEntry entry = BeamEntry();
    for (const auto& section : screen->sections) section->ShowResult(entry);
    booted.Harness().RunUntilIdle();
  }
};

void Draw(ui::sketch::ResultDiagramSection& section) {
  const geometry::Box2D frame = section.Frame();
  geometry::DrawingRecorder recorder(frame.Width(), frame.Height());
  section.Draw(recorder);
  benchmark::DoNotOptimize(recorder.Elements().size());
}

void BM_SectionLayoutAndRender(benchmark::State& state) {
  SectionPage page;
  for (auto _ : state) {
    page.screen->LayoutChildren();
    Draw(*page.screen->sections[0]);
  }
}
BENCHMARK(BM_SectionLayoutAndRender)->Unit(benchmark::kMicrosecond);

ui::framework::PointerInput Finger(double x, double y) {
  ui::framework::PointerInput input;
  input.Position = numeric::DoubleVector::CreateXY(x, y);
  return input;
}

void BM_DragStepThroughBothSections(benchmark::State& state) {
  SectionPage page;
  ui::sketch::ResultDiagramSection& second = *page.screen->sections[1];
  ui::sketch::DrawingTouchController& controller = *second.TouchController();
  Draw(second);
  const double start = *controller.Section()->MarkerStrip().MarkerX();
  controller.TouchesBegan(Finger(start, 44.0));
  double offset = 0.0;
  for (auto _ : state) {
    offset = offset > 200.0 ? 0.0 : offset + 3.0;
    controller.TouchesMoved(Finger(start + offset, 44.0));
    for (const auto& section : page.screen->sections) Draw(*section);
  }
  controller.TouchesEnded(Finger(start + offset, 44.0));
}
// Every step appends to the pending list the page would empty; a fixed count keeps it small.
BENCHMARK(BM_DragStepThroughBothSections)->Unit(benchmark::kMicrosecond)->Iterations(20000);

}  // namespace
