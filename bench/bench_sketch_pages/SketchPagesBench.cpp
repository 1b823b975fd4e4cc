// Benchmarks of what a tap and a document list ask of the sketch: one tap's hit tests over a frame
// of 20 members at 390 x 600 points (every node wide and narrow, every member band and every
// member end; goal: under 1 ms), and one grid preview laid out at 120 x 80 and drawn into the
// document recorder (goal: under 16 ms, one frame).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/support/BenchSetUp.h"
#include "bench/support/PublishedTheme.h"
#include "engine/records/ProjectDocument.h"
#include "geometry/drawing/Box2D.h"
#include "geometry/drawing/CharacterWidthTable.h"
#include "geometry/drawing/DrawingRecorder.h"
#include "numeric/UnitDefinitions.h"
#include "ui/sketch/frame/SketchHitTest.h"
#include "ui/sketch/frame/SketchLayout.h"
#include "ui/sketch/frame/SketchMembers.h"
#include "ui/sketch/pages/SketchPreviewControl.h"

namespace {

using numeric::DoubleVector;
using ui::sketch::SketchHitTest;
using ui::sketch::TouchReach;

// A frame of 21 nodes, 7 across at 3 m on 3 levels 3 m apart, and 20 members: the 12 beams of the
// two upper levels, the 7 ground-floor columns and one upper column; every fixity among the
// ground nodes.
engine::records::ProjectDocument BenchFrame() {
  engine::records::ProjectDocument frame;
  auto nodes = std::make_shared<std::vector<engine::records::SketchNode>>();
  auto members = std::make_shared<std::vector<engine::records::SketchMember>>();
  for (int i = 0; i < 21; ++i) {
    engine::records::SketchNode node;
    node.Id = "n" + std::to_string(i);
    node.Position.X = numeric::Quantity::Of(numeric::UnitDefinitions::Metre().Key, 3.0 * (i % 7));
    node.Position.Y = numeric::Quantity::Of(numeric::UnitDefinitions::Metre().Key, 3.0 * (i / 7));
    node.Flag1 = i < 7 && (i & 1) != 0;
    node.Flag2 = i < 7 && (i & 2) != 0;
    node.Flag3 = i < 7 && (i & 4) != 0;
    nodes->push_back(node);
  }
  const auto add = [&](int a, int b) {
    engine::records::SketchMember member;
    member.Id = "m" + std::to_string(members->size());
    member.StartNodeId = "n" + std::to_string(a);
    member.EndNodeId = "n" + std::to_string(b);
    members->push_back(member);
  };
  for (int level = 1; level < 3; ++level) {
    for (int bay = 0; bay < 6; ++bay) add(7 * level + bay, 7 * level + bay + 1);
  }
  for (int column = 0; column < 7; ++column) add(column, column + 7);
  add(7, 14);
  frame.Nodes = nodes;
  frame.Members = members;
  return frame;
}

void BM_OneTapsHitTests(benchmark::State& state) {
  const benchsupport::PublishedTheme theme(false);
  ui::sketch::SketchModel model;
  model.Project = std::make_shared<const engine::records::ProjectDocument>(BenchFrame());
  const auto transform = ui::sketch::SketchLayout::FitTransform(ui::sketch::SketchLayout::Bounds(*model.Project),
                                                                geometry::Box2D::Init(0, 0, 390, 600).Deflate(44));
  const auto nodes = ui::sketch::SketchTables::Nodes(model);
  ui::sketch::MemberBands bands;
  for (const auto& p : ui::sketch::SketchMembers::PlaceMembers(model, {}, transform, 1.0)) {
    bands.emplace_back(p.MemberId, p.Band);
  }
  const DoubleVector touch = DoubleVector::CreateXY(200, 300);
  const benchsupport::AllocationCounter allocations(state);
  for (auto _ : state) {
    benchmark::DoNotOptimize(SketchHitTest::HitNearestNode(*model.Project, touch, transform, std::nullopt, TouchReach::Wide));
    benchmark::DoNotOptimize(SketchHitTest::HitNearestNode(*model.Project, touch, transform, std::nullopt, TouchReach::Drawn));
    benchmark::DoNotOptimize(SketchHitTest::HitNearestMemberBand(model, touch, bands, transform));
    benchmark::DoNotOptimize(SketchHitTest::HitNearestMemberEnd(model, touch, nodes, transform));
  }
}
BENCHMARK(BM_OneTapsHitTests)->Unit(benchmark::kMicrosecond);

void BM_PreviewLayoutAndDraw(benchmark::State& state) {
  geometry::CharacterWidthTable::InstallBuiltInTables();
  const benchsupport::PublishedTheme theme(false);
  const engine::records::ProjectDocument frame = BenchFrame();
  const benchsupport::AllocationCounter allocations(state);
  for (auto _ : state) {
    auto preview = std::make_shared<ui::sketch::SketchPreviewControl>();
    preview->SetPadding(ui::framework::Margins(2.0));
    preview->SetSource([&frame] { return frame; });
    preview->SetFrame(geometry::Box2D::Init(0, 0, 120, 80));
    geometry::DrawingRecorder recorder(120, 80);
    preview->Draw(recorder);
    benchmark::DoNotOptimize(recorder.CreateRoot());
  }
}
BENCHMARK(BM_PreviewLayoutAndDraw)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
