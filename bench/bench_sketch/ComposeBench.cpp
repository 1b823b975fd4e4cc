// Benchmark of the whole calculation sketch drawn by the composer at 390 x 844 points, headless
// into the document recorder: a portal frame (two columns and a beam of I-sections) with
// deflections, loads and supports on every member, a selected node and a distance measure, and a
// frame of 20 members built the same way. Goal: under 16 ms (one frame) for the portal frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/bench_sketch/SketchBenchPlatform.h"
#include "engine/checks/shapes/ShapeModels.h"
#include "engine/codes/sections/ParametricShapes.h"
#include "engine/records/AnalysisSetup.h"
#include "engine/records/DocumentPackage.h"
#include "engine/records/ElementKindTags.h"
#include "engine/records/InputValues.h"
#include "engine/records/MemberSummary.h"
#include "engine/records/ProjectDocument.h"
#include "geometry/drawing/Box2D.h"
#include "geometry/drawing/DrawingRecorder.h"
#include "numeric/BoundedVector.h"
#include "numeric/QuantityKindTags.h"
#include "numeric/UnitDefinitions.h"
#include "numeric/UnitPreferences.h"
#include "ui/results/entry/ResultBlock.h"
#include "ui/sketch/frame/SketchComposer.h"
#include "ui/sketch/frame/SketchLayout.h"
#include "ui/sketch/frame/SketchView.h"
#include "ui/symbols/editor/SpanGeometry.h"
#include "ui/symbols/editor/SymbolModel.h"
#include "ui/symbols/editor/SymbolViewFactory.h"
#include "ui/symbols/scene/IInputValue.h"
#include "ui/symbols/scene/SceneElement.h"
#include "ui/symbols/scene/SymbolScene.h"
#include "util/core/LocalizedText.h"

namespace {

using numeric::DoubleVector;
using numeric::Quantity;
using numeric::UnitDefinitions;
using Tags = engine::records::ElementKindTags;

// The view box, the recorder size and the inset fit box in the constructor all derive from these
// two, so a new page size changes what is drawn as well as the scale.
constexpr double kWidth = 390;
constexpr double kHeight = 844;

Quantity Metres(double v) { return Quantity::Of(UnitDefinitions::Metre().Key, v); }

// The top and bottom flanges are equal, which leaves 300 - 2 x 12 = 276 mm of web between them.
// The constructor calls this once and every design shares the result.
std::shared_ptr<const engine::records::ShapeModel> IBeam() {
  engine::codes::IBeamShape shape;
  const auto mm = [](double v) { return Quantity::Of(UnitDefinitions::Millimetre().Key, v); };
  shape.Height = mm(300);
  shape.WebThickness = mm(8);
  shape.BottomFlangeWidth = mm(150);
  shape.BottomFlangeThickness = mm(12);
  shape.TopFlangeWidth = mm(150);
  shape.TopFlangeThickness = mm(12);
  shape.RootRadius = mm(10);
  return engine::checks::ShapeModels::Create(shape);
}

// A member's scene: a fixed support at its start when it stands on the ground, a distributed
// load over it and a point force at its middle.
std::shared_ptr<const ui::sketch::MemberScene> SceneOf(double length, bool grounded) {
  // Needs a current graphics platform for the fonts below, so InstallSketchPlatform has to run
  // before a frame is built.
  auto scene = ui::symbols::SymbolScene::Create();
  scene->SetLength(Metres(length));
  scene->SetFonts(geometry::GraphicsPlatform::RequireCurrent()->MeasuringTarget());
  // One geometry serves all elements of this scene; another member's scene gets its own.
  auto geometry = std::make_shared<ui::symbols::SpanGeometry>(std::make_shared<ui::symbols::SymbolModel>());
  std::vector<std::shared_ptr<ui::symbols::SceneElement>> elements;
  // Builds the element for a kind and gives it the record as its item. The order of the calls is
  // the order of the elements in the scene.
  const auto add = [&](std::string_view kind, ui::symbols::InputValueElement::Record record) {
    auto element = ui::symbols::SymbolViewFactory::CreateElement(scene, geometry, kind);
    element->SetItem(std::make_shared<ui::symbols::InputValueElement>(std::move(record)));
    elements.push_back(std::move(element));
  };
  if (grounded) add(Tags::Fixed, engine::records::ToBoundInputValue(Metres(0), Tags::Fixed, std::nullopt));
  // The same value is used at both ends of the range, so the load is even: -10 kN/m from 0 to the
  // member's length.
  const Quantity w = Quantity::Of(UnitDefinitions::KilonewtonPerMetre().Key, -10);
  add(Tags::Distributed, engine::records::ToRangeInputValue(Metres(0), w, Metres(length), w));
  // On a 6 m beam the force of -20 kN sits at 3 m.
  add(Tags::Force, engine::records::ToInputValue(Metres(length / 2), Quantity::Of(UnitDefinitions::Kilonewton().Key, -20),
                                                 std::nullopt));
  scene->SetElements(std::move(elements));
  return std::make_shared<const ui::sketch::MemberScene>(std::move(scene));
}

// A frame of `bays` bays of 6 m and `storeys` storeys of 4 m on fixed feet, plus `braces`
// diagonals in the first bays of the ground storey, every member an I-section with a sine-shaped
// deflection, loads and supports; the first foot selected and a measure across the first bay.
struct BenchFrame {
  ui::sketch::SketchState state;
  ui::sketch::SketchEditContext context;
  ui::sketch::UnitContext units;
  // Computed once in the constructor, so fitting the frame to the page is not part of the timed
  // drawing.
  numeric::TransformMatrix transform;

