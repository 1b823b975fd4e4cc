// Tests of the analysis pieces: breakpoints, the items on each piece and their sums per source.
//
// References: the simply supported beam under a uniform load w over the span L, maximum moment
// wL^2/8 and mid-span deflection 5wL^4/(384 EI) (Gere and Goodno, Mechanics of Materials, 8th
// ed., Appendix H, Table H-2, case 1). The piece tables use sets with constant shear so that
// every sum is added by hand.
#include "engine/analysis/member/AnalysisModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/analysis/core/BoundedPolynomial.h"
#include "engine/analysis/core/LoadFunctions.h"
#include "engine/analysis/member/LoadCase.h"
#include "engine/records/LoadCaseRecords.h"
#include "services/guard/Guard.h"
#include "tests/support/MessageReporter.h"
#include "tests/support/TestSupport.h"
#include "tests/support/BoundedValues.h"

namespace engine::analysis {
namespace {

using numeric::BoundedDouble;
using numeric::BoundedVector;
using records::PieceValues;

using testsupport::F;
using testsupport::SameBits;

BoundedVector Constant(double c) {
  const BoundedDouble zero;
  return BoundedPolynomial::FromCoefficients(F(c), zero, zero, zero, zero, zero);
}

// A set over [start, end] whose shear is the constant `shear` and whose moment is shear·x.
PieceValues Set(BoundedDouble start, BoundedDouble end, double shear) {
  PieceValues s;
  s.Start = start;
  s.End = end;
  s.Polynomial0 = Constant(shear);
  const BoundedDouble zero;
  s.Polynomial2 = BoundedPolynomial::FromCoefficients(zero, F(shear), zero, zero, zero, zero);
  return s;
}
PieceValues Set(double start, double end, double shear) { return Set(F(start), F(end), shear); }

// A set over [start, end] without functions.
PieceValues Empty(double start, double end) {
  PieceValues s;
  s.Start = F(start);
  s.End = F(end);
  return s;
}

LoadItem Own(PieceValues set) { return LoadItem{std::nullopt, std::move(set)}; }

double ShearOf(const records::ResolvedPiece& piece) {
  const BoundedVector p = piece.Values().Polynomial0;
  return p.IsAbsent() ? 0.0 : BoundedPolynomial::Evaluate(p, piece.Start()).Value();
}

bool IsSixZeros(const BoundedVector& p) {
  if (p.IsAbsent() || p.Count() != 6) return false;
  for (int k = 0; k < 6; ++k) {
    if (!SameBits(BoundedDouble(), p[k])) return false;
  }
  return true;
}

TEST(AnalysisModel, ClosedFormOfASimplySupportedSpanUnderAUniformLoad) {
  // Gere and Goodno, Table H-2 case 1, with EI = 1: L = 4, w = 2; the reaction wL/2 = 4 enters
  // as a point load at the start, opposite to the load.
  const double L = 4;
  const double w = 2;
  records::PointLoad reaction;
  reaction.Value = F(w * L / 2);
  reaction.Position = F(0);
  records::DistributedLoad load;
  load.StartPosition = F(0);
  load.EndPosition = F(L);
  load.StartValue = F(-w);
  load.EndValue = F(-w);
  const std::vector<records::LoadRecord> loads{reaction, load};
  std::vector<LoadItem> items;
  for (PieceValues& set : LoadFunctions::FromLoads(loads, F(0), F(L), F(1), BoundedDouble(1))) {
    items.push_back(Own(std::move(set)));
  }

  const PieceList pieces = AnalysisModel::BuildPieces(items, true);
  ASSERT_EQ(2u, pieces.size());
  const ResolvedPieceList resolved = AnalysisModel::EvaluatePieces(pieces, std::nullopt);
  const PieceValues span = resolved[0]->Values();
  auto at = [](const BoundedVector& p, double x) { return BoundedPolynomial::Evaluate(p, F(x)).Value(); };

  EXPECT_TRUE(testsupport::NearRel(w * L * L / 8, std::fabs(at(span.Polynomial2, L / 2)), 1e-9));
  EXPECT_TRUE(testsupport::NearRel(0, at(span.Polynomial2, L), 1e-9));
  // The sets are particular solutions: the supports add a straight line, which the chord removes.
  const double chord = (at(span.Polynomial4, 0) + at(span.Polynomial4, L)) / 2;
  EXPECT_TRUE(testsupport::NearRel(5 * w * L * L * L * L / 384, std::fabs(at(span.Polynomial4, L / 2) - chord), 1e-9));

  // Every item reaches the end: the end-point piece holds the summed functions there, as
  // constants (the shear at the free end of the statics, wL/2 - wL = -wL/2 in magnitude).
  const PieceValues end = resolved[1]->Values();
  const BoundedVector* functions[] = {&span.Polynomial0, &span.Polynomial1, &span.Polynomial2,
                                      &span.Polynomial3, &span.Polynomial4, &span.Polynomial5};
  const BoundedVector* constants[] = {&end.Polynomial0, &end.Polynomial1, &end.Polynomial2,
                                      &end.Polynomial3, &end.Polynomial4, &end.Polynomial5};
  for (int k = 0; k < 6; ++k) {
    SCOPED_TRACE(k);
    ASSERT_EQ(6, constants[k]->Count());
    EXPECT_EQ(at(*functions[k], L), (*constants[k])[0].Value());
    for (int i = 1; i < 6; ++i) EXPECT_EQ(0.0, (*constants[k])[i].Value());
  }
  EXPECT_TRUE(testsupport::NearRel(w * L / 2, std::fabs(end.Polynomial0[0].Value()), 1e-9));
}

TEST(AnalysisModel, CutsTheMemberAtEveryBreakpointAndSumsTheItemsCoveringEachPiece) {
  // L = 6: a "point load" at 0 (its sets [0, 0] and [0, 6], shear 1), one at 2 ([0, 2] without
  // functions, [2, 6], shear 10) and a uniform load over [1, 5] (shear 100 under it).
  // A point item at the end (shear 20000) lands only in the end-point piece; the one at 0 in
  // none.
  std::vector<LoadItem> items{Own(Set(0, 0, 1000)), Own(Set(0, 6, 1)),   Own(Empty(0, 2)),
                              Own(Set(2, 6, 10)),   Own(Set(1, 5, 100)), Own(Set(6, 6, 20000))};
  const PieceList pieces = AnalysisModel::BuildPieces(items, true);
  struct Case {
    const char* source;
    double start;
    double end;
    bool closed;
    std::size_t terms;
    double shear;
  };
  const Case cases[] = {
      {"[0, 1]: 1 + the empty set", 0, 1, false, 2, 1},
      {"[1, 2]: 1 + the empty set + 100", 1, 2, false, 3, 101},
      {"[2, 5]: 1 + 10 + 100", 2, 5, false, 3, 111},
      {"[5, 6]: 1 + 10", 5, 6, false, 2, 11},
      {"end point: 1 + 10 + the point item at the end", 6, 6, true, 3, 20011},
  };
  ASSERT_EQ(std::size(cases), pieces.size());
  const ResolvedPieceList resolved = AnalysisModel::EvaluatePieces(pieces, std::nullopt);
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.source);
    EXPECT_EQ(c.start, pieces[i]->Start().Value());
    EXPECT_EQ(c.end, pieces[i]->End().Value());
    EXPECT_EQ(c.closed, pieces[i]->ClosedAtEnd());
    ASSERT_NE(nullptr, pieces[i]->Terms());
    EXPECT_EQ(c.terms, pieces[i]->Terms()->size());
    EXPECT_EQ(c.start, resolved[i]->Start().Value());
    EXPECT_EQ(c.closed, resolved[i]->ClosedAtEnd());
    EXPECT_EQ(c.shear, ShearOf(*resolved[i]));
  }
  // The sum takes the overlap of its sets: [2, 5] of [0, 6], [2, 6] and [1, 5].
  EXPECT_EQ(5.0, resolved[2]->Values().End.Value());
  EXPECT_EQ(2.0, resolved[2]->Values().Start.Value());
  // The end point: constants of the sums at 6 (moment 1·6 + 10·6 + 20000·6).
  EXPECT_EQ(120066.0, resolved[4]->Values().Polynomial2[0].Value());
  EXPECT_EQ(0.0, resolved[4]->Values().Polynomial2[1].Value());
}

