// The formula of one function of an analysed piece as the calculation pages show it: the
// polynomial in the user's units, optionally in a position counted from the piece start, laid
// out as terms (a + b x + c x^2 ...) for the sketch renderer.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "numeric/BoundedDouble.h"
#include "numeric/BoundedVector.h"

namespace engine::records {
class ResolvedPiece;
}  // namespace engine::records

namespace geometry {
class FormulaLayout;
}  // namespace geometry

namespace numeric {
class UnitPreferences;
}  // namespace numeric

namespace services {
class TextRecord;
}  // namespace services

namespace engine::analysis {

// Where the formula's position variable counts from: the member start, or the piece start.
enum class FormulaPositions : std::uint8_t { Global, Local };

class PieceFormula {
 public:
  // Between a magnitude and its variable ("0.012 x"), and the text of a formula with no term.
  static constexpr std::string_view kVariableSeparator = " ";
  static constexpr std::string_view kZeroText = "0";

  // (kindTag, the layout of ToDisplayUnits then FormatTerms).
  [[nodiscard]] static std::pair<std::string, std::shared_ptr<geometry::FormulaLayout>> Build(
      FormulaPositions positions, const records::ResolvedPiece& piece, const numeric::BoundedVector& polynomial,
      std::string_view kindTag, std::string_view variable, const numeric::UnitPreferences& preferences,
      const services::TextRecord& format);

  // The SI polynomial of member positions in the units the preferences choose for the kind tag
  // (values) and for lengths (positions), about the piece start for local positions. An absent
  // polynomial gives six exact zeros. An unknown tag fails as UnitPreferences::GetUnit does.
  [[nodiscard]] static numeric::BoundedVector ToDisplayUnits(FormulaPositions positions,
                                                             const records::ResolvedPiece& piece,
                                                             const numeric::BoundedVector& polynomial,
                                                             std::string_view kindTag,
                                                             const numeric::UnitPreferences& preferences);

  // The polynomial itself for global positions; q(x) = p(x + start) for local ones.
  [[nodiscard]] static numeric::BoundedVector ToLocal(FormulaPositions positions,
                                                      const numeric::BoundedVector& polynomial,
                                                      numeric::BoundedDouble start);

  // A term per coefficient that is not zero within its bound, in ascending power: its magnitude
  // with the format's digits + 2 significant digits (engineering notation when the format names
  // it, trailing zeros kept), then the separator and the variable from power 1 on; the power as
  // the exponent text from 2 on; positive when the coefficient is >= 0. Without any such
  // coefficient, the one positive zero term. A format whose digits + 2 is below 1 is
  // std::out_of_range (from the number text); an absent polynomial or one of other than six
  // coefficients is refused as BoundedPolynomial refuses it.
  [[nodiscard]] static std::shared_ptr<geometry::FormulaLayout> FormatTerms(const numeric::BoundedVector& polynomial,
                                                                            std::string_view variable,
                                                                            const services::TextRecord& format);
};

}  // namespace engine::analysis
