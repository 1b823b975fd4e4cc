// The formula of one function of an analysed piece, in the user's units, as layout terms.
#include "engine/analysis/member/PieceFormula.h"

#include <cmath>
#include <string>

#include "engine/analysis/core/BoundedPolynomial.h"
#include "engine/records/AnalysisPieces.h"
#include "geometry/drawing/FormulaLayout.h"
#include "geometry/drawing/LabelLayout.h"
#include "numeric/DoubleVector.h"
#include "numeric/QuantityKindTags.h"
#include "numeric/UnitPreferences.h"
#include "services/core/NumberText.h"
#include "services/core/TextRecord.h"
#include "services/guard/Exceptions.h"
#include "services/guard/Guard.h"

namespace engine::analysis {

using numeric::BoundedDouble;
using numeric::BoundedVector;

std::pair<std::string, std::shared_ptr<geometry::FormulaLayout>> PieceFormula::Build(
    FormulaPositions positions, const records::ResolvedPiece& piece, const BoundedVector& polynomial,
    std::string_view kindTag, std::string_view variable, const numeric::UnitPreferences& preferences,
    const services::TextRecord& format) {
  // Conversion comes first because FormatTerms knows nothing of units and prints the coefficients
  // as it gets them.
  const BoundedVector display = ToDisplayUnits(positions, piece, polynomial, kindTag, preferences);
  return {std::string(kindTag), FormatTerms(display, variable, format)};
}

BoundedVector PieceFormula::ToDisplayUnits(FormulaPositions positions, const records::ResolvedPiece& piece,
                                           const BoundedVector& polynomial, std::string_view kindTag,
                                           const numeric::UnitPreferences& preferences) {
  // Returns before the shift and the conversion, so neither sees an absent polynomial; the zeros
  // then format as the single zero term.
  if (polynomial.IsAbsent()) return BoundedPolynomial::Create();
  const numeric::UnitKey valueUnit = preferences.GetUnit(kindTag);
  const numeric::UnitKey positionUnit = preferences.GetUnit(numeric::QuantityKindTags::Length);
  // The shift has to precede the conversion: the polynomial and the piece start are both still in
  // SI here, and shifting a converted polynomial by an SI start would mix units.
  return BoundedPolynomial::ConvertUnits(ToLocal(positions, polynomial, piece.Start()), valueUnit, positionUnit);
}

BoundedVector PieceFormula::ToLocal(FormulaPositions positions, const BoundedVector& polynomial, BoundedDouble start) {
  if (positions == FormulaPositions::Global) return polynomial;
  // The start is negated because ShiftTo is used here to get p(x + start). With p = 3 + 2x and a
  // start of 4, the result is 11 + 2x, whose value at local 0 is p(4) = 11.
  return BoundedPolynomial::ShiftTo(polynomial, -start);
}

std::shared_ptr<geometry::FormulaLayout> PieceFormula::FormatTerms(const BoundedVector& polynomial,
                                                                   std::string_view variable,
                                                                   const services::TextRecord& format) {
  if (polynomial.IsAbsent()) throw services::NullReferenceError("PieceFormula.FormatTerms: the polynomial is absent");
  // Checked before the loop, which reads the indices 0 to 5 without looking at the count again.
  services::Guard::CountsEqual(services::Guard::Strict(), BoundedPolynomial::CoefficientCount, polynomial.Count(),
                               "a polynomial holds six coefficients", "PieceFormula.FormatTerms");
  const int digits = format.Digits() + 2;
  const bool engineering = services::TextRecord::CompareToDefault(format);
  auto layout = geometry::FormulaLayout::Init();
  for (std::int32_t power = 0; power < BoundedPolynomial::CoefficientCount; ++power) {
    const BoundedDouble c = polynomial[power];
    // The test takes the bound into account, so a coefficient that is only rounding noise adds no
    // term.
    if (c.IsZero()) continue;
    // Only the magnitude goes into the text; the sign travels separately as the last field of the
    // term. For the coefficients 5, 0, -3, 0, 0, 0 the loop adds a positive term of magnitude 5
    // and a negative one of magnitude 3 with the variable and the exponent 2.
    std::string text = services::NumberText::FormatSignificant(digits, engineering, /*raisedExponent=*/false,
                                                               /*currentCulture=*/true, /*keepTrailingZeros=*/true,
                                                               std::fabs(c.Value()));
    if (power >= 1) {
      text += kVariableSeparator;
      text += variable;
    }
    auto label = geometry::LabelLayout::InitWithContent(std::move(text));
    // The exponent must be set before the label is moved into the term below. Power 1 shows the
    // variable without an exponent.
    if (power >= 2) label->SetSuperscript(std::to_string(power));
    layout->AddTerm(geometry::FormulaTerm{std::move(label), numeric::DoubleVector::Zero2(), c.Value() >= 0});
  }
  // Reached with no terms when every coefficient was skipped; the layout returned therefore has at
  // least one term.
  if (layout->Terms().empty()) {
    layout->AddTerm(geometry::FormulaTerm{geometry::LabelLayout::InitWithContent(std::string(kZeroText)),
                                          numeric::DoubleVector::Zero2(), true});
  }
  return layout;
}

}  // namespace engine::analysis