TEST(AnalysisModel, PositionsEqualWithinTheirBoundsShareTheBreakpointMetFirst) {
  // 4 with a bound of 8e-15 and 4 + 1e-14 with one of 8e-15: apart by less than the summed
  // bounds. 4 + 1e-13 is not.
  const BoundedDouble first(4.0, 4);
  const BoundedDouble near(4.0 + 1e-14, 4);
  const BoundedDouble far(4.0 + 1e-13, 4);
  std::vector<LoadItem> shared{Own(Set(F(0), first, 1)), Own(Set(F(0), near, 2))};
  const PieceList one = AnalysisModel::BuildPieces(shared, true);
  ASSERT_EQ(2u, one.size());
  for (const records::PieceTerm& term : *one[0]->Terms()) EXPECT_TRUE(SameBits(first, term.Values.End));
  EXPECT_TRUE(SameBits(first, one[1]->Start()));

  std::vector<LoadItem> apart{Own(Set(F(0), first, 1)), Own(Set(F(0), far, 2))};
  EXPECT_EQ(3u, AnalysisModel::BuildPieces(apart, true).size());

  std::vector<BoundedDouble> breakpoints{F(1), first, near};
  const auto found = AnalysisModel::FindOrAddBreakpoint(breakpoints, near);
  ASSERT_TRUE(found.has_value());
  EXPECT_TRUE(SameBits(first, *found));
  EXPECT_FALSE(AnalysisModel::FindOrAddBreakpoint(breakpoints, F(7)).has_value());
  EXPECT_EQ(4u, breakpoints.size());
  EXPECT_EQ(7.0, breakpoints.back().Value());
  EXPECT_EQ(-1, AnalysisModel::IndexOfPieceStart(one, F(2)));
  EXPECT_EQ(1, AnalysisModel::IndexOfPieceStart(one, near));
}

