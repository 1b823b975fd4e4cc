// Tests of an element's result pieces along the member: the span's functions with the start end
// actions, and the displacement pieces moved to member positions.
//
// References (w = 10 kN/m, P = 50 kN at a = 2 m, L = 6 m, downward; sagging moments positive):
// simple span under w: shear wL/2 = 30 kN at the support, 0 and wL^2/8 = 45 kN m at mid-span
// (AISC Manual Table 3-23, case 1); under P: Pab/L = 66.667 kN m under the load (case 8); fixed
// ends under w: -wL^2/12 = -30 kN m at the ends, wL^2/24 = 15 kN m at mid-span (case 15); two
// equal spans under w: -wL^2/8 = -45 kN m over the middle support (case 29).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/analysis/core/BoundedPolynomial.h"
#include "engine/loads/KernelMemo.h"
#include "engine/loads/LoadKernels.h"
#include "engine/loads/LoadModel.h"
#include "engine/loads/LoadSystem.h"
#include "engine/loads/detail/KernelPieces.h"
#include "engine/records/AnalysisPieces.h"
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
using testsupport::PointLoadAt;

using numeric::BoundedDouble;
using numeric::BoundedVector;
using records::LoadRecord;
using records::PieceValues;
using Kinds = records::ElementKindTags;

using testsupport::F;
using testsupport::SameBits;

using testvalues::A;
using testvalues::E;
using testvalues::I;
using testvalues::L;
using testvalues::P;
using testvalues::w;

std::shared_ptr<records::SpanSupport> SupportOf(std::string_view kind, double position) {
  auto s = std::make_shared<records::SpanSupport>();
  s->Source = std::string(kind);
  s->Kind = std::string(kind);
  s->Position = position;
  return s;
}

records::DistributedLoad Uniform(double intensity) {
  records::DistributedLoad d;
  d.StartPosition = BoundedDouble();
  d.EndPosition = F(L);
  d.StartValue = F(intensity);
  d.EndValue = F(intensity);
  return d;
}

double At(const BoundedVector& p, double x) {
  if (p.IsAbsent()) return 0;
  double value = 0;
  for (int k = 5; k >= 0; --k) value = value * x + p[k].Value();
  return value;
}

// The sum over the pieces whose range holds x of one polynomial (selected by `slot`); a piece
// holds its end only when that end is the span's end.
double Sum(const std::vector<PieceValues>& pieces, double x, double spanEnd, BoundedVector PieceValues::*slot) {
  double sum = 0;
  for (const PieceValues& p : pieces) {
    const double s = p.Start.Value(), e = p.End.Value();
    if (s <= x && (x < e || (x == e && e == spanEnd))) sum += At(p.*slot, x);
  }
  return sum;
}

struct SolvedMember {
  std::vector<SpanLoads> items;
  records::FrameModel model;
  records::FrameSolution solution;

  // The result pieces of element i.
  [[nodiscard]] std::vector<PieceValues> Pieces(std::size_t i, KernelMemo* memo = nullptr) const {
    return LoadKernels::CollectForModel(model.Elements->at(i), items.at(i).Span, model.ElementLoads->at(i),
                                        solution.ElementResults.at(i), model.Nodes->at(i).X, memo);
  }
};

SolvedMember Solved(std::vector<SpanLoads> items) {
  SolvedMember member{std::move(items), {}, {}};
  member.model = LoadModel::BuildFrameModel(member.items);
  auto solution = LoadSystem::Solve(member.model);
  EXPECT_TRUE(solution.has_value());
  if (solution) member.solution = std::move(*solution);
  return member;
}

