// Tests of the frame solver on members built from spans and supports, and on frames made by
// hand, against closed-form beam results.
//
// References: AISC Steel Construction Manual, 16th ed., Table 3-23 ("Shears, moments and
// deflections": simple beam, beam fixed at both ends, beam fixed at one end and supported at the
// other, cantilever, continuous beam of two equal spans), under uniform and point loads, and the
// end forces of support settlements of fixed-fixed and propped beams (12EI/L^3, 6EI/L^2, 3EI/L^3,
// 3EI/L^2: McGuire, Gallagher and Ziemian, Matrix Structural Analysis, 2nd ed., chapter 4); the
// three-moment equation for continuous beams of equal spans (Timoshenko and Young, Theory of
// Structures, section 9.3). Section: IPE 300 about its strong axis, I = 8356 cm^4, A = 53.8 cm^2
// (published section table), E = 210 GPa.
//
// Sign conventions checked here: reactions and displacements in global axes (y up); reaction
// moments and element end moments counter-clockwise positive; node rotations are the solved
// rotation freedoms, minus the slope (a sagging simple beam turns +wL^3/(24EI) at its start).
#include "engine/loads/LoadSystem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string_view>

#include "engine/loads/LoadModel.h"
#include "engine/records/ElementKindTags.h"
#include "services/guard/Exceptions.h"
#include "tests/support/TestSupport.h"
#include "tests/support/BoundedValues.h"

