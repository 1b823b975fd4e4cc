// Benchmarks of the project documents: the sketch editor's change by copy (clone a project of 60
// nodes and 50 members and replace one member) and a sketch point's conversion into a vector.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/records/PointValues.h"
#include "engine/records/ProjectDocument.h"
#include "numeric/Quantity.h"
#include "numeric/UnitDefinitions.h"
#include "util/base/GuidText.h"

namespace {

using engine::records::ProjectDocument;
using engine::records::QuantityTriple;
using engine::records::SketchMember;
using engine::records::SketchNode;
using numeric::Quantity;
using U = numeric::UnitDefinitions;

// Both coordinates are taken as millimetres; the triple's other members keep their defaults.
QuantityTriple Point(double x, double y) {
  QuantityTriple p;
  p.X = Quantity::Of(U::Millimetre().Key, x);
  p.Y = Quantity::Of(U::Millimetre().Key, y);
  return p;
}

ProjectDocument SixtyNodesFiftyMembers() {
  ProjectDocument project;
  project.Id = util::GuidText::NewShortId();
  std::vector<SketchNode> nodes(60);
  for (int i = 0; i < 60; ++i) {
    nodes[i].Id = util::GuidText::NewShortId();
    // The nodes form a grid of ten columns 1000 mm apart and six rows 3000 mm apart: node 25 has
    // column 5 and row 2, so it lies at (5000, 6000).
    nodes[i].Position = Point(1000.0 * (i % 10), 3000.0 * (i / 10));
    nodes[i].Flag2 = i < 10;
  }
  std::vector<SketchMember> members(50);
  for (int i = 0; i < 50; ++i) {
    members[i].Id = util::GuidText::NewShortId();
    members[i].Text1 = util::GuidText::NewShortId();
    members[i].StartNodeId = nodes[i].Id;
    // Each member runs from a node to the one directly above it in the next row. The last, member
    // 49, ends at node 59, so 50 is the most members this rule allows with 60 nodes.
    members[i].EndNodeId = nodes[i + 10].Id;
  }
  project.Nodes = std::make_shared<const std::vector<SketchNode>>(std::move(nodes));
  project.Members = std::make_shared<const std::vector<SketchMember>>(std::move(members));
  return project;
}

void ProjectReplaceOneMember(benchmark::State& state) {
  const ProjectDocument project = SixtyNodesFiftyMembers();
  SketchMember released = (*project.Members)[25];
  released.Flag1 = true;
  for (auto _ : state) {
    // The project's list is const and shared, so it is copied whole before one entry is replaced.
    // The project itself stays unchanged, and each iteration starts from the same 50 members.
    auto members = std::make_shared<std::vector<SketchMember>>(*project.Members);
    (*members)[25] = released;
    // Moving the pointer hands over the new list without copying its members a second time.
    ProjectDocument changed = project.With(&ProjectDocument::Members, std::move(members));
    benchmark::DoNotOptimize(changed);
  }
}
BENCHMARK(ProjectReplaceOneMember);

void QuantityTripleToDoubleVector(benchmark::State& state) {
  const QuantityTriple point = Point(2500, 1200);
  for (auto _ : state) {
    benchmark::DoNotOptimize(point.ToDoubleVector());
  }
}
BENCHMARK(QuantityTripleToDoubleVector);

}  // namespace
