// Benchmarks of a frame calculation under a design code: assembly of the sketch frame, the
// unfactored solve and one solve per combination, each with its equilibrium tests.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/project/frame/FrameAnalysis.h"
#include "engine/project/frame/FrameAssembly.h"
#include "engine/records/MemberModel.h"
#include "engine/records/MemberSummary.h"
#include "numeric/QuantityKind.h"

namespace {

using engine::project::FrameAnalysis;
using engine::project::FrameAssembly;
using engine::project::MemberInputs;
using engine::records::CalculationInputBlock;
using engine::records::InputValue;
using engine::records::ProjectDocument;
using engine::records::RangeInputValue;
using engine::records::SketchMember;
using engine::records::SketchNode;
using numeric::Quantity;
using numeric::QuantityKind;

// The number is taken as already being in the kind's base unit and nothing is converted, so
// callers write 200e9 for a stress and 6 for a length.
Quantity Q(QuantityKind kind, double v) { return Quantity::FromBaseValue(kind, v); }

SketchNode Node(std::string id, double x, double y, bool support) {
  SketchNode n;
  n.Id = std::move(id);
  n.Position.X = Q(QuantityKind::Length, x);
  n.Position.Y = Q(QuantityKind::Length, y);
  // One argument sets all three flags, so a node built here has either all of them or none.
  n.Flag1 = n.Flag2 = n.Flag3 = support;
  return n;
}

// Dead, live and snow loads on every member, and its own weight (dead): the allowable-stress
// generator makes eight combinations of them (the counter shows the count).
CalculationInputBlock Block(const std::string& key, double length) {
  CalculationInputBlock c;
  auto model = std::make_shared<engine::records::MemberModel>();
  model->ElasticModulus = Q(QuantityKind::Stress, 200e9);
  model->UnitWeight = Q(QuantityKind::ForcePerVolume, 77e3);
  c.MemberModel = model;
  auto summary = std::make_shared<engine::records::MemberSummary>();
  summary->Area = Q(QuantityKind::Area, 9.5e-3);
  summary->SecondMoment = Q(QuantityKind::SecondMoment, 3.3e-4);
  c.MemberSummary = summary;
  c.IncludeSelfWeight = true;
  // Weight per length is area times unit weight, 9.5e-3 × 77e3 = 731.5. The two numbers are
  // repeated from the summary and the model above, so a change to either must be made here too.
  c.SelfWeight = 9.5e-3 * 77e3;
  // The same w is given at 0 and at length, which makes the load uniform over the whole member.
  // The key goes in front of the id, so loads of different members keep different ids: "m0D" on
  // the first, "m1D" on the second.
  auto range = [&](const char* id, const char* category, double w) {
    auto v = engine::records::ToRangeInputValue(Q(QuantityKind::Length, 0), Q(QuantityKind::ForcePerLength, w),
                                                Q(QuantityKind::Length, length), Q(QuantityKind::ForcePerLength, w));
    v.Id = key + id;
    v.Category = category;
    return std::make_shared<const RangeInputValue>(std::move(v));
  };
  c.DistributedLoads = std::make_shared<const std::vector<std::shared_ptr<const RangeInputValue>>>(
      std::vector<std::shared_ptr<const RangeInputValue>>{range("D", "1", -10e3), range("L", "3", -5e3)});
  // The point load sits at midspan: 3 on a member of length 6, 2 on one of length 4.
  auto point = engine::records::ToInputValue(Q(QuantityKind::Length, length / 2), Q(QuantityKind::Force, 2e3),
                                             std::nullopt);
  point.Id = key + "S";
  point.Category = "12";
  c.PointLoads = std::make_shared<const std::vector<std::shared_ptr<const InputValue>>>(
      std::vector<std::shared_ptr<const InputValue>>{std::make_shared<const InputValue>(std::move(point))});
  return c;
}

// What one solve needs. Inputs holds one block per member of Project, paired with it by the
// member's id.
struct Frame {
  ProjectDocument Project;
  MemberInputs Inputs;
};

// Ten members: a two-storey, two-bay frame (six columns, four beams); or one member on two nodes.
Frame Make(bool single) {
  std::vector<SketchNode> nodes;
  std::vector<SketchMember> members;
  MemberInputs inputs;
  // The id comes from the count before the push, so members are m0, m1 and so on in order of the
  // calls. The length isn't worked out from the nodes: it must agree with their spacing, 6 across
  // a bay and 4 up a storey. The inputs entry reads the id first, because the push moves the
  // member away.
  auto member = [&](const std::string& a, const std::string& b, double length) {
    SketchMember m;
    m.Id = "m" + std::to_string(members.size());
    m.StartNodeId = a;
    m.EndNodeId = b;
    inputs.emplace_back(*m.Id, Block(*m.Id, length));
    members.push_back(std::move(m));
  };
  if (single) {
    nodes = {Node("a", 0, 0, true), Node("b", 6, 0, true)};
    member("a", "b", 6);
  } else {
    // Nine nodes, n00 to n22, named by level and then bay, at x = 0, 6, 12 and y = 0, 4, 8. Only
    // level 0 is supported. The names stay unique because both indices are single digits.
    for (int level = 0; level < 3; ++level) {
      for (int bay = 0; bay < 3; ++bay) {
        nodes.push_back(Node("n" + std::to_string(level) + std::to_string(bay), 6.0 * bay, 4.0 * level, level == 0));
      }
    }
    // Each storey adds three columns and then the two beams at their tops, 2 × (3 + 2) = 10
    // members: m0 to m2 are the lower columns, m3 and m4 the beams on level 1. The names must
    // match those of the node loop.
    for (int level = 0; level < 2; ++level) {
      for (int bay = 0; bay < 3; ++bay) {
        member("n" + std::to_string(level) + std::to_string(bay),
               "n" + std::to_string(level + 1) + std::to_string(bay), 4);
      }
      for (int bay = 0; bay < 2; ++bay) {
        member("n" + std::to_string(level + 1) + std::to_string(bay),
               "n" + std::to_string(level + 1) + std::to_string(bay + 1), 6);
      }
    }
  }
  Frame f;
  // The vectors are moved from here on, so the member lambda, which numbers by the vector's size,
  // must not be called after this.
  f.Project.Nodes = std::make_shared<const std::vector<SketchNode>>(std::move(nodes));
  f.Project.Members = std::make_shared<const std::vector<SketchMember>>(std::move(members));
  f.Inputs = std::move(inputs);
  return f;
}

void Run(benchmark::State& state, bool single) {
  // Built once outside the timed loop, so the timing covers assembly and solve but not the making
  // of loads and nodes.
  const Frame frame = Make(single);
  std::size_t combinations = 0;
  for (auto _ : state) {
    const auto assembly = FrameAssembly::Build(frame.Project, frame.Inputs);
    const auto set = FrameAnalysis::Solve(assembly.Model, assembly.CategorisedLoads, std::string("ASD"));
    combinations = set.Combinations.size();
    benchmark::DoNotOptimize(set);
  }
  // The count is that of the last iteration; as the frame is const and the code fixed, every
  // iteration has the same input.
  state.counters["combinations"] = static_cast<double>(combinations);
}

void TenMemberFrame(benchmark::State& state) { Run(state, false); }
BENCHMARK(TenMemberFrame)->Unit(benchmark::kMicrosecond);

void SingleMember(benchmark::State& state) { Run(state, true); }
BENCHMARK(SingleMember)->Unit(benchmark::kMicrosecond);

}  // namespace
