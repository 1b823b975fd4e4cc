// Tests of the displacement fields along an element: the end pieces, the evaluation rules, and
// deflections of solved beams against the beam tables.
//
// References (IPE 300 strong axis, I = 8356 cm^4, A = 53.8 cm^2, E = 210 GPa, so EI = 1.75476e7
// N m^2; L = 6 m, w = 10 kN/m, P = 50 kN at a = 2 m, both downward): AISC Manual Table 3-23, case
// 1 (simple span, uniform load: 5 w L^4 / (384 EI) at mid-span), case 8 (simple span, point load:
// P a^2 b^2 / (3 EI L) under the load), case 15 (fixed ends, uniform load: w L^4 / (384 EI)),
// case 18 (fixed ends, point load: P a^3 b^3 / (3 EI L^3) under the load), case 22 (cantilever,
// uniform load: w L^4 / (8 EI) at the tip).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/loads/ElementStiffness.h"
#include "engine/loads/LoadKernels.h"
#include "engine/loads/LoadModel.h"
#include "engine/loads/LoadSystem.h"
#include "engine/records/ElementKindTags.h"
#include "services/guard/Exceptions.h"
#include "tests/support/TestSupport.h"
#include "tests/engine/loads/SpanFixtures.h"
#include "tests/support/LoadRecordBuilders.h"
#include "tests/support/BoundedValues.h"
#include "tests/engine/loads/LoadTestValues.h"

