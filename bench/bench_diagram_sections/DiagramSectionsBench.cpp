// Cost of a diagram section as the user drags its marker:
// - one drag step of the marker drag source (finger mapped, snapped, stored, labels synced,
//   change raised) with the section's redraw (content and separator) into a new 768-wide document
//   recorder (goal: under 8 ms);
// - layout and drawing of the section's content and separator at 768 × 330 (goal: under 16 ms).
#include <benchmark/benchmark.h>

#include "bench/support/FormatPage.h"

#include <functional>
#include <memory>
#include <string>

#include "bench/support/PublishedTheme.h"
#include "geometry/drawing/Box2D.h"
#include "geometry/drawing/CharacterWidthTable.h"
#include "geometry/drawing/DrawingRecorder.h"
#include "numeric/Quantity.h"
#include "numeric/UnitDefinitions.h"
#include "ui/calculation/base/DiagramSectionBase.h"
#include "ui/calculation/base/MarkerDragSource.h"
#include "numeric/DoubleVector.h"
#include "ui/sketch/diagrams/DiagramSection.h"
#include "ui/sketch/diagrams/DrawingTouchController.h"
#include "ui/sketch/diagrams/IDiagramPage.h"
#include "ui/sketch/diagrams/PositionValue.h"
#include "ui/symbols/scene/DrawingStyleSet.h"

namespace {

constexpr double kWidth = 768.0;
constexpr double kHeight = 330.0;

// A page section's diagram: a 6 m member, the marker at 1.5 m, the separator shown.
struct SectionDiagram {
  // Published before the content is made: it takes its pens from the theme.
  benchsupport::PublishedTheme theme{false};
  std::shared_ptr<ui::calculation::MarkerDragSource> source = std::make_shared<ui::calculation::MarkerDragSource>();
  std::shared_ptr<ui::sketch::DiagramSection> content = std::make_shared<ui::sketch::DiagramSection>();
  std::shared_ptr<ui::sketch::DrawingTouchController> controller = std::make_shared<ui::sketch::DrawingTouchController>();
  ui::calculation::DiagramSectionBase section;

  SectionDiagram() {
    geometry::CharacterWidthTable::InstallBuiltInTables();
    const numeric::UnitKey metre = numeric::UnitDefinitions::Metre().Key;
    controller->SetPage(std::make_shared<benchsupport::FormatPage>());
    controller->SetSection(content);
    controller->SetHandle(source);
    controller->CreateLayers();
    controller->SetMemberRange(0.0, numeric::Quantity(metre, 6.0));
    auto position = std::make_shared<ui::sketch::PositionValue>();
    position->SetPosition(numeric::Quantity(metre, 1.5));
    position->SetEndUnit(metre);
    source->SetValueHolder(position);
    content->SetStyle(ui::symbols::DrawingStyleSet::CreateStandard());
    section.SetTouchController(controller);
    section.SetShowsSeparator(true);
  }
  void Redraw() {
    geometry::DrawingRecorder target(kWidth, kHeight);
    content->LayoutFrames(geometry::Box2D::Init(0, 0, kWidth, kHeight));
    content->DrawContent(target);
    section.DrawSeparator(target, kWidth);
    benchmark::DoNotOptimize(target.Elements().size());
  }
};

void BM_SectionLayoutAndDraw(benchmark::State& state) {
  SectionDiagram diagram;
  for (auto _ : state) diagram.Redraw();
}
BENCHMARK(BM_SectionLayoutAndDraw)->Unit(benchmark::kMicrosecond);

// The drag source's step as the controller runs it, then the redraw the controller's change asks for.
void BM_SectionDragStep(benchmark::State& state) {
  SectionDiagram diagram;
  diagram.Redraw();
  const double start = *diagram.content->MarkerStrip().MarkerX();
  diagram.source->StartDrag(numeric::DoubleVector::CreateXY(start, 100.0));
  const numeric::DoubleVector still = numeric::DoubleVector::Zero2();
  double offset = 0.0;
  for (auto _ : state) {
    offset = offset > 300.0 ? 0.0 : offset + 3.0;
    diagram.source->MoveTo(numeric::DoubleVector::CreateXY(start + offset, 100.0), still);
    diagram.Redraw();
  }
  diagram.source->EndDrag();
}
// Every step appends to the pending list the page would empty; a fixed count keeps it small.
BENCHMARK(BM_SectionDragStep)->Unit(benchmark::kMicrosecond)->Iterations(20000);

}  // namespace
