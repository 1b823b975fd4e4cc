// Tests of the piece formulas: the polynomial of a piece in the user's units and its terms.
//
// The display values are worked by hand: 12,000 N·m per metre about a piece start at 2 m is
// 24,000 + 12,000 x; in kN·m over millimetres that is 24 + 0.012 x (1 kN·m = 1000 N·m, 1 m =
// 1000 mm).
#include "engine/analysis/member/PieceFormula.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/analysis/core/BoundedPolynomial.h"
#include "engine/records/AnalysisPieces.h"
#include "geometry/drawing/FormulaLayout.h"
#include "geometry/drawing/LabelLayout.h"
#include "numeric/QuantityKindTags.h"
#include "numeric/UnitDefinitions.h"
#include "numeric/UnitPreferences.h"
#include "services/core/TextRecord.h"
#include "services/guard/Exceptions.h"
#include "tests/support/TestSupport.h"
#include "tests/support/BoundedValues.h"

namespace engine::analysis {
namespace {

using numeric::BoundedDouble;
using numeric::BoundedVector;
using numeric::QuantityKindTags;
using numeric::UnitDefinitions;

using testsupport::F;

// Coefficients go in ascending powers, c0 being the constant. Powers 4 and 5 are zero here, so a
// polynomial has at most four terms, and a straight line can leave out c2 and c3.
BoundedVector Poly(BoundedDouble c0, BoundedDouble c1, BoundedDouble c2 = {}, BoundedDouble c3 = {}) {
  return BoundedPolynomial::FromCoefficients(c0, c1, c2, c3, BoundedDouble(), BoundedDouble());
}

// Local positions count from the start, so the expected values depend on it and not on the end:
// PieceFrom(2) runs from 2 to 5.
records::ResolvedPiece PieceFrom(double start) {
  records::ResolvedPiece piece;
  piece.SetStart(F(start));
  piece.SetEnd(F(start + 3));
  return piece;
}

// A coefficient of power n is divided by 1000 for the moment and by 1000 again for each power of
// the length, as a position in millimetres is 1000 times that in metres: for n = 1, 12000 becomes
// 12 and then 0.012.
numeric::UnitPreferences KilonewtonMetresOverMillimetres() {
  numeric::UnitPreferences preferences;
  preferences.SetUnit(QuantityKindTags::Moment, UnitDefinitions::KilonewtonMetre().Key);
  preferences.SetUnit(QuantityKindTags::Length, UnitDefinitions::Millimetre().Key);
  return preferences;
}

// The sign is kept apart from the text, so −1.5 is expected as "1.50" with positive false. The
// power stands in the exponent, which is empty for powers 0 and 1.
struct Term {
  std::string text;
  std::string exponent;
  bool positive;
};

// The count is asserted first because the loop indexes the layout by the expected terms. A failed
// ASSERT leaves only this function; the calling test goes on.
void ExpectTerms(const geometry::FormulaLayout& layout, const std::vector<Term>& expected) {
  ASSERT_EQ(expected.size(), layout.Terms().size()) << layout.ToString();
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    const geometry::FormulaTerm& term = layout.Terms()[i];
    ASSERT_NE(nullptr, term.Label);
    EXPECT_EQ(expected[i].text, term.Label->Text());
    EXPECT_EQ(expected[i].exponent, term.Label->Superscript());
    EXPECT_EQ(expected[i].positive, term.Positive);
    ASSERT_EQ(2, term.Offset.Count());
    EXPECT_EQ(0.0, term.Offset[0]);
  }
}

TEST(PieceFormula, ShowsAMomentInTheUsersUnitsAboutThePieceStart) {
  // This is 12000 x counted from the member start. Local positions put x + 2 in place of x, so the
  // constant 12000 · 2 = 24000 appears although the input has none.
  const BoundedVector moment = Poly(BoundedDouble(), F(12000));
  const services::TextRecord format("Scientific", 1);
  const auto [tag, local] =
      PieceFormula::Build(FormulaPositions::Local, PieceFrom(2), moment, QuantityKindTags::Moment, "x",
                          KilonewtonMetresOverMillimetres(), format);
  EXPECT_EQ("Moment", tag);
  // Three significant digits in scientific notation, trailing zeros kept: 0.012 is 1.20E-2.
  ExpectTerms(*local, {{"24.0", "", true}, {"1.20E-2 x", "", true}});

  const BoundedVector display = PieceFormula::ToDisplayUnits(FormulaPositions::Local, PieceFrom(2), moment,
                                                             QuantityKindTags::Moment, KilonewtonMetresOverMillimetres());
  EXPECT_TRUE(testsupport::NearRel(24, display[0].Value(), 1e-12));
  EXPECT_TRUE(testsupport::NearRel(0.012, display[1].Value(), 1e-12));

  // Global positions: the same line counted from the member start has no constant.
  const auto global = PieceFormula::Build(FormulaPositions::Global, PieceFrom(2), moment, QuantityKindTags::Moment,
                                          "x", KilonewtonMetresOverMillimetres(), format);
  ExpectTerms(*global.second, {{"1.20E-2 x", "", true}});
  // Global positions need no shift, so the input vector itself comes back and not merely an equal
  // one, which SameObject tells apart.
  EXPECT_TRUE(PieceFormula::ToLocal(FormulaPositions::Global, moment, F(2)).SameObject(moment));
}

TEST(PieceFormula, LaysOutOneTermPerCoefficientThatIsNotZeroWithinItsBound) {
  const services::TextRecord three("Scientific", 1);
  struct Case {
    const char* source;
    BoundedVector polynomial;
    std::vector<Term> expected;
  };
  // A zero coefficient leaves no placeholder, so in the last case the first term laid out is that
  // of power 2. When all are zero a single "0" remains, without the format's trailing digits.
  const Case cases[] = {
      {"an absent function: the single zero term", BoundedPolynomial::Create(), {{"0", "", true}}},
      {"1e-20 with a bound of 2e-9 is no term", Poly(BoundedDouble(1e-20, 1e6), F(2)), {{"2.00 z", "", true}}},
      {"a negative coefficient: its magnitude, not positive", Poly(F(-1.5), BoundedDouble()), {{"1.50", "", false}}},
      {"powers 2 and 3 carry their exponent",
       Poly(BoundedDouble(), BoundedDouble(), F(4), F(-0.25)),
       {{"4.00 z", "2", true}, {"0.250 z", "3", false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    ExpectTerms(*PieceFormula::FormatTerms(c.polynomial, "z", three), c.expected);
  }
  // An absent polynomial becomes six zeros before any unit is looked up.
  const BoundedVector zero = PieceFormula::ToDisplayUnits(FormulaPositions::Local, PieceFrom(1), BoundedVector(),
                                                          "NoSuchTag", numeric::UnitPreferences());
  EXPECT_EQ(BoundedPolynomial::Create(), zero);
}

TEST(PieceFormula, TakesTheNotationAndDigitsFromTheFormat) {
  // The texts follow the number text's rules: an exponent of one step folds into the plain
  // number, others stay.
  struct Case {
    const char* source;
    double value;
    services::TextRecord format;
    const char* text;
  };
  // The format's number plus two gives the significant digits, so 12345.678 with 3 rounds to
  // 12346. Engineering exponents are multiples of three: 0.0000123456 would be 1.23E-5 in
  // scientific form and becomes 12.3E-6, while 1234567.8 reads 1.23E6 in both.
  const Case cases[] = {
      {"0 digits: 2 significant", 12345.678, services::TextRecord("Scientific", 0), "1.2E4"},
      {"3 digits: 5 significant", 12345.678, services::TextRecord("Scientific", 3), "12346"},
      {"engineering, exponent 3 folded", 12345.678, services::TextRecord("Engineering", 1), "12300"},
      {"engineering, exponent 6", 1234567.8, services::TextRecord("Engineering", 1), "1.23E6"},
      {"scientific, exponent 6", 1234567.8, services::TextRecord("Scientific", 1), "1.23E6"},
      {"engineering, exponent -6", 0.0000123456, services::TextRecord("Engineering", 1), "12.3E-6"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    ExpectTerms(*PieceFormula::FormatTerms(Poly(F(c.value), BoundedDouble()), "x", c.format), {{c.text, "", true}});
  }
  // An absent vector fails here, whereas the zero polynomial from Create() formats as "0".
  // ToDisplayUnits does accept an absent one and turns it into zeros, so its result can be
  // formatted.
  testsupport::ExpectFailure<services::NullReferenceError>(
      [] { (void)PieceFormula::FormatTerms(BoundedVector(), "x", services::TextRecord()); },
      "PieceFormula.FormatTerms: the polynomial is absent");
}

}  // namespace
}  // namespace engine::analysis