  // Makes (bays + 1) x (storeys + 1) nodes and storeys x (2 x bays + 1) + braces members: 1, 1, 0
  // gives 4 nodes and 3 members; 4, 2, 2 gives 15 nodes and 20 members. Bays and storeys must be
  // at least 1, because the measure ends at column 1 of level 1, and braces may not exceed bays,
  // or a diagonal would name a node that does not exist.
  BenchFrame(int bays, int storeys, int braces) {
    auto project = std::make_shared<engine::records::ProjectDocument>();
    auto nodes = std::make_shared<std::vector<engine::records::SketchNode>>();
    auto members = std::make_shared<std::vector<engine::records::SketchMember>>();
    // The hyphen keeps ids unique with two-digit numbers: column 1, level 11 is n1-11 while column
    // 11, level 1 is n11-1.
    const auto id = [](int column, int level) { return "n" + std::to_string(column) + "-" + std::to_string(level); };
    for (int level = 0; level <= storeys; ++level) {
      for (int column = 0; column <= bays; ++column) {
        engine::records::SketchNode node;
        node.Id = id(column, level);
        node.Position.X = Metres(6.0 * column);
        node.Position.Y = Metres(4.0 * level);
        // Only the feet at level 0 get the three flags; nodes higher up have none.
        node.Flag1 = node.Flag2 = node.Flag3 = level == 0;
        nodes->push_back(node);
      }
    }
    ui::sketch::SketchResults results;
    // Adds one member together with its result and its scene, all under the same id. The length is
    // not worked out from the nodes, so the caller must pass the distance that really lies between
    // them.
    const auto member = [&](const std::string& start, const std::string& end, double length, bool grounded) {
      engine::records::SketchMember m;
      // The id comes from the count before the member is added, so the first is m0 and ids stay
      // unique as long as nothing is removed.
      m.Id = "m" + std::to_string(members->size());
      m.StartNodeId = start;
      m.EndNodeId = end;
      members->push_back(m);
      std::vector<double> v;
      // 25 samples of half a sine wave: practically zero at both ends and -0.005 at the middle,
      // where i is 12.
      for (int i = 0; i <= 24; ++i) v.push_back(-0.005 * std::sin(3.141592653589793 * i / 24));
      const DoubleVector transverse = DoubleVector::FromSequence(v);
      // The moment of a beam under an even load, 25 samples along the member.
      std::vector<double> positions;
      std::vector<double> moments;
      for (int i = 0; i <= 24; ++i) {
        const double x = length * i / 24;
        positions.push_back(x);
        // This is w / 2 * x * (L - x) with w = 10 kN/m, the size of the distributed load in the
        // scene; the point force is left out. A 6 m member peaks at 5e3 x 3 x 3 = 45000 and both
        // ends are zero.
        moments.push_back(5e3 * x * (length - x));
      }
      engine::records::AnalysisSeries series;
      // Positions and moments are parallel lists, so they must keep the same number of samples.
      series.Positions = numeric::BoundedVector::FromDoubles(positions);
      series.Polynomial2 = numeric::BoundedVector::FromDoubles(moments);
      auto block = std::make_shared<ui::results::ResultBlock>();
      block->SetSeries(std::move(series));
      block->SetShowMoment(true);
      // The first vector is all zeros with as many entries as the sine, so the deflection lies
      // wholly in the second one.
      results.MemberResults.push_back(
          {m.Id, ui::sketch::Deflection{transverse.ZerosLike(), transverse, std::move(block)}});
      state.MemberScenes.emplace_back(m.Id, SceneOf(length, grounded));
    };
    // Each storey adds its columns first and then the beams on top of them. For the portal, m0 and
    // m1 are the columns and m2 is the beam; only columns of the lowest storey get a support in
    // their scene.
    for (int level = 0; level < storeys; ++level) {
      for (int column = 0; column <= bays; ++column) member(id(column, level), id(column, level + 1), 4.0, level == 0);
      for (int column = 0; column < bays; ++column) member(id(column, level + 1), id(column + 1, level + 1), 6.0, false);
    }
    // Runs from foot b to the next column's node at level 1, about 7.21 m long.
    for (int b = 0; b < braces; ++b) member(id(b, 0), id(b + 1, 1), std::hypot(6.0, 4.0), true);
    project->Nodes = nodes;
    project->Members = members;
    // The same map feeds the unit context further down, so the project and the drawing agree on
    // kilonewtons and kilonewton metres.
    project->Settings.Units = std::make_shared<numeric::UnitPreferenceMap>();
    project->Settings.Units->emplace(std::string(numeric::QuantityKindTags::Force), UnitDefinitions::Kilonewton().Key);
    project->Settings.Units->emplace(std::string(numeric::QuantityKindTags::Moment),
                                     UnitDefinitions::KilonewtonMetre().Key);
    project->Settings.Text = "Standard";
    project->Settings.Code = 4;
    state.Model.Project = project;
    const auto shape = IBeam();
    auto designs = std::make_shared<std::vector<engine::records::DesignWithShape>>();
    // One design per member, in member order, so both lists have the same length and index i means
    // the same member in each.
    for (std::size_t i = 0; i < members->size(); ++i) {
      auto summary = std::make_shared<engine::records::MemberSummary>();
      summary->Section = engine::records::SectionChoice{};
      auto design = std::make_shared<engine::records::DesignInput>();
      design->Summary = std::move(summary);
      designs->push_back(engine::records::DesignWithShape::Create(std::move(design), shape));
    }
    state.Model.Items = designs;
    state.Results = results;

    // From the first foot to the node one bay across and one storey up, so the ends are 6 m apart
    // in x and 4 m in y.
    ui::sketch::Measure measure;
    measure.From = engine::records::DrawAnchor{};
    measure.From->Node = id(0, 0);
    measure.To = engine::records::DrawAnchor{};
    measure.To->Node = id(1, 1);
    auto selection = std::make_shared<engine::records::EditorSelection>();
    selection->SubjectId = id(0, 0);
    context = {std::make_shared<const ui::sketch::Measure>(measure), selection,
               std::make_shared<engine::records::EditorTouchState>()};
    units.Units = numeric::UnitPreferences::FromMap(project->Settings.Units);
    units.FormatText = "Standard";
    units.SignificantDigits = 4;
    // Leaves 66 points free at the left and right and 88 at the top and bottom, a box of 258 x 668
    // points for the frame.
    transform = ui::sketch::SketchLayout::FitTransform(ui::sketch::SketchLayout::Bounds(*project),
                                                       geometry::Box2D::Init(66, 88, kWidth - 132, kHeight - 176));
  }

