// Benchmark of one sketch drawing without members at 390 x 600 points: the grid with its labels,
// the measure and focus read-outs with the touch line, and 20 nodes with their support symbols (both
// passes) and each with a force in x, a force in y and a moment, into the document recorder and
// into the native canvas (2 pixels per point). Goal: under 16 ms (one frame).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/bench_sketch/SketchBenchPlatform.h"
#include "bench/support/BenchSetUp.h"
#include "bench/support/PhoneEnvironment.h"
#include "engine/records/DocumentPackage.h"
#include "engine/records/ProjectDocument.h"
#include "geometry/drawing/Box2D.h"
#include "geometry/drawing/CharacterWidthTable.h"
#include "geometry/drawing/DrawingRecorder.h"
#include "geometry/drawing/GraphicsPlatform.h"
#include "geometry/drawing/SolidBrush.h"
#include "numeric/QuantityKindTags.h"
#include "numeric/UnitDefinitions.h"
#include "numeric/UnitPreferences.h"
#include "ui/ios/canvas/DisplayScale.h"
#include "ui/ios/canvas/NativeCanvas.h"
#include "ui/ios/canvas/PlatformFonts.h"
#include "ui/sketch/frame/SketchLayout.h"
#include "ui/sketch/frame/SketchParts.h"
#include "ui/sketch/frame/SketchPalette.h"
#include "ui/symbols/theme/AppTheme.h"
#include "util/core/FrameworkOptions.h"

namespace {

using ui::sketch::SketchParts;

// The bitmap size is cast from these to int, so keep them whole numbers; a fraction would be cut
// off there.
constexpr double kWidth = 390;
constexpr double kHeight = 600;

numeric::Quantity Of(const numeric::UnitDefinition& unit, double v) { return numeric::Quantity::Of(unit.Key, v); }

// A portal frame's worth of nodes: 20 on a 5 x 4 grid of 2 m bays, every fixity among them, each
// with both forces and a moment, the measure on one node and another selected.
struct BenchSketch {
  ui::sketch::SketchState state;
  ui::sketch::SketchEditContext context;
  ui::sketch::UnitContext units;
  numeric::TransformMatrix transform;
  // Both tables are derived from the state at the end of the constructor. They are not refreshed
  // by Draw, so a later change to the state would need them built again.
  ui::sketch::NodeTable nodes;
  ui::sketch::NodeResultTable results;

  BenchSketch() {
    auto project = std::make_shared<engine::records::ProjectDocument>();
    auto nodeList = std::make_shared<std::vector<engine::records::SketchNode>>();
    ui::sketch::SketchResults sketchResults;
    for (int i = 0; i < 20; ++i) {
      engine::records::SketchNode node;
      node.Id = "n" + std::to_string(i);
      // The remainder gives the column and the integer division the row: node 7 lies at x = 4 m, y
      // = 2 m. The whole grid spans 8 x 6 m.
      node.Position.X = Of(numeric::UnitDefinitions::Metre(), 2.0 * (i % 5));
      node.Position.Y = Of(numeric::UnitDefinitions::Metre(), 2.0 * (i / 5));
      // The three lowest bits of the index set the flags, so node 5 (binary 101) has the first and
      // third. The pattern repeats every 8 nodes, which puts all eight combinations among the 20.
      node.Flag1 = (i & 1) != 0;
      node.Flag2 = (i & 2) != 0;
      node.Flag3 = (i & 4) != 0;
      nodeList->push_back(node);
      engine::records::NodeValues values;
      values.Key = node.Id;
      // The values vary so that both signs occur: the second runs from -12.5 to 6.5 kN and the
      // moment from 36 to -40 kNm, passing exactly zero at node 9.
      values.Values = {Of(numeric::UnitDefinitions::Kilonewton(), 3.0 + i),
                       Of(numeric::UnitDefinitions::Kilonewton(), -12.5 + i),
                       Of(numeric::UnitDefinitions::KilonewtonMetre(), 36.0 - 4.0 * i)};
      values.Position = node.Position;
      sketchResults.NodeResults.push_back(values);
    }
    project->Nodes = nodeList;
    project->Settings.Units = std::make_shared<numeric::UnitPreferenceMap>();
    project->Settings.Units->emplace(std::string(numeric::QuantityKindTags::Force),
                                     numeric::UnitDefinitions::Kilonewton().Key);
    project->Settings.Units->emplace(std::string(numeric::QuantityKindTags::Moment),
                                     numeric::UnitDefinitions::KilonewtonMetre().Key);
    // Node positions are in metres but the preferred length unit is the foot, so a length shown in
    // these units has to be converted: one 2 m bay is about 6.56 ft.
    project->Settings.Units->emplace(std::string(numeric::QuantityKindTags::Length),
                                     numeric::UnitDefinitions::Foot().Key);
    project->Settings.Text = "Standard";
    project->Settings.Code = 4;
    state.Model.Project = project;
    state.Results = sketchResults;

    // Only the end of the measure is set; its start stays empty.
    ui::sketch::Measure measure;
    measure.To = engine::records::DrawAnchor{};
    measure.To->Node = "n7";
    auto selection = std::make_shared<engine::records::EditorSelection>();
    selection->SubjectId = "n12";
    // Nodes 3 and 8 share x = 6 m and lie one row apart, so the touch line spans 2 m in y.
    auto touch = std::make_shared<engine::records::EditorTouchState>();
    touch->PrimaryId = "n3";
    touch->TargetId = "n8";
    context = {std::make_shared<const ui::sketch::Measure>(measure), selection, touch};
    units.Units = numeric::UnitPreferences::FromMap(project->Settings.Units);
    units.FormatText = "Standard";
    units.SignificantDigits = 4;
    // Keeps 44 points free on every side, a box of 302 x 512 points.
    transform = ui::sketch::SketchLayout::FitTransform(ui::sketch::SketchLayout::Bounds(*project),
                                                       geometry::Box2D::Init(44, 44, kWidth - 88, kHeight - 88));
    // Has to follow the assignments of the project and the results above, since both tables are
    // read from the state.
    nodes = ui::sketch::SketchTables::Nodes(state.Model);
    results = ui::sketch::SketchTables::NodeResults(state);
  }