TEST(ElementResultPieces, SpanFunctionsCarryTheEndActionsIntoShearAndMoment) {
  struct Case {
    const char* source;
    std::string_view startKind, endKind;
    bool uniform;
    double x;
    double shear, moment;  // N and N m; NaN: not checked
  };
  const double none = std::nan("");
  const Case cases[] = {
      {"simple span, uniform: support shear 30 kN", Kinds::Pinned, Kinds::Roller, true, 0, 30000, 0},
      {"simple span, uniform: mid-span 0 and 45 kN m", Kinds::Pinned, Kinds::Roller, true, 3, 0, w * L * L / 8},
      {"simple span, point load: Pab/L under it", Kinds::Pinned, Kinds::Roller, false, 2, none, P * 2 * 4 / L},
      {"fixed ends, uniform: -30 kN m at the start", Kinds::Fixed, Kinds::Fixed, true, 0, 30000, -w * L * L / 12},
      {"fixed ends, uniform: +15 kN m at mid-span", Kinds::Fixed, Kinds::Fixed, true, 3, 0, w * L * L / 24},
      {"fixed ends, uniform: -30 kN m at the end", Kinds::Fixed, Kinds::Fixed, true, L, -30000, -w * L * L / 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    const LoadRecord load = c.uniform ? LoadRecord(Uniform(-w)) : LoadRecord(PointLoadAt(-P, 2));
    const SolvedMember member = Solved({Span(SupportOf(c.startKind, 0), SupportOf(c.endKind, L), true, {load})});
    const auto pieces = member.Pieces(0);
    const double scale = w * L * L;
    if (!std::isnan(c.shear)) {
      EXPECT_NEAR(c.shear, Sum(pieces, c.x, L, &PieceValues::Polynomial0), 1e-9 * scale);
    }
    EXPECT_NEAR(c.moment, Sum(pieces, c.x, L, &PieceValues::Polynomial2), 1e-9 * scale);
    EXPECT_NEAR(0, Sum(pieces, c.x, L, &PieceValues::Polynomial1), 1e-9 * scale);
  }
}

TEST(ElementResultPieces, TwoSpansMeetWithTheSupportMomentFromBothSides) {
  const auto middle = SupportOf(Kinds::Roller, L);
  const SolvedMember member = Solved({Span(SupportOf(Kinds::Pinned, 0), middle, false, {Uniform(-w)}),
                                      Span(middle, SupportOf(Kinds::Roller, 2 * L), true, {Uniform(-w)})});
  const double expected = -w * L * L / 8;
  EXPECT_NEAR_REL(expected, Sum(member.Pieces(0), L, L, &PieceValues::Polynomial2), 1e-9);
  EXPECT_NEAR_REL(expected, Sum(member.Pieces(1), L, 2 * L, &PieceValues::Polynomial2), 1e-9);
}

TEST(ElementResultPieces, TheSecondElementLiesAtItsSpanInMemberPositions) {
  const auto middle = SupportOf(Kinds::Roller, L);
  const SolvedMember member = Solved({Span(SupportOf(Kinds::Pinned, 0), middle, false, {Uniform(-w)}),
                                      Span(middle, SupportOf(Kinds::Roller, 2 * L), true, {PointLoadAt(-P, 2)})});
  ASSERT_EQ(L, member.model.Nodes->at(1).X);
  const auto pieces = member.Pieces(1);
  // Point load: 2 sets, start force: 2, start moment: 2; then 2 + 1 transverse, 2 + 1 axial.
  ASSERT_EQ(12u, pieces.size());
  EXPECT_EQ(L, pieces[0].Start.Value());      // the load's first set starts at the span's start
  EXPECT_EQ(L + 2, pieces[1].Start.Value());  // and its second under the load
  EXPECT_EQ(L, pieces[6].Start.Value());      // the first transverse piece
  EXPECT_EQ(L + 2, pieces[6].End.Value());
  EXPECT_EQ(L, pieces[9].Start.Value());      // the first axial piece
  EXPECT_EQ(2 * L, pieces[8].End.Value());    // the transverse end piece

  // The deflection at member position L + x is the element's v(x); the slope is its derivative.
  const records::ElementResult& result = member.solution.ElementResults[1];
  const auto v = [&](double x) {
    return LoadKernels::Evaluate(member.model.Elements->at(1), member.model.ElementLoads->at(1), *result.Deformation,
                                 result.Length, F(x))[1]
        .Value();
  };
  const double scale = std::fabs(v(2.0));  // 0 at both supports
  ASSERT_GT(scale, 1e-4);
  for (double x : {0.0, 0.5, 2.0, 3.7, 6.0}) {
    SCOPED_TRACE(x);
    EXPECT_NEAR(v(x), Sum(pieces, L + x, 2 * L, &PieceValues::Polynomial4), 1e-9 * scale);
  }
  for (double x : {0.5, 3.7, 5.5}) {
    SCOPED_TRACE(x);
    const double h = 1e-4;
    const double slope = (Sum(pieces, L + x + h, 2 * L, &PieceValues::Polynomial4) -
                          Sum(pieces, L + x - h, 2 * L, &PieceValues::Polynomial4)) /
                         (2 * h);
    EXPECT_NEAR_REL(slope, Sum(pieces, L + x, 2 * L, &PieceValues::Polynomial3), 1e-6);
  }
}

TEST(ElementResultPieces, AnUnloadedElementAtOffsetZero) {
  // A hand-made solved element: no loads, start actions (N1, V1, M1) = (4 kN, -7 kN, 2.5 kN m).
  records::FrameElement element;
  element.Modulus = F(E);
  element.Inertia = F(I);
  element.Area = F(A);
  records::ElementResult result;
  result.EndActions = {{F(4000), F(-7000), F(2500)}, {F(-4000), F(7000), F(-44500)}};
  result.Length = F(L);
  auto deformation = std::make_shared<records::ElementDeformation>();
  deformation->LocalDisplacements = std::make_shared<std::vector<BoundedDouble>>(
      std::vector<BoundedDouble>{F(0), F(0), F(0.001), F(0.0002), F(-0.01), F(-0.003)});
  result.Deformation = deformation;
  records::LoadSpan span;
  span.Modulus = E;
  span.Inertia = I;
  span.EndPosition = L;

  const auto pieces = LoadKernels::CollectForModel(element, span, {}, result, 0);
  ASSERT_EQ(6u, pieces.size());  // two sets each of the start force and moment, two end pieces

  // The start force's components are exactly the stored start actions.
  EXPECT_TRUE(SameBits(F(-7000), pieces[1].Polynomial0[0]));
  EXPECT_TRUE(SameBits(F(4000), pieces[1].Polynomial1[0]));
  EXPECT_TRUE(pieces[1].Polynomial3.IsAbsent() && pieces[1].Polynomial4.IsAbsent());
  // The moment set turns the stored moment into -M.
  EXPECT_NEAR_REL(-2500, At(pieces[3].Polynomial2, 1.0), 1e-12);

  // Offset 0: the displacement pieces keep their element polynomials bit for bit.
  const auto transverse = LoadKernels::TransversePieces(element, {}, *deformation, F(L));
  const auto axial = LoadKernels::AxialPieces(element, {}, *deformation, F(L));
  for (int k = 0; k < 6; ++k) {
    EXPECT_TRUE(SameBits(transverse[0].Coefficients[k], pieces[4].Polynomial4[k]));
    EXPECT_TRUE(SameBits(axial[0].Coefficients[k], pieces[5].Polynomial5[k]));
  }
  EXPECT_TRUE(pieces[4].Polynomial0.IsAbsent() && pieces[4].Polynomial5.IsAbsent());
  EXPECT_TRUE(pieces[5].Polynomial3.IsAbsent() && pieces[5].Polynomial4.IsAbsent());

  result.Deformation = nullptr;
  testsupport::ExpectFailure<services::NullReferenceError>(
      [&] { (void)LoadKernels::CollectForModel(element, span, {}, result, 0); },
      "LoadKernels.CollectForModel: the result has no deformation");
}

// A linearly varying load over part of the span, at an angle.
records::DistributedLoad PartialLoad() {
  records::DistributedLoad partial;
  partial.StartPosition = F(1.5);
  partial.EndPosition = F(4);
  partial.StartValue = F(-2000);
  partial.EndValue = F(-9000);
  partial.Angle = F(1.2);
  return partial;
}

bool SamePolynomial(const BoundedVector& x, const BoundedVector& y) {
  if (x.IsAbsent() || y.IsAbsent()) return x.IsAbsent() && y.IsAbsent();
  if (x.Count() != y.Count()) return false;
  for (int k = 0; k < x.Count(); ++k) {
    if (!SameBits(x[k], y[k])) return false;
  }
  return true;
}

void ExpectSamePieces(const std::vector<PieceValues>& expected, const std::vector<PieceValues>& actual) {
  ASSERT_EQ(expected.size(), actual.size());
  for (std::size_t j = 0; j < expected.size(); ++j) {
    SCOPED_TRACE(j);
    const PieceValues& e = expected[j];
    const PieceValues& a = actual[j];
    EXPECT_TRUE(SameBits(e.Start, a.Start) && SameBits(e.End, a.End));
    EXPECT_TRUE(SamePolynomial(e.Polynomial0, a.Polynomial0) && SamePolynomial(e.Polynomial1, a.Polynomial1) &&
                SamePolynomial(e.Polynomial2, a.Polynomial2) && SamePolynomial(e.Polynomial3, a.Polynomial3) &&
                SamePolynomial(e.Polynomial4, a.Polynomial4) && SamePolynomial(e.Polynomial5, a.Polynomial5));
  }
}

// A memo of an element's kernels gives its pieces the bits they have without one, the first time
// and when every kernel comes from it; a load is known again only by the very same numbers, and a
// memo asked about another element or length starts afresh.
TEST(ElementResultPieces, AMemoOfKernelsGivesThePiecesTheBitsWorkedOutAlone) {
  const records::DistributedLoad partial = PartialLoad();
  const auto middle = SupportOf(Kinds::Roller, L);
  const SolvedMember member =
      Solved({Span(SupportOf(Kinds::Fixed, 0), middle, false, {Uniform(-w), partial, PointLoadAt(-P, 2)}),
              Span(middle, SupportOf(Kinds::Roller, 2 * L), true, {partial, Uniform(-w)})});
  KernelMemo memo;
  for (std::size_t i = 0; i < 2; ++i) {
    const std::vector<PieceValues> alone = member.Pieces(i);
    for (int pass = 0; pass < 2; ++pass) {
      SCOPED_TRACE("element " + std::to_string(i) + ", pass " + std::to_string(pass));
      ExpectSamePieces(alone, member.Pieces(i, &memo));
      EXPECT_EQ(2u, memo.Size());  // the two distributed loads of the element
    }
  }

  const records::FrameElement& element = member.model.Elements->at(1);
  const BoundedDouble length = member.solution.ElementResults.at(1).Length;
  records::DistributedLoad factored = partial;
  factored.StartValue = factored.StartValue * BoundedDouble(1.2, 1.2);
  records::DistributedLoad across = partial;
  across.Angle.reset();
  const detail::DistributedKernelB expected = detail::DistributedKernelBOf(element, factored, length);
  const detail::DistributedKernelB& found = memo.Find(element, factored, length);
  for (int k = 0; k < 6; ++k) EXPECT_TRUE(SameBits(expected.Before[k], found.Before[k])) << k;
  EXPECT_EQ(3u, memo.Size());
  (void)memo.Find(element, across, length);
  EXPECT_EQ(4u, memo.Size());
  (void)memo.Find(element, partial, length);
  EXPECT_EQ(4u, memo.Size());
  (void)memo.Find(element, partial, length * BoundedDouble(2));
  EXPECT_EQ(1u, memo.Size());
  (void)memo.Find(member.model.Elements->at(0), partial, length * BoundedDouble(2));
  EXPECT_EQ(1u, memo.Size());
}

// The fixed-end actions through a memo have the bits of those worked out alone, the second time
// too; another geometry starts the memo afresh.
TEST(ElementResultPieces, AMemoOfFixedEndActionsGivesTheBitsWorkedOutAlone) {
  const records::DistributedLoad partial = PartialLoad();
  const std::vector<LoadRecord> loads{Uniform(-w), partial, PointLoadAt(-P, 2), Uniform(-w)};
  records::FrameElement element;
  element.Modulus = F(E);
  element.Inertia = F(I);
  element.Area = F(A);
  records::FrameNode start;
  records::FrameNode end;
  end.X = L;
  const records::ElementGeometry geometry = LoadKernels::Geometry(start, end);
  const EndValues alone = LoadKernels::FixedEndActions(element, loads, geometry);
  FixedEndMemo memo;
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass);
    const EndValues through = LoadKernels::FixedEndActions(element, loads, geometry, &memo);
    for (int k = 0; k < 6; ++k) EXPECT_TRUE(SameBits(alone[k], through[k])) << k;
    EXPECT_EQ(2u, memo.Size());  // the uniform load twice, and the partial one
  }
  records::FrameNode longer = end;
  longer.X = 2 * L;
  const records::ElementGeometry other = LoadKernels::Geometry(start, longer);
  (void)LoadKernels::FixedEndActions(element, loads, other, &memo);
  EXPECT_EQ(2u, memo.Size());
  const FixedEndMemo::Actions again = memo.Find(element, other, partial);
  const EndValues expected = LoadKernels::DistributedLoadFixedEnd(element, other, partial);
  for (int k = 0; k < 6; ++k) EXPECT_TRUE(SameBits(expected[k], again[k])) << k;
}

TEST(ElementResultPieces, DerivativeOfTheCoefficients) {
  const BoundedVector d = LoadKernels::Derivative(
      BoundedVector::FromValues({F(9), F(1), F(-2), BoundedDouble(3, 5), F(0.5), F(0.25)}));
  ASSERT_EQ(6, d.Count());
  const BoundedDouble expected[6] = {F(1), BoundedDouble(-4, 4), BoundedDouble(9, 15), BoundedDouble(2, 2),
                                     BoundedDouble(1.25, 1.25), BoundedDouble()};
  for (int k = 0; k < 6; ++k) {
    SCOPED_TRACE(k);
    EXPECT_TRUE(SameBits(expected[k], d[k])) << d[k].ToString();
  }
}

}  // namespace
}  // namespace engine::loads