TEST(AnalysisModel, ASingleBreakpointGivesOnlyTheEndPointPiece) {
  std::vector<LoadItem> items{Own(Set(2, 2, 3)), Own(Set(2, 2, 4))};
  const PieceList pieces = AnalysisModel::BuildPieces(items, true);
  ASSERT_EQ(1u, pieces.size());
  EXPECT_TRUE(pieces[0]->ClosedAtEnd());
  EXPECT_EQ(2.0, pieces[0]->Start().Value());
  EXPECT_EQ(7.0, ShearOf(*AnalysisModel::EvaluatePieces(pieces, std::nullopt)[0]));
  EXPECT_TRUE(AnalysisModel::BuildPieces(items, false).empty());
}

TEST(AnalysisModel, RefusesAnAnalysisWithoutItemsOrWithPositionsThatAreNotFinite) {
  testsupport::ExpectFailures({
      {"no items", [] { (void)AnalysisModel::BuildPieces({}, true); }, testsupport::FailsWith<std::invalid_argument>,
       "the analysis pieces need at least one load item; none was given"},
      {"an empty case", [] { (void)AnalysisModel::Analyse(LoadCase{}); },
       testsupport::FailsWith<std::invalid_argument>,
       "the analysis pieces need at least one load item; none was given"},
      {"NaN end",
       [] {
         const std::vector<LoadItem> items{Own(Set(0, std::numeric_limits<double>::quiet_NaN(), 1))};
         (void)AnalysisModel::BuildPieces(items, true);
       },
       testsupport::FailsWith<std::invalid_argument>,
       "a load item of the analysis spans 0 to NaN; its positions must be finite"},
  });
}

class AnalysisModelReportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    services::Guard::SoftAnalysis().SetThrowFlag(false);
    services::Guard::SoftAnalysis().SetReporter(reports_);
  }
  void TearDown() override {
    services::Guard::SoftAnalysis().SetReporter(nullptr);
    services::Guard::SoftAnalysis().SetThrowFlag(true);
  }
  std::shared_ptr<testsupport::MessageReporter> reports_ = std::make_shared<testsupport::MessageReporter>();
};

TEST_F(AnalysisModelReportTest, AnItemThatNoPieceStartsAtIsReportedAndLeftOut) {
  // Without the end-point piece, an item running backwards from the last breakpoint has no piece.
  const std::vector<LoadItem> items{Own(Set(0, 5, 1)), Own(Set(5, 1, 10))};
  const PieceList pieces = AnalysisModel::BuildPieces(items, false);
  ASSERT_EQ(1u, reports_->messages.size());
  EXPECT_EQ("no analysis piece starts at 5, where a load item starts: the piece index is -1", reports_->messages[0]);
  ASSERT_EQ(2u, pieces.size());
  EXPECT_EQ(1u, pieces[0]->Terms()->size());
  EXPECT_EQ(1u, pieces[1]->Terms()->size());
}

// --- Load cases and sources ---

codes::LoadCombination Combination(const char* label) {
  return codes::LoadCombination(codes::CombinationLabel{label, codes::CombinationKind::Strength}, std::nullopt,
                                std::make_shared<const std::vector<codes::PartialFactor>>(), std::nullopt);
}