namespace engine::loads {
namespace {

using fixtures::Span;
using testsupport::LinearLoad;
using testsupport::PointLoadAt;
using testsupport::PointMomentAt;

using numeric::BoundedDouble;
using numeric::BoundedVector;
using records::ElementDeformation;
using records::FrameElement;
using records::LoadRecord;
using Kinds = records::ElementKindTags;

using testsupport::F;
using testsupport::SameBits;
using testvalues::A;
using testvalues::E;
using testvalues::EI;
using testvalues::Element;
using testvalues::I;

// Builds by hand the record a solve would supply. The six local end values run axial, transverse,
// rotation at the start, then the same three at the end, so u[4] is the transverse displacement of
// the end node. Tests that index or shorten this vector rely on that order.
ElementDeformation Deformed(const FrameElement& element, double L, std::array<double, 6> u) {
  ElementDeformation deformation;
  deformation.LocalDisplacements = std::make_shared<std::vector<BoundedDouble>>();
  for (double value : u) deformation.LocalDisplacements->push_back(F(value));
  records::ElementGeometry geometry;
  geometry.Length = F(L);
  geometry.Cos = BoundedDouble(1);
  // The local stiffness is made from the same element, releases included, so a deformation must be
  // evaluated with the element it was built for.
  deformation.Stiffness = ElementStiffness::Local(element, geometry);
  return deformation;
}

// Puts a load into the variant's valueless state, which ordinary assignment does not reach.
// Emplacing destroys the held alternative first, and when building the new one throws, nothing is
// left to hold.
LoadRecord EmptyLoad() {
  struct Boom {
    operator records::PointLoad() const { throw std::runtime_error("no load"); }  // NOLINT: converts by design
  };
  LoadRecord load;
  try {
    // Boom goes in unconverted so that its conversion throws inside emplace. Converting it to a
    // PointLoad beforehand would throw before emplace began and leave the load intact.
    load.emplace<records::PointLoad>(Boom{});
  } catch (const std::runtime_error&) {
  }
  return load;
}

TEST(KernelEvaluation, EdgeCasesOfTheFields) {
  const double L = 5;
  const FrameElement held = Element(false, false);
  // All six values are nonzero and differ from each other, so a field that read the wrong entry or
  // dropped an end piece would show up in the numbers.
  const ElementDeformation still = Deformed(held, L, {0.001, 0.004, 0.0003, 0.002, -0.006, -0.0002});
  const std::vector<LoadRecord> none;
  struct Case {
    const char* source;
    std::function<void()> check;
  };
  // Each row holds its own check as a void lambda. A failing ASSERT returns from that lambda
  // alone, so the later rows still run. The lambdas capture by reference and must not outlive this
  // test.
  const Case cases[] = {
      {"no loads: the end pieces alone, both counting at L",
       [&] {
         const auto axial = LoadKernels::AxialPieces(held, none, still, F(L));
         const auto transverse = LoadKernels::TransversePieces(held, none, still, F(L));
         ASSERT_EQ(1u, axial.size());
         ASSERT_EQ(1u, transverse.size());
         EXPECT_TRUE(axial[0] == LoadKernels::AxialEndPiece(F(L), still));
         const BoundedVector r = LoadKernels::Evaluate(held, none, still, F(L), F(L));
         EXPECT_NEAR_REL(0.002, r[0].Value(), 1e-12);
         EXPECT_NEAR_REL(-0.006, r[1].Value(), 1e-12);
         // Without axial load the field is linear between the end values: 0.001 + (0.002 - 0.001)
         // * 2 / 5 = 0.0014 at x = 2.
         EXPECT_NEAR_REL(0.001 + 0.001 * 2 / L, LoadKernels::Evaluate(held, none, still, F(L), F(2))[0].Value(), 1e-12);
       }},
      {"a position at a point load belongs to the piece that starts there",
       [&] {
         // The point load at 2 splits the element into a piece before it and a piece from it to L.
         // Both polynomials meet at x = 2, so only a comparison of bits can tell which one was
         // chosen, and that they were not added together.
         const auto pieces = LoadKernels::KernelB(held, F(L), BoundedDouble(), F(L), PointLoadAt(-20000, 2));
         ASSERT_EQ(2u, pieces->size());
         EXPECT_TRUE(SameBits(LoadKernels::EvaluatePolynomial((*pieces)[1].Coefficients, F(2)),
                              LoadKernels::FilterByRange(*pieces, F(2))));
       }},
      {"positions outside the element give exact zeros",
       [&] {
         // The end displacements and both loads give nonzero polynomials near the ends, so an
         // exact zero outside can come only from leaving every piece out, not from extrapolating
         // one.
         const std::vector<LoadRecord> loads{PointLoadAt(-20000, 2), LinearLoad(0, -5000, L, -5000)};
         for (double x : {-0.001, L + 0.001}) {
           const BoundedVector r = LoadKernels::Evaluate(held, loads, still, F(L), F(x));
           EXPECT_TRUE(SameBits(BoundedDouble(), r[0]));
           EXPECT_TRUE(SameBits(BoundedDouble(), r[1]));
         }
       }},
      {"both ends released: the chord of the end translations, whatever the rotations",
       [&] {
         const FrameElement hinged = Element(true, true, true);
         // The rotations 0.03 and -0.05 are large beside the translations, so any leak into the
         // field would be plain. At x = 1.5 the chord gives 0.004 - 0.010 * 1.5 / 5 = 0.001.
         const ElementDeformation d = Deformed(hinged, L, {0, 0.004, 0.03, 0, -0.006, -0.05});
         for (double x : {0.0, 1.5, 5.0}) {
           EXPECT_NEAR_REL(0.004 + (-0.006 - 0.004) * x / L,
                           LoadKernels::Evaluate(hinged, none, d, F(L), F(x))[1].Value(), 1e-12);
         }
       }},
      {"without shear data the end piece takes the plain rotations",
       [&] {
         const auto piece = LoadKernels::TransverseEndPiece(held, F(L), still);
         // Coefficient 1 is the slope at x = 0. It is the start rotation with its sign turned, so
         // a positive rotation in the displacement vector means a falling deflection.
         EXPECT_TRUE(SameBits(-F(0.0003), piece.Coefficients[1]));
         EXPECT_TRUE(piece.ClosedAtEnd);
       }},
      {"a moment makes transverse pieces only",
       [&] {
         const std::vector<LoadRecord> loads{PointMomentAt(12000, 2)};
         EXPECT_EQ(1u, LoadKernels::AxialPieces(held, loads, still, F(L)).size());
         // The three are the end piece plus one piece on each side of the moment at x = 2. The
         // axial list above holds its end piece alone.
         EXPECT_EQ(3u, LoadKernels::TransversePieces(held, loads, still, F(L)).size());
       }},
      {"no positions give two empty vectors",
       [&] {
         // A count of zero is valid input: the result is still a pair, with nothing in either
         // vector.
         const auto [u, v] = LoadKernels::EvaluateAtPositions(held, none, F(L), still, BoundedVector(0));
         EXPECT_EQ(0, u.Count());
         EXPECT_EQ(0, v.Count());
       }},
      {"five coefficients fail through the guard",
       [&] {
         testsupport::ExpectFailure<services::StrictGuardFailure>(
             [] { (void)LoadKernels::EvaluatePolynomial(BoundedVector::FromValues({1, 2, 3, 4, 5}), F(1)); },
             "a displacement polynomial holds six coefficients: expected 6, found 5");
       }},
      {"an empty load fails",
       [&] {
         const LoadRecord empty = EmptyLoad();
         // The standard allows, but does not promise, a valueless variant after a throwing
         // emplace, so the state is confirmed before the failures below depend on it.
         ASSERT_TRUE(empty.valueless_by_exception());
         // The empty load stands second, so the evaluation has to get past a good load before it
         // meets the bad one. Its message names KernelA because the axial pieces are what fail
         // first.
         const std::vector<LoadRecord> loads{PointLoadAt(1, 1), empty};
         testsupport::ExpectFailures({
             {"KernelA", [&] { (void)LoadKernels::KernelA(held, F(L), BoundedDouble(), F(L), empty); },
              testsupport::FailsWith<services::NullReferenceError>,
              "LoadKernels.KernelA: a load must be a point load, a point moment or a distributed load; found an "
              "empty load"},
             {"KernelB", [&] { (void)LoadKernels::KernelB(held, F(L), BoundedDouble(), F(L), empty); },
              testsupport::FailsWith<services::NullReferenceError>,
              "LoadKernels.KernelB: a load must be a point load, a point moment or a distributed load; found an "
              "empty load"},
             {"evaluation",
              [&] { (void)LoadKernels::EvaluateAtPositions(held, loads, F(L), still, BoundedVector::FromDouble(1)); },
              testsupport::FailsWith<services::NullReferenceError>,
              "LoadKernels.KernelA: a load must be a point load, a point moment or a distributed load; found an "
              "empty load"},
         });
       }},
      {"absent or short displacements",
       [&] {
         ElementDeformation absent;
         testsupport::ExpectFailure<services::NullReferenceError>(
             [&] { (void)LoadKernels::AxialEndPiece(F(L), absent); },
             "the element deformation has no local displacements");
         ElementDeformation shortOne = still;
         // A fresh vector is assigned instead of shortening the old one, because the copied record
         // may share its vector with the deformation the other rows use. Five entries lack index
         // 5, the end rotation, which the transverse piece reads.
         shortOne.LocalDisplacements = std::make_shared<std::vector<BoundedDouble>>(5);
         EXPECT_THROW((void)LoadKernels::TransverseEndPiece(held, F(L), shortOne), std::out_of_range);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    c.check();
  }
}

// Evaluating many positions in one call must be interchangeable with separate calls, down to the
// last bit. A changed order of summing the pieces could alter the rounding, so a tolerance would
// hide it.
TEST(KernelEvaluation, PositionsGiveTheBitsOfEvaluatingOneByOne) {
  const double L = 6;
  const FrameElement element = Element(false, true, true);
  const ElementDeformation d = Deformed(element, L, {0.0004, -0.002, 0.001, 0.0009, 0.003, -0.0015});
  records::DistributedLoad spread = LinearLoad(1, -4000, 5, -9000);
  // The two slanted angles, in radians, give the loads both an axial and a transverse part, so u
  // and v each receive load pieces besides the end pieces.
  spread.Angle = F(1.2);
  records::PointLoad point = PointLoadAt(30000, 2.5);
  point.Angle = F(2.0);
  const std::vector<LoadRecord> loads{point, PointMomentAt(-15000, 4), spread};
  BoundedVector positions(21);
  // The step is 6 / 20 = 0.3, with both ends included. The loads' break points at 1, 2.5, 4 and 5
  // fall between positions, so the samples visit the pieces on either side of each.
  for (int i = 0; i <= 20; ++i) positions[i] = F(L * i / 20);
  const auto [u, v] = LoadKernels::EvaluateAtPositions(element, loads, F(L), d, positions);
  for (int i = 0; i <= 20; ++i) {
    SCOPED_TRACE(i);
    const BoundedVector r = LoadKernels::Evaluate(element, loads, d, F(L), positions[i]);
    EXPECT_TRUE(SameBits(r[0], u[i]));
    EXPECT_TRUE(SameBits(r[1], v[i]));
  }
}

// The nodes form a 3-4-5 triangle: length 5, cosine 0.6, sine 0.8. With local u along the element
// and v across it, the global parts are X = 0.6 u - 0.8 v and Y = 0.8 u + 0.6 v.
TEST(KernelEvaluation, DisplacementAtTurnsTheFieldsIntoGlobalAxes) {
  records::FrameNode start;
  records::FrameNode end;
  end.X = 3;
  end.Y = 4;
  const records::ElementGeometry geometry = LoadKernels::Geometry(start, end);
  const FrameElement element = Element(true, true);
  struct Case {
    const char* source;
    std::array<double, 6> ends;
    double u, v;  // at x = 2.5
  };
  // Both ends are released, so at mid-length each field is the mean of its end values whatever the
  // rotations: v = (0 + 0.02) / 2 = 0.01 and u = (0.001 + 0.003) / 2 = 0.002. The second row then
  // gives X = -0.0068 and Y = 0.0076.
  const Case cases[] = {{"transverse only", {0, 0, 0.3, 0, 0.02, -0.1}, 0, 0.01},
                        {"with an axial part", {0.001, 0, 0, 0.003, 0.02, 0}, 0.002, 0.01}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    const auto [X, Y] = LoadKernels::DisplacementAt(element, {}, geometry, Deformed(element, 5, c.ends), F(2.5));
    EXPECT_NEAR_REL(-0.8 * c.v + 0.6 * c.u, X.Value(), 1e-12);
    EXPECT_NEAR_REL(0.6 * c.v + 0.8 * c.u, Y.Value(), 1e-12);
  }
}

// ---- Solved beams ----

std::shared_ptr<records::SpanSupport> Support(std::string_view kind, double position,
                                              std::optional<double> settlement = std::nullopt) {
  // The support is returned through a shared pointer so that two neighbouring spans can be given
  // the very same object as their common support.
  auto s = std::make_shared<records::SpanSupport>();
  s->Source = std::string(kind) + "@" + std::to_string(position);
  s->Kind = std::string(kind);
  s->Position = position;
  // An absent settlement stays absent rather than becoming zero, so the model builder sees the
  // difference.
  s->Settlement = settlement;
  return s;
}

// Keeps the model beside its solution because a deflection needs both: the element and its loads
// come from the model, the length and end displacements from the solution. The index i must mean
// the same element in all three lists.
struct SolvedBeam {
  records::FrameModel model;
  records::FrameSolution solution;

  // v at x along element i, from its solved deformation and its loads.
  [[nodiscard]] double V(int i, double x) const {
    const records::ElementResult& result = solution.ElementResults.at(i);
    // Here x is measured from the start of element i, not from the start of the beam, so the
    // second span of a beam begins again at 0. The axial field is computed too and dropped.
    const auto [u, v] = LoadKernels::EvaluateAtPositions(model.Elements->at(i), model.ElementLoads->at(i),
                                                         result.Length, *result.Deformation,
                                                         BoundedVector::FromValues({F(x)}));
    return v[0].Value();
  }
};

SolvedBeam Solve(const std::vector<SpanLoads>& items) {
  SolvedBeam beam{LoadModel::BuildFrameModel(items), {}};
  auto solution = LoadSystem::Solve(beam.model);
  // This helper returns a value, so a fatal ASSERT cannot be used in it. A failed solve is
  // recorded as a test failure and the beam comes back with its default solution.
  EXPECT_TRUE(solution.has_value());
  if (solution) beam.solution = std::move(*solution);
  return beam;
}

using testvalues::L;
using testvalues::P;
using testvalues::w;

// Distances from the point load to the left and right supports. They must add up to L = 6 for the
// table formulas below to hold.
constexpr double a = 2, b = 4;

// Transverse values are positive upward, so the downward loads carry a minus sign, as do the
// expected deflections.
std::vector<std::optional<LoadRecord>> Uniform() { return {LinearLoad(0, -w, L, -w)}; }
std::vector<std::optional<LoadRecord>> Concentrated() { return {PointLoadAt(-P, a)}; }

TEST(KernelEvaluation, SolvedBeamsDeflectAsTheBeamTablesSay) {
  struct Case {
    const char* source;
    std::string_view startKind, endKind;
    bool uniform;
    double x, expected;
  };
  // Each expected value is the table formula written out, with the sign for downward. For the
  // first row, 5 * 10000 * 6^4 / (384 * 1.75476e7) = 0.0096167 m.
  const Case cases[] = {
      {"case 1: simple span, uniform, mid-span -9.6167 mm", Kinds::Pinned, Kinds::Roller, true, 3,
       -5 * w * L * L * L * L / (384 * EI)},
      {"case 8: simple span, point load, under it -10.1312 mm", Kinds::Pinned, Kinds::Roller, false, a,
       -P * a * a * b * b / (3 * EI * L)},
      {"case 15: fixed ends, uniform, mid-span -1.9233 mm", Kinds::Fixed, Kinds::Fixed, true, 3,
       -w * L * L * L * L / (384 * EI)},
      {"case 18: fixed ends, point load, under it -2.2514 mm", Kinds::Fixed, Kinds::Fixed, false, a,
       -P * a * a * a * b * b * b / (3 * EI * L * L * L)},
      {"case 22: cantilever, uniform, tip -92.320 mm", Kinds::Fixed, Kinds::FreeEnd, true, L,
       -w * L * L * L * L / (8 * EI)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    const SolvedBeam beam =
        Solve({Span(Support(c.startKind, 0), Support(c.endKind, L), true, c.uniform ? Uniform() : Concentrated())});
    EXPECT_NEAR_REL(c.expected, beam.V(0, c.x), 1e-9);
  }
  // The cantilever's tip is its node's result.
  const SolvedBeam cantilever = Solve({Span(Support(Kinds::Fixed, 0), Support(Kinds::FreeEnd, L), true, Uniform())});
  // Compares two routes to one number: the solver's displacement of the end node and the element's
  // field evaluated at x = L.
  EXPECT_NEAR_REL(cantilever.solution.NodeResults[1].DisplacementY.Value(), cantilever.V(0, L), 1e-9);
}

TEST(KernelEvaluation, ContinuousBeamStaysOnItsMiddleSupport) {
  // One support object ends the first span and starts the second, which makes the beam continuous
  // over it.
  const auto middle = Support(Kinds::Roller, L);
  const SolvedBeam beam = Solve({Span(Support(Kinds::Pinned, 0), middle, false, Uniform()),
                                 Span(middle, Support(Kinds::Roller, 2 * L), true, Uniform())});
  // A zero deflection has no relative error, so the tolerance at the support is scaled by the
  // largest sampled deflection. Theory puts that near w L^4 / (185 EI) = 4 mm, close to x = 2.5.
  double largest = 0;
  for (double x : {1.0, 2.0, 2.5, 3.0, 4.0}) largest = std::max(largest, std::fabs(beam.V(0, x)));
  // Without this floor, a field that was zero everywhere would satisfy the support checks below.
  ASSERT_GT(largest, 1e-4);
  EXPECT_NEAR(0, beam.V(0, L), 1e-9 * largest);
  // The same support seen from the other side, as the start of element 1.
  EXPECT_NEAR(0, beam.V(1, 0), 1e-9 * largest);
  // Symmetric about the middle support.
  EXPECT_NEAR_REL(beam.V(0, 2.5), beam.V(1, L - 2.5), 1e-9);
}

TEST(KernelEvaluation, TheFieldRunsThroughASettledSupport) {
  // The settlement is in metres and negative for downward. It enters through the end
  // displacements, so the field must arrive at exactly that level while the fixed start stays at
  // zero.
  const SolvedBeam beam =
      Solve({Span(Support(Kinds::Fixed, 0), Support(Kinds::Roller, L, -0.010), true, Uniform())});
  EXPECT_NEAR_REL(-0.010, beam.V(0, L), 1e-9);
  EXPECT_NEAR(0, beam.V(0, 0), 1e-12);
  EXPECT_NEAR_REL(beam.solution.NodeResults[1].DisplacementY.Value(), beam.V(0, L), 1e-9);
}

}  // namespace
}  // namespace engine::loads