  // With a result kind, every member's diagram of that kind over one common range.
  void Draw(geometry::IDrawingTarget& target, std::optional<std::int32_t> resultKind = std::nullopt) const {
    // Starts at zero on every call, so nothing is carried from one drawing to the next.
    double minor = 0.0;
    const auto bands = ui::sketch::SketchComposer::Compose(
        target, util::LanguageChoice{0}, geometry::Box2D::Init(0, 0, kWidth, kHeight), transform, context, state,
        std::nullopt, {47, 34}, minor, resultKind, resultKind.has_value(), units);
    // Uses the result, so the compiler cannot drop the work as unneeded.
    benchmark::DoNotOptimize(bands.size());
  }
};

// Composes the frame of bays x storeys with braces into a recorder, with the result kind's
// diagrams when one is given.
void ComposeIntoRecorder(benchmark::State& state, int bays, int storeys, int braces,
                         std::optional<std::int32_t> resultKind) {
  // Comes before the frame because the member scenes ask for the current platform's fonts. Both
  // steps stay outside the loop and are not timed.
  InstallSketchPlatform();
  const BenchFrame frame(bays, storeys, braces);
  for (auto _ : state) {
    // A new recorder for each pass keeps the recorded elements from piling up; creating and
    // destroying it is part of the measured time.
    geometry::DrawingRecorder recorder(kWidth, kHeight);
    frame.Draw(recorder, resultKind);
    benchmark::DoNotOptimize(recorder.Elements().size());
  }
}

void BM_ComposePortalIntoRecorder(benchmark::State& state) { ComposeIntoRecorder(state, 1, 1, 0, std::nullopt); }
BENCHMARK(BM_ComposePortalIntoRecorder)->Unit(benchmark::kMillisecond);

// 10 columns, 8 beams and 2 braces make the 20 members.
void BM_ComposeTwentyMembersIntoRecorder(benchmark::State& state) {
  ComposeIntoRecorder(state, 4, 2, 2, std::nullopt);
}
BENCHMARK(BM_ComposeTwentyMembersIntoRecorder)->Unit(benchmark::kMillisecond);

// The same frame as the plain portal run, so the difference between the two times is the cost of
// asking for a result kind.
void BM_ComposePortalWithMomentDiagramsIntoRecorder(benchmark::State& state) {
  ComposeIntoRecorder(state, 1, 1, 0, 1);
}
BENCHMARK(BM_ComposePortalWithMomentDiagramsIntoRecorder)->Unit(benchmark::kMillisecond);

void BM_ComposeTwentyMembersWithMomentDiagramsIntoRecorder(benchmark::State& state) {
  ComposeIntoRecorder(state, 4, 2, 2, 1);
}
BENCHMARK(BM_ComposeTwentyMembersWithMomentDiagramsIntoRecorder)->Unit(benchmark::kMillisecond);

}  // namespace
