// FormulaLayout: a formula as the sketch renderer lays it out, a row of terms (each a label with
// its magnitude, variable and exponent, an offset and a sign), and the renderer's two spacing
// numbers.
//
// It is filled by the member analysis (a piece's polynomial as a + b x + c x^2 ...) and read by
// the renderer, so it lives here, below both: neither needs the other to share it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "numeric/DoubleVector.h"

namespace geometry {

class LabelLayout;

// One term of a formula. The sign is not part of the label's text: the renderer draws it from
// Positive (between terms, or in front of the first).
struct FormulaTerm {
  // Main text: the magnitude with its variable; superscript text: the exponent (empty for none).
  std::shared_ptr<LabelLayout> Label;
  // Where the renderer places the label; a zero two-component vector until laid out.
  numeric::DoubleVector Offset;
  bool Positive = true;
};

class FormulaLayout {
 public:
  static constexpr double kDefaultTermSpacing = 4.5;
  static constexpr double kDefaultSignSize = 10.0;

  // No terms, the size and origin new zero two-component vectors, the default spacing numbers.
  FormulaLayout();
  [[nodiscard]] static std::shared_ptr<FormulaLayout> Init() { return std::make_shared<FormulaLayout>(); }

  [[nodiscard]] const std::vector<FormulaTerm>& Terms() const { return terms_; }
  void AddTerm(FormulaTerm term) { terms_.push_back(std::move(term)); }

  // The laid-out size and the drawing origin; zero until the renderer measures the formula.
  [[nodiscard]] const numeric::DoubleVector& Size() const { return size_; }
  void SetSize(numeric::DoubleVector size) { size_ = std::move(size); }
  [[nodiscard]] const numeric::DoubleVector& Origin() const { return origin_; }
  void SetOrigin(numeric::DoubleVector origin) { origin_ = std::move(origin); }

  // The gap the renderer leaves on each side of a sign between terms, and the size of a sign.
  [[nodiscard]] double TermSpacing() const { return termSpacing_; }
  void SetTermSpacing(double value) { termSpacing_ = value; }
  [[nodiscard]] double SignSize() const { return signSize_; }
  void SetSignSize(double value) { signSize_ = value; }

  // The terms as one line of plain text ("24 + 0.012·x"; "-" for a negative term, the exponent
  // after "^"): for logs and tests, not for display.
  [[nodiscard]] std::string ToString() const;

 private:
  std::vector<FormulaTerm> terms_;
  numeric::DoubleVector size_;
  numeric::DoubleVector origin_;
  double termSpacing_ = kDefaultTermSpacing;
  double signSize_ = kDefaultSignSize;
};

}  // namespace geometry