records::LoadCaseValue Components(std::vector<std::vector<PieceValues>> sets, double start, double end) {
  auto components = std::make_shared<std::vector<records::LoadComponent>>();
  for (auto& s : sets) {
    records::LoadComponent component;
    component.StartPosition = start;
    component.EndPosition = end;
    if (!s.empty()) component.Terms = std::make_shared<const std::vector<PieceValues>>(std::move(s));
    components->push_back(std::move(component));
  }
  records::LoadCaseValue value;
  value.Loads = records::ComponentArray(std::move(components));
  return value;
}

TEST(AnalysisModel, SumsEachSourceApartByTheCombinationsText) {
  // Own loads shear 1; "A" 10 in one entry and 1000 in a second entry built apart with the same
  // text; "B" (the same terms, another label) 100.
  LoadCase loadCase;
  loadCase.Model = Components({{Set(0, 4, 1)}}, 0, 4);
  auto entries = std::make_shared<std::vector<CombinationEntry>>();
  entries->push_back(CombinationEntry{Combination("A"), Components({{Set(0, 4, 10)}}, 0, 4), {}});
  entries->push_back(CombinationEntry{Combination("B"), Components({{Set(0, 4, 100)}}, 0, 4), {}});
  entries->push_back(CombinationEntry{Combination("A"), Components({{Set(0, 4, 1000)}}, 0, 4), {}});
  loadCase.CombinationModels = entries;

  const PieceList pieces = AnalysisModel::Analyse(loadCase);
  ASSERT_EQ(2u, pieces.size());
  struct Case {
    const char* source;
    std::optional<std::string> text;
    double shear;
  };
  const Case cases[] = {
      {"own loads", std::nullopt, 1},
      {"A, reached twice", Combination("A").Describe(), 1010},
      {"B", Combination("B").Describe(), 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    const ResolvedPieceList resolved = AnalysisModel::EvaluatePieces(pieces, c.text);
    EXPECT_EQ(c.shear, ShearOf(*resolved[0]));
    EXPECT_EQ(c.shear, ShearOf(*resolved[1]));
  }

  // A source that no item carries: the piece's own interval without functions, zeros at the end.
  const ResolvedPieceList none = AnalysisModel::EvaluatePieces(pieces, std::string("[Strength] C:"));
  const PieceValues span = none[0]->Values();
  EXPECT_TRUE(Empty(0, 4) == span);
  const PieceValues end = none[1]->Values();
  for (const BoundedVector* p : {&end.Polynomial0, &end.Polynomial1, &end.Polynomial2, &end.Polynomial3,
                                 &end.Polynomial4, &end.Polynomial5}) {
    EXPECT_TRUE(IsSixZeros(*p));
  }

  // The terms' sources compare as the combinations they stand for.
  const records::PieceTerm& a = (*pieces[0]->Terms())[1];
  EXPECT_TRUE(a.Source->SameSourceAs(Combination("A")));
  EXPECT_FALSE(a.Source->SameSourceAs(Combination("B")));
  EXPECT_TRUE(records::TermSource::Same(a.Source, (*pieces[0]->Terms())[3].Source));
}

// The sweep that the calculation uses gives, per source and piece, the sums of EvaluatePieces: the
// same pieces, and the same values where the additions are exact (every shear here is a small
// binary fraction). Full-span sets are only ever added, so there even the bounds are the same bits.
TEST(AnalysisModel, TheSweepOverAllSourcesGivesTheSumsOfEachPiece) {
  const auto compare = [](const LoadCase& loadCase, bool sameBounds) {
    const std::vector<ResolvedPieceList> sums = AnalysisModel::EvaluateSources(loadCase);
    const PieceList pieces = AnalysisModel::Analyse(loadCase);
    std::vector<std::optional<std::string>> sources{std::nullopt};
    for (const CombinationEntry& entry : *loadCase.CombinationModels) sources.push_back(entry.Combination.Describe());
    ASSERT_EQ(sources.size(), sums.size());
    for (std::size_t s = 0; s < sources.size(); ++s) {
      SCOPED_TRACE(s);
      const ResolvedPieceList expected = AnalysisModel::EvaluatePieces(pieces, sources[s]);
      ASSERT_EQ(expected.size(), sums[s].size());
      for (std::size_t j = 0; j < expected.size(); ++j) {
        SCOPED_TRACE(j);
        const records::ResolvedPiece& a = *expected[j];
        const records::ResolvedPiece& b = *sums[s][j];
        EXPECT_TRUE(SameBits(a.Start(), b.Start()) && SameBits(a.End(), b.End()));
        EXPECT_EQ(a.ClosedAtEnd(), b.ClosedAtEnd());
        const PieceValues& x = a.Values();
        const PieceValues& y = b.Values();
        for (const auto field : {&PieceValues::Polynomial0, &PieceValues::Polynomial1, &PieceValues::Polynomial2,
                                 &PieceValues::Polynomial3, &PieceValues::Polynomial4, &PieceValues::Polynomial5}) {
          ASSERT_EQ((x.*field).IsAbsent(), (y.*field).IsAbsent());
          if ((x.*field).IsAbsent()) continue;
          ASSERT_EQ((x.*field).Count(), (y.*field).Count());
          for (int k = 0; k < (x.*field).Count(); ++k) {
            EXPECT_EQ((x.*field)[k].Value(), (y.*field)[k].Value());
            if (sameBounds) {
              EXPECT_TRUE(SameBits((x.*field)[k], (y.*field)[k]));
            }
          }
        }
      }
    }
  };
  // Staggered sets, listed out of position order, sources sharing a text, a point set at the end.
  LoadCase staggered;
  staggered.Model = Components({{Set(2, 6, 10), Set(0, 6, 1)}, {Set(1, 5, 100)}, {Set(6, 6, 0.5)}}, 0, 6);
  auto entries = std::make_shared<std::vector<CombinationEntry>>();
  entries->push_back(CombinationEntry{Combination("A"), Components({{Set(3, 6, 7), Set(0, 4, 3)}}, 0, 6), {}});
  entries->push_back(CombinationEntry{Combination("B"), Components({{Set(0, 6, 0.25)}, {}}, 0, 6), {}});
  entries->push_back(CombinationEntry{Combination("A"), Components({{Set(2, 5, 1000)}}, 0, 6), {}});
  staggered.CombinationModels = entries;
  compare(staggered, false);

  LoadCase fullSpan;
  fullSpan.Model = Components({{Set(0, 6, 1.1), Set(0, 6, 2.3)}, {Set(0, 6, 0.7)}}, 0, 6);
  auto fullEntries = std::make_shared<std::vector<CombinationEntry>>();
  fullEntries->push_back(CombinationEntry{Combination("A"), Components({{Set(0, 6, 1.3), Set(0, 6, 0.1)}}, 0, 6), {}});
  fullSpan.CombinationModels = fullEntries;
  compare(fullSpan, true);
}

TEST(AnalysisModel, AComponentWithoutSetsCoversItsIntervalWithoutFunctions) {
  LoadCase loadCase;
  loadCase.Model = Components({{}}, 0.5, 3);
  const PieceList pieces = AnalysisModel::Analyse(loadCase);
  ASSERT_EQ(2u, pieces.size());
  EXPECT_EQ(0.5, pieces[0]->Start().Value());
  EXPECT_EQ(3.0, pieces[0]->End().Value());
  // Converted with a bound of one error unit of its value.
  EXPECT_EQ(3.0, pieces[0]->End().Error());
  const PieceValues sum = AnalysisModel::SumPiece(*pieces[0], std::nullopt);
  EXPECT_TRUE(sum.Polynomial0.IsAbsent());
  EXPECT_TRUE(IsSixZeros(AnalysisModel::SumPiece(*pieces[1], std::nullopt).Polynomial4));
}

TEST(AnalysisModel, AddsPolynomialsWithAnAbsentOneAsZero) {
  const BoundedVector p = Constant(2);
  EXPECT_TRUE(PieceFunctions::AddPolynomials(BoundedVector(), BoundedVector()).IsAbsent());
  EXPECT_TRUE(PieceFunctions::AddPolynomials(p, BoundedVector()).SameObject(p));
  EXPECT_TRUE(PieceFunctions::AddPolynomials(BoundedVector(), p).SameObject(p));
  EXPECT_EQ(4.0, PieceFunctions::AddPolynomials(p, p)[0].Value());
  // Sum starts from the given interval and narrows it to the overlap.
  const std::vector<PieceValues> sets{Set(1, 5, 1), Set(0, 4, 2)};
  const PieceValues sum = PieceFunctions::Sum(sets, F(0), F(6));
  EXPECT_EQ(1.0, sum.Start.Value());
  EXPECT_EQ(4.0, sum.End.Value());
  EXPECT_EQ(3.0, PieceFunctions::Shear(sum)[0].Value());
  EXPECT_TRUE(PieceFunctions::Axial(sum).IsAbsent());
  EXPECT_TRUE(IsSixZeros(AnalysisModel::ConstantAt(BoundedVector(), F(3))));
}

}  // namespace
}  // namespace engine::analysis
