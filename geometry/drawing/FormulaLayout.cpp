// FormulaLayout: the terms of a formula and the renderer's spacing numbers.
#include "geometry/drawing/FormulaLayout.h"

#include <string>

#include "geometry/drawing/LabelLayout.h"

namespace geometry {

using numeric::DoubleVector;

FormulaLayout::FormulaLayout() : size_(DoubleVector::Zero2()), origin_(DoubleVector::Zero2()) {}

std::string FormulaLayout::ToString() const {
  std::string out;
  bool first = true;
  for (const FormulaTerm& term : terms_) {
    if (first) {
      if (!term.Positive) out += "-";
    } else {
      out += term.Positive ? " + " : " - ";
    }
    first = false;
    if (term.Label == nullptr) continue;
    out += term.Label->Text();
    if (!term.Label->Superscript().empty()) out += "^" + term.Label->Superscript();
  }
  return out;
}

}  // namespace geometry