  // The order of the calls is the stacking order, as later parts are drawn over earlier ones. The
  // grid goes between the two passes of the node symbols, and the focus read-out comes last. The
  // selection and touch state are lent as plain pointers; the context keeps them alive.
  void Draw(geometry::IDrawingTarget& target) const {
    const geometry::Box2D view = geometry::Box2D::Init(0, 0, kWidth, kHeight);
    const auto& model = state.Model;
    SketchParts::DrawNodeSymbols(target, model, transform, context.Selection.get(), context.Touch.get(), false, 0.5);
    SketchParts::DrawGrid(target, model, transform, view, geometry::ColorRgba(255, 190, 190, 190), 0.0);
    SketchParts::DrawNodeSymbols(target, model, transform, context.Selection.get(), context.Touch.get(), true, 0.3);
    SketchParts::DrawNodeForces(target, model, transform, context.Selection.get(), results, units);
    SketchParts::DrawMeasureReadout(target, transform, view, context, nodes, 20, 34, units);
    SketchParts::DrawTouchLine(target, transform, context, nodes);
    SketchParts::DrawGridLabels(target, model, transform, view, geometry::ColorRgba(255, 100, 100, 100), 34);
    SketchParts::DrawFocusReadout(target, transform, context, nodes, view, 20, 34, units);
  }
};

void BM_SketchIntoRecorder(benchmark::State& state) {
  InstallSketchPlatform();
  const BenchSketch sketch;
  // Created after the sketch is built, so the set-up lies outside its lifetime.
  const benchsupport::AllocationCounter allocations(state);
  for (auto _ : state) {
    // Every pass starts with an empty recorder, so the element count does not grow from pass to
    // pass.
    geometry::DrawingRecorder recorder(kWidth, kHeight);
    sketch.Draw(recorder);
    benchmark::DoNotOptimize(recorder.Elements().size());
  }
}
BENCHMARK(BM_SketchIntoRecorder)->Unit(benchmark::kMillisecond);

void BM_SketchIntoNativeCanvas(benchmark::State& state) {
  InstallSketchPlatform();
  const BenchSketch sketch;
  // One bitmap is made before the loop and reused, so creating it is not timed. At 2 pixels per
  // point it measures 780 x 1200 pixels.
  const auto canvas = ui::ios::NativeCanvas::CreateBitmap(static_cast<int>(kWidth), static_cast<int>(kHeight),
                                                          ui::ios::CanvasOpacity::Opaque,
                                                          ui::ios::BitmapOptions::AtScale(2.0));
  const geometry::SolidBrush white(geometry::ColorRgba::White);
  for (auto _ : state) {
    // Paints over the previous pass, so every drawing starts from the same white background. This
    // fill is part of the measured time.
    canvas->FillRectangle(&white, 0, 0, kWidth, kHeight);
    sketch.Draw(*canvas);
  }
}
BENCHMARK(BM_SketchIntoNativeCanvas)->Unit(benchmark::kMillisecond);

}  // namespace