namespace engine::loads {
namespace {

using numeric::BoundedDouble;
using records::FrameElement;
using records::FrameModel;
using records::FrameNode;
using records::FrameSolution;
using records::LoadRecord;
using Kinds = records::ElementKindTags;

constexpr double E = 210e9;
constexpr double I = 8356e-8;
constexpr double A = 53.8e-4;
constexpr double EI = E * I;  // 1.75476e7 N m^2
constexpr double L = 6.0;
constexpr double w = -10e3;  // 10 kN/m downward
constexpr double P = -50e3;  // 50 kN downward
constexpr double Tol = 1e-9;

using testsupport::F;

LoadRecord Uniform(double intensity, double length) {
  records::DistributedLoad load;
  load.StartValue = F(intensity);
  load.EndValue = F(intensity);
  load.StartPosition = 0;
  load.EndPosition = F(length);
  load.Angle = F(std::numbers::pi / 2);
  return load;
}

LoadRecord PointAt(double value, double a, double angle = std::numbers::pi / 2) {
  records::PointLoad load;
  load.Value = F(value);
  load.Position = F(a);
  load.Angle = F(angle);
  return load;
}

struct Support {
  std::string_view kind;
  double position;
  double spring = 0;
  std::optional<double> settlement = std::nullopt;
};

// A member on the given supports, span i carrying loads[i] (positions from the span start).
FrameModel Member(const std::vector<Support>& supports, const std::vector<std::vector<LoadRecord>>& loads = {}) {
  std::vector<std::shared_ptr<const records::SpanSupport>> made;
  for (const Support& s : supports) {
    auto support = std::make_shared<records::SpanSupport>();
    support->Source = "node at " + std::to_string(s.position);
    support->Kind = std::string(s.kind);
    support->Position = s.position;
    support->Spring = s.spring;
    support->Settlement = s.settlement;
    made.push_back(std::move(support));
  }
  std::vector<SpanLoads> items;
  for (std::size_t i = 0; i + 1 < supports.size(); ++i) {
    SpanLoads item;
    item.Span.IsLast = i + 2 == supports.size();
    item.Span.Modulus = E;
    item.Span.Inertia = I;
    item.Span.Area = A;
    item.Span.StartPosition = supports[i].position;
    item.Span.EndPosition = supports[i + 1].position;
    item.Span.StartSupport = made[i];
    item.Span.EndSupport = made[i + 1];
    if (i < loads.size()) item.Loads.assign(loads[i].begin(), loads[i].end());
    items.push_back(std::move(item));
  }
  return LoadModel::BuildFrameModel(items);
}

FrameElement Element(int32_t start, int32_t end, double inertia = I, double area = A) {
  FrameElement e;
  e.StartNode = start;
  e.EndNode = end;
  e.Modulus = F(E);
  e.Inertia = F(inertia);
  e.Area = F(area);
  return e;
}

FrameNode Node(double x, double y, bool fixedX = false, bool fixedY = false, bool fixedRotation = false) {
  FrameNode n;
  n.X = x;
  n.Y = y;
  n.FixedX = fixedX;
  n.FixedY = fixedY;
  n.FixedRotation = fixedRotation;
  return n;
}

FrameModel Model(std::vector<FrameNode> nodes, std::vector<FrameElement> elements,
                 std::vector<std::vector<LoadRecord>> loads = {}) {
  loads.resize(elements.size());
  FrameModel model;
  model.Nodes = std::make_shared<std::vector<FrameNode>>(std::move(nodes));
  model.Elements = std::make_shared<std::vector<FrameElement>>(std::move(elements));
  model.ElementLoads = std::make_shared<std::vector<std::vector<LoadRecord>>>(std::move(loads));
  return model;
}

FrameSolution Solved(const FrameModel& model) {
  auto solution = LoadSystem::Solve(model);
  if (!solution) throw std::runtime_error("the frame has no solution");
  return *solution;
}

double Value(const BoundedDouble& x) { return x.Value(); }

// Every applied force and the reactions balance: per global component and in moments about the
// origin (counter-clockwise), within relative 1e-9 of the applied loads.
void ExpectGlobalEquilibrium(const FrameModel& model, const FrameSolution& solution) {
  double fx = 0, fy = 0, m = 0, scale = 0, momentScale = 0;
  const auto add = [&](double x, double y, double gx, double gy, double couple) {
    fx += gx;
    fy += gy;
    m += x * gy - y * gx + couple;
    scale += std::fabs(gx) + std::fabs(gy);
    momentScale += std::fabs(x * gy) + std::fabs(y * gx) + std::fabs(couple);
  };
  const auto& nodes = *model.Nodes;
  for (std::size_t k = 0; k < nodes.size(); ++k) {
    const auto& r = solution.NodeResults[k];
    add(nodes[k].X, nodes[k].Y, r.ReactionX.Value(), r.ReactionY.Value(), r.ReactionMoment.Value());
    add(nodes[k].X, nodes[k].Y, nodes[k].LoadX.value_or(0), nodes[k].LoadY.value_or(0), 0);
  }
  for (std::size_t i = 0; i < model.Elements->size(); ++i) {
    const FrameElement& e = (*model.Elements)[i];
    const FrameNode& s = nodes[static_cast<std::size_t>(e.StartNode)];
    const FrameNode& t = nodes[static_cast<std::size_t>(e.EndNode)];
    const double length = std::hypot(t.X - s.X, t.Y - s.Y);
    const double c = (t.X - s.X) / length;
    const double sn = (t.Y - s.Y) / length;
    // A local force (along, across) at distance a from the start, in global axes.
    const auto force = [&](double along, double across, double a) {
      add(s.X + a * c, s.Y + a * sn, along * c - across * sn, along * sn + across * c, 0);
    };
    for (const LoadRecord& load : (*model.ElementLoads)[i]) {
      if (const auto* p = std::get_if<records::PointLoad>(&load)) {
        const double angle = p->Angle->Value();
        force(p->Value.Value() * std::cos(angle), p->Value.Value() * std::sin(angle), p->Position.Value());
      } else if (const auto* mo = std::get_if<records::PointMoment>(&load)) {
        add(0, 0, 0, 0, mo->Value.Value());
      } else {
        const auto& d = std::get<records::DistributedLoad>(load);
        const double a = d.StartPosition.Value();
        const double len = d.EndPosition.Value() - a;
        const double w1 = d.StartValue.Value();
        const double w2 = d.EndValue.Value();
        const double angle = d.Angle->Value();
        // The trapezoid as a rectangle and a triangle, each at its centroid.
        for (const auto& [total, at] : {std::pair{w1 * len, a + len / 2}, {(w2 - w1) * len / 2, a + 2 * len / 3}}) {
          force(total * std::cos(angle), total * std::sin(angle), at);
        }
      }
    }
  }
  EXPECT_NEAR(0, fx, 1e-9 * scale);
  EXPECT_NEAR(0, fy, 1e-9 * scale);
  EXPECT_NEAR(0, m, 1e-9 * momentScale);
}

TEST(LoadSystem, SimpleBeamUnderUniformAndPointLoads) {
  // Simple beam, uniform load: R = wL/2, end rotations wL^3/(24EI).
  const FrameModel udl = Member({{Kinds::Pinned, 0}, {Kinds::Roller, L}}, {{Uniform(w, L)}});
  const FrameSolution a = Solved(udl);
  EXPECT_NEAR_REL(30e3, Value(a.NodeResults[0].ReactionY), Tol);
  EXPECT_NEAR_REL(30e3, Value(a.NodeResults[1].ReactionY), Tol);
  EXPECT_NEAR_REL(-w * L * L * L / (24 * EI), Value(a.NodeResults[0].Rotation), Tol);  // +5.1289e-3
  EXPECT_NEAR_REL(w * L * L * L / (24 * EI), Value(a.NodeResults[1].Rotation), Tol);
  ExpectGlobalEquilibrium(udl, a);

  // Simple beam, point load at a = 2 (b = 4): R1 = Pb/L, R2 = Pa/L.
  const FrameModel point = Member({{Kinds::Pinned, 0}, {Kinds::Roller, L}}, {{PointAt(P, 2)}});
  const FrameSolution b = Solved(point);
  EXPECT_NEAR_REL(-P * 4 / L, Value(b.NodeResults[0].ReactionY), Tol);  // 33.333 kN
  EXPECT_NEAR_REL(-P * 2 / L, Value(b.NodeResults[1].ReactionY), Tol);  // 16.667 kN
  ExpectGlobalEquilibrium(point, b);
}

TEST(LoadSystem, FixedEndedBeamsCarryTheFixedEndActions) {
  // Uniform load: R = wL/2 = 30 kN, end moments wL^2/12 = 30 kN m, no displacement.
  const FrameModel udl = Member({{Kinds::Fixed, 0}, {Kinds::Fixed, L}}, {{Uniform(w, L)}});
  const FrameSolution a = Solved(udl);
  const double m = -w * L * L / 12;
  EXPECT_NEAR_REL(30e3, Value(a.NodeResults[0].ReactionY), Tol);
  EXPECT_NEAR_REL(30e3, Value(a.NodeResults[1].ReactionY), Tol);
  EXPECT_NEAR_REL(m, Value(a.NodeResults[0].ReactionMoment), Tol);
  EXPECT_NEAR_REL(-m, Value(a.NodeResults[1].ReactionMoment), Tol);
  const auto& [start, end] = a.ElementResults[0].EndActions;
  EXPECT_EQ(0, Value(std::get<0>(start)));
  EXPECT_NEAR_REL(30e3, Value(std::get<1>(start)), Tol);
  EXPECT_NEAR_REL(m, Value(std::get<2>(start)), Tol);
  EXPECT_EQ(0, Value(std::get<0>(end)));
  EXPECT_NEAR_REL(30e3, Value(std::get<1>(end)), Tol);
  EXPECT_NEAR_REL(-m, Value(std::get<2>(end)), Tol);
  for (const auto& r : a.NodeResults) {
    EXPECT_EQ(0, r.DisplacementX.Value());
    EXPECT_EQ(0, r.DisplacementY.Value());
    EXPECT_EQ(0, r.Rotation.Value());
  }
  ExpectGlobalEquilibrium(udl, a);

  // Point load at a = 2: M1 = Pab^2/L^2 = 44.444 kN m, M2 = Pa^2b/L^2 = 22.222 kN m,
  // R1 = Pb^2(3a + b)/L^3 = 37.037 kN, R2 = Pa^2(a + 3b)/L^3 = 12.963 kN.
  const double pa = 2, pb = 4;
  const FrameModel point = Member({{Kinds::Fixed, 0}, {Kinds::Fixed, L}}, {{PointAt(P, pa)}});
  const FrameSolution b = Solved(point);
  EXPECT_NEAR_REL(-P * pa * pb * pb / (L * L), Value(b.NodeResults[0].ReactionMoment), Tol);
  EXPECT_NEAR_REL(P * pa * pa * pb / (L * L), Value(b.NodeResults[1].ReactionMoment), Tol);
  EXPECT_NEAR_REL(-P * pb * pb * (3 * pa + pb) / (L * L * L), Value(b.NodeResults[0].ReactionY), Tol);
  EXPECT_NEAR_REL(-P * pa * pa * (pa + 3 * pb) / (L * L * L), Value(b.NodeResults[1].ReactionY), Tol);
  ExpectGlobalEquilibrium(point, b);
}

TEST(LoadSystem, CantileverAndProppedCantilever) {
  // Cantilever, uniform load: R = wL = 60 kN, M = wL^2/2 = 180 kN m, tip deflection wL^4/(8EI)
  // = 92.320 mm down, tip rotation wL^3/(6EI) = 0.020516 rad.
  const FrameModel cantilever = Member({{Kinds::Fixed, 0}, {Kinds::FreeEnd, L}}, {{Uniform(w, L)}});
  const FrameSolution a = Solved(cantilever);
  EXPECT_NEAR_REL(-w * L, Value(a.NodeResults[0].ReactionY), Tol);
  EXPECT_NEAR_REL(-w * L * L / 2, Value(a.NodeResults[0].ReactionMoment), Tol);
  EXPECT_NEAR_REL(w * L * L * L * L / (8 * EI), Value(a.NodeResults[1].DisplacementY), Tol);
  EXPECT_NEAR_REL(-w * L * L * L / (6 * EI), Value(a.NodeResults[1].Rotation), Tol);
  ExpectGlobalEquilibrium(cantilever, a);

  // Fixed at one end, supported at the other: 5wL/8 = 37.5 kN, 3wL/8 = 22.5 kN, M = wL^2/8.
  const FrameModel propped = Member({{Kinds::Fixed, 0}, {Kinds::Roller, L}}, {{Uniform(w, L)}});
  const FrameSolution b = Solved(propped);
  EXPECT_NEAR_REL(-5 * w * L / 8, Value(b.NodeResults[0].ReactionY), Tol);
  EXPECT_NEAR_REL(-3 * w * L / 8, Value(b.NodeResults[1].ReactionY), Tol);
  EXPECT_NEAR_REL(-w * L * L / 8, Value(b.NodeResults[0].ReactionMoment), Tol);
  ExpectGlobalEquilibrium(propped, b);
}

TEST(LoadSystem, ContinuousBeamAndInternalHinge) {
  // Two equal spans, uniform load: 3wL/8, 10wL/8, 3wL/8; support moment wL^2/8 = 45 kN m.
  const FrameModel twoSpans = Member({{Kinds::Pinned, 0}, {Kinds::Pinned, L}, {Kinds::Pinned, 2 * L}},
                                     {{Uniform(w, L)}, {Uniform(w, L)}});
  const FrameSolution a = Solved(twoSpans);
  EXPECT_NEAR_REL(-3 * w * L / 8, Value(a.NodeResults[0].ReactionY), Tol);
  EXPECT_NEAR_REL(-10 * w * L / 8, Value(a.NodeResults[1].ReactionY), Tol);
  EXPECT_NEAR_REL(-3 * w * L / 8, Value(a.NodeResults[2].ReactionY), Tol);
  EXPECT_NEAR_REL(w * L * L / 8, Value(std::get<2>(a.ElementResults[0].EndActions.second)), Tol);
  EXPECT_NEAR_REL(-w * L * L / 8, Value(std::get<2>(a.ElementResults[1].EndActions.first)), Tol);
  ExpectGlobalEquilibrium(twoSpans, a);

  // Fixed - hinge - fixed over 6 m, hinge at 3 m: two cantilevers of 3 m meeting without shear:
  // each fixed end carries w 3 = 30 kN and w 3^2/2 = 45 kN m.
  const FrameModel hinged = Member({{Kinds::Fixed, 0}, {Kinds::Hinge, 3}, {Kinds::Fixed, 6}},
                                   {{Uniform(w, 3)}, {Uniform(w, 3)}});
  const FrameSolution b = Solved(hinged);
  EXPECT_NEAR_REL(30e3, Value(b.NodeResults[0].ReactionY), Tol);
  EXPECT_NEAR_REL(30e3, Value(b.NodeResults[2].ReactionY), Tol);
  EXPECT_NEAR_REL(45e3, Value(b.NodeResults[0].ReactionMoment), Tol);
  EXPECT_NEAR_REL(-45e3, Value(b.NodeResults[2].ReactionMoment), Tol);
  EXPECT_EQ(0, b.NodeResults[1].Rotation.Value());
  ExpectGlobalEquilibrium(hinged, b);
}

TEST(LoadSystem, FreeNodesReportReactionsZeroWithinTheirBounds) {
  const FrameSolution cantilever = Solved(Member({{Kinds::Fixed, 0}, {Kinds::FreeEnd, L}}, {{Uniform(w, L)}}));
  const FrameSolution hinged = Solved(Member({{Kinds::Fixed, 0}, {Kinds::Hinge, 3}, {Kinds::Fixed, 6}},
                                             {{Uniform(w, 3)}, {Uniform(w, 3)}}));
  for (const auto* r : {&cantilever.NodeResults[1], &hinged.NodeResults[1]}) {
    EXPECT_TRUE(r->ReactionX.IsZero()) << r->ReactionX.ToString();
    EXPECT_TRUE(r->ReactionY.IsZero()) << r->ReactionY.ToString();
    EXPECT_TRUE(r->ReactionMoment.IsZero()) << r->ReactionMoment.ToString();
  }
}

TEST(LoadSystem, SpringsCarryTheirShareAsReactions) {
  // A spring under the load of a simple beam of 6 m: it takes P d0 / (d0 + 1/k) with the beam's
  // own mid-span flexibility d0 = L^3/(48EI) = 2.5645e-7 m/N, i.e. 10 205.2 N, and sinks by
  // that force over k.
  const double k = 1e6;
  const FrameModel model = Member({{Kinds::Pinned, 0}, {Kinds::Spring, 3, k}, {Kinds::Roller, 6}},
                                  {{}, {PointAt(P, 0)}});
  const FrameSolution a = Solved(model);
  const double d0 = L * L * L / (48 * EI);
  const double force = -P * d0 / (d0 + 1 / k);
  EXPECT_NEAR_REL(force, Value(a.NodeResults[1].ReactionY), Tol);
  EXPECT_NEAR_REL(-force / k, Value(a.NodeResults[1].DisplacementY), Tol);  // -10.205 mm
  ExpectGlobalEquilibrium(model, a);

  // The spring acts along the element too: a free node held by a spring k = EA/L against an
  // element of the same axial stiffness shares an axial load P equally.
  const double axial = E * A / L;
  std::vector<FrameElement> elements{Element(0, 1)};
  elements[0].StartSpring = BoundedDouble::Exact(axial);
  FrameNode loaded = Node(0, 0);
  loaded.LoadX = 40e3;
  const FrameModel spring = Model({loaded, Node(L, 0, true, true, true)}, elements);
  const FrameSolution b = Solved(spring);
  EXPECT_NEAR_REL(40e3 / (axial + axial), Value(b.NodeResults[0].DisplacementX), Tol);
  EXPECT_NEAR_REL(-20e3, Value(b.NodeResults[0].ReactionX), Tol);
  EXPECT_NEAR_REL(-20e3, Value(b.NodeResults[1].ReactionX), Tol);
  ExpectGlobalEquilibrium(spring, b);
}

TEST(LoadSystem, SettlementsEnterTheForcesAndTheDisplacements) {
  const double delta = 0.01;  // 10 mm downward
  // Fixed at both ends, the end settling: shears 12EI delta/L^3 = 9 748.7 N, moments
  // 6EI delta/L^2 = 29 246 N m at both ends.
  const FrameModel fixed = Member({{Kinds::Fixed, 0}, {Kinds::Fixed, L, 0, -delta}});
  const FrameSolution a = Solved(fixed);
  EXPECT_NEAR_REL(12 * EI * delta / (L * L * L), Value(a.NodeResults[0].ReactionY), Tol);
  EXPECT_NEAR_REL(-12 * EI * delta / (L * L * L), Value(a.NodeResults[1].ReactionY), Tol);
  EXPECT_NEAR_REL(6 * EI * delta / (L * L), Value(a.NodeResults[0].ReactionMoment), Tol);
  EXPECT_NEAR_REL(6 * EI * delta / (L * L), Value(a.NodeResults[1].ReactionMoment), Tol);
  EXPECT_NEAR_REL(-delta, Value(a.NodeResults[1].DisplacementY), Tol);
  EXPECT_EQ(0, a.NodeResults[0].DisplacementY.Value());
  // The element's local displacements run through the settled support.
  EXPECT_NEAR_REL(-delta, a.ElementResults[0].Deformation->LocalDisplacements->at(4).Value(), Tol);
  ExpectGlobalEquilibrium(fixed, a);

  // Fixed and roller, the roller settling: 3EI delta/L^3 = 2 437.2 N, 3EI delta/L^2 = 14 623 N m.
  const FrameModel propped = Member({{Kinds::Fixed, 0}, {Kinds::Roller, L, 0, -delta}});
  const FrameSolution b = Solved(propped);
  EXPECT_NEAR_REL(-3 * EI * delta / (L * L * L), Value(b.NodeResults[1].ReactionY), Tol);
  EXPECT_NEAR_REL(3 * EI * delta / (L * L * L), Value(b.NodeResults[0].ReactionY), Tol);
  EXPECT_NEAR_REL(3 * EI * delta / (L * L), Value(b.NodeResults[0].ReactionMoment), Tol);
  EXPECT_NEAR_REL(-delta, Value(b.NodeResults[1].DisplacementY), Tol);
  ExpectGlobalEquilibrium(propped, b);

  // An inclined element (0, 0) -> (3, 4), length 5, fixed at both ends, the end settling 10 mm:
  // along the axis 0.8 delta, across it 0.6 delta. Axial force EA (0.8 delta)/L = 1.80768 MN,
  // shears 12EI (0.6 delta)/L^3 = 10 107.4 N, moments 6EI (0.6 delta)/L^2 = 25 268.5 N m.
  FrameNode settling = Node(3, 4, true, true, true);
  settling.SettlementY = -delta;
  const FrameModel inclined = Model({Node(0, 0, true, true, true), settling}, {Element(0, 1)});
  const FrameSolution c = Solved(inclined);
  const double li = 5;
  const double n = E * A * 0.8 * delta / li;
  const double v = 12 * EI * 0.6 * delta / (li * li * li);
  const double m = 6 * EI * 0.6 * delta / (li * li);
  const auto& [start, end] = c.ElementResults[0].EndActions;
  EXPECT_NEAR_REL(n, Value(std::get<0>(start)), Tol);
  EXPECT_NEAR_REL(v, Value(std::get<1>(start)), Tol);
  EXPECT_NEAR_REL(m, Value(std::get<2>(start)), Tol);
  EXPECT_NEAR_REL(-n, Value(std::get<0>(end)), Tol);
  EXPECT_NEAR_REL(-v, Value(std::get<1>(end)), Tol);
  EXPECT_NEAR_REL(m, Value(std::get<2>(end)), Tol);
  EXPECT_EQ(0, c.NodeResults[1].DisplacementX.Value());
  EXPECT_NEAR_REL(-delta, Value(c.NodeResults[1].DisplacementY), Tol);
  ExpectGlobalEquilibrium(inclined, c);
}

TEST(LoadSystem, AxialLoadsGoToTheTwoSupports) {
  // A load along the axis at a = 2 between two pinned ends: -Pb/L and -Pa/L.
  const double load = 50e3;
  const FrameModel model = Member({{Kinds::Pinned, 0}, {Kinds::Pinned, L}}, {{PointAt(load, 2, 0.0)}});
  const FrameSolution a = Solved(model);
  EXPECT_NEAR_REL(-load * 4 / L, Value(a.NodeResults[0].ReactionX), Tol);
  EXPECT_NEAR_REL(-load * 2 / L, Value(a.NodeResults[1].ReactionX), Tol);
  ExpectGlobalEquilibrium(model, a);
}

TEST(LoadSystem, EmptyModelsAndMechanismsHaveNoSolution) {
  EXPECT_FALSE(LoadSystem::Solve(Model({}, {})).has_value());
  // Elements released at both ends carry no shear: a free node between pinned ends can move.
  std::vector<FrameElement> elements{Element(0, 1), Element(1, 2)};
  for (auto& e : elements) e.StartReleased = e.EndReleased = true;
  EXPECT_FALSE(LoadSystem::Solve(Model({Node(0, 0, true, true), Node(3, 0), Node(6, 0, true, true)}, elements)));
}

TEST(LoadSystem, NodesNoElementTouchesReactToTheirOwnLoads) {
  FrameNode lonely = Node(10, 0, true, true, true);
  lonely.LoadY = -5e3;
  const FrameModel model = Model({Node(0, 0, true, true, true), Node(L, 0, true, true, true), lonely},
                                 {Element(0, 1)}, {{Uniform(w, L)}});
  const FrameSolution a = Solved(model);
  EXPECT_NEAR_REL(5e3, Value(a.NodeResults[2].ReactionY), Tol);
  EXPECT_NEAR_REL(30e3, Value(a.NodeResults[0].ReactionY), Tol);
}

TEST(LoadSystem, ValidationNamesTheFault) {
  const auto base = [] { return Model({Node(0, 0, true, true, true), Node(L, 0, true, true)}, {Element(0, 1)}); };
  struct Case {
    const char* source;
    FrameModel model;
    std::string message;
  };
  std::vector<Case> cases;
  {
    FrameModel m = Model({Node(0, 0, true, true, true), Node(L, 0, true, true)}, {Element(0, 2)});
    cases.push_back({"node outside", m, "element 0 refers to node 2, outside the 2 nodes of the model"});
  }
  {
    FrameModel m = base();
    m.ElementLoads = std::make_shared<std::vector<std::vector<LoadRecord>>>();
    cases.push_back({"loads short", m, "the frame model has 1 elements but loads for only 0"});
  }
  {
    FrameModel m = Model({Node(1, 2), Node(1, 2)}, {Element(0, 1)});
    cases.push_back({"coincident nodes", m,
                     "element 0 from node 0 at (1, 2) to node 1 at (1, 2) has no finite length greater than 0"});
  }
  {
    FrameModel m = Model({Node(0, 0), Node(L, 0)}, {Element(0, 1, I, 0)});
    cases.push_back({"zero area", m, "element 0 has area A 0; it must be finite and greater than 0"});
  }
  {
    FrameModel m = Model({Node(0, 0), Node(L, 0)}, {Element(0, 1, std::nan(""))});
    cases.push_back({"NaN inertia", m, "element 0 has second moment I NaN; it must be finite and greater than 0"});
  }
  {
    std::vector<FrameElement> e{Element(0, 1)};
    e[0].ShearArea = F(-1);
    cases.push_back({"negative shear area", Model({Node(0, 0), Node(L, 0)}, e),
                     "element 0 has shear area As -1; it must be finite and greater than 0"});
  }
  {
    std::vector<FrameElement> e{Element(0, 1)};
    e[0].EndSpring = F(-5);
    cases.push_back({"negative spring", Model({Node(0, 0), Node(L, 0)}, e),
                     "element 0 has end spring -5; it must be finite and at least 0"});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    testsupport::ExpectFailure<services::StrictGuardFailure>([&] { (void)LoadSystem::Solve(c.model); }, c.message);
  }
  FrameModel none;
  EXPECT_THROW((void)LoadSystem::Solve(none), services::NullReferenceError);
}

TEST(LoadSystem, SolvingLeavesTheModelAsItWas) {
  const FrameModel model = Member({{Kinds::Fixed, 0}, {Kinds::Roller, L, 0, -0.01}}, {{Uniform(w, L)}});
  const std::vector<FrameNode> nodes = *model.Nodes;
  const std::vector<FrameElement> elements = *model.Elements;
  (void)Solved(model);
  EXPECT_TRUE(nodes == *model.Nodes);
  EXPECT_TRUE(elements == *model.Elements);
  EXPECT_EQ(6, LoadSystem::DegreeCount(model));
}

// ---- Size ----

TEST(LoadSystem, ThirtySpanBeamMatchesTheThreeMomentEquation) {
  constexpr int spans = 30;
  std::vector<Support> supports;
  std::vector<std::vector<LoadRecord>> loads;
  for (int i = 0; i <= spans; ++i) supports.push_back({Kinds::Pinned, i * L});
  for (int i = 0; i < spans; ++i) loads.push_back({Uniform(w, L)});
  const FrameModel model = Member(supports, loads);
  const auto solution = LoadSystem::Solve(model);
  ASSERT_TRUE(solution.has_value());

  // Support moments m_i (hogging positive), m_0 = m_n = 0: m_{i-1} + 4 m_i + m_{i+1} = qL^2/2
  // with q = 10 kN/m, solved by the tridiagonal (Thomas) algorithm; interior reactions
  // R_i = qL + (2 m_i - m_{i-1} - m_{i+1}) / L.
  const double q = -w;
  std::vector<double> m(spans + 1, 0.0);
  {
    const int n = spans - 1;  // unknowns m_1 .. m_{n}
    std::vector<double> c(static_cast<std::size_t>(n)), d(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
      const double rhs = q * L * L / 2;
      const double denominator = 4 - (i > 0 ? c[static_cast<std::size_t>(i - 1)] : 0);
      c[static_cast<std::size_t>(i)] = 1 / denominator;
      d[static_cast<std::size_t>(i)] = (rhs - (i > 0 ? d[static_cast<std::size_t>(i - 1)] : 0)) / denominator;
    }
    for (int i = n - 1; i >= 0; --i) {
      m[static_cast<std::size_t>(i + 1)] =
          d[static_cast<std::size_t>(i)] - (i + 1 < n ? c[static_cast<std::size_t>(i)] * m[static_cast<std::size_t>(i + 2)] : 0);
    }
  }
  for (int i = 1; i < spans; ++i) {
    SCOPED_TRACE(i);
    const auto k = static_cast<std::size_t>(i);
    const double reaction = q * L + (2 * m[k] - m[k - 1] - m[k + 1]) / L;
    EXPECT_NEAR_REL(reaction, Value(solution->NodeResults[k].ReactionY), Tol);
  }
  ExpectGlobalEquilibrium(model, *solution);
}

TEST(LoadSystem, ThirtySpanBeamOnSpringsStaysPresentAndBalanced) {
  // Spring supports couple the whole beam, and the elimination's bounds grow faster than on rigid
  // supports; a regular beam must still come out present, balanced and with bounds below its
  // values.
  constexpr int spans = 30;
  std::vector<Support> supports;
  std::vector<std::vector<LoadRecord>> loads;
  for (int i = 0; i <= spans; ++i) {
    const bool end = i == 0 || i == spans;
    supports.push_back({end ? Kinds::Pinned : Kinds::Spring, i * L, end ? 0.0 : 1e7});
  }
  for (int i = 0; i < spans; ++i) loads.push_back({Uniform(w, L)});
  const FrameModel model = Member(supports, loads);
  const auto solution = LoadSystem::Solve(model);
  ASSERT_TRUE(solution.has_value());
  ExpectGlobalEquilibrium(model, *solution);
  for (std::size_t k = 1; k < spans; ++k) {
    const auto& r = solution->NodeResults[k];
    // A spring's reaction is its stiffness times the sinking of its node.
    EXPECT_NEAR_REL(-1e7 * r.DisplacementY.Value(), r.ReactionY.Value(), 1e-9);
    EXPECT_LT(r.DisplacementY.AbsoluteBound(), std::fabs(r.DisplacementY.Value()));
  }
}

// A plane frame of 3 bays of 6 m and 5 storeys of 3.5 m: 24 nodes, columns fixed at the base,
// uniform loads on the beams and wind loads at the left column.
FrameModel StoreyFrame() {
  constexpr int bays = 3;
  constexpr int storeys = 5;
  constexpr double bay = 6.0;
  constexpr double storey = 3.5;
  std::vector<FrameNode> nodes;
  for (int level = 0; level <= storeys; ++level) {
    for (int column = 0; column <= bays; ++column) {
      const bool base = level == 0;
      FrameNode node = Node(column * bay, level * storey, base, base, base);
      if (!base && column == 0) node.LoadX = 12e3;
      nodes.push_back(node);
    }
  }
  const auto id = [](int level, int column) { return level * (bays + 1) + column; };
  std::vector<FrameElement> elements;
  std::vector<std::vector<LoadRecord>> loads;
  for (int level = 1; level <= storeys; ++level) {
    for (int column = 0; column <= bays; ++column) {
      elements.push_back(Element(id(level - 1, column), id(level, column), 25170e-8, 149e-4));  // HEB 300 columns
      loads.emplace_back();
    }
    for (int column = 0; column < bays; ++column) {
      elements.push_back(Element(id(level, column), id(level, column + 1)));
      loads.push_back({Uniform(-25e3, bay), PointAt(-30e3, 2.0)});
    }
  }
  return Model(std::move(nodes), std::move(elements), std::move(loads));
}

TEST(LoadSystem, FiveStoreyFrameStaysInEquilibriumWithMeaningfulBounds) {
  const FrameModel model = StoreyFrame();
  ASSERT_EQ(24u, model.Nodes->size());
  const auto solution = LoadSystem::Solve(model);
  ASSERT_TRUE(solution.has_value());
  ExpectGlobalEquilibrium(model, *solution);
  for (std::size_t k = 4; k < solution->NodeResults.size(); ++k) {
    SCOPED_TRACE(k);
    const auto& r = solution->NodeResults[k];
    for (const BoundedDouble& x : {r.DisplacementX, r.DisplacementY, r.Rotation}) {
      EXPECT_LT(x.AbsoluteBound(), std::fabs(x.Value())) << x.ToString();
    }
  }
}

}  // namespace
}  // namespace engine::loads
