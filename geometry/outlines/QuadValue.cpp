// Four numbers carried together.
#include "geometry/outlines/QuadValue.h"

#include "services/guard/DoubleText.h"

namespace geometry {

// Joins the four numbers in declaration order, each formatted by services::DoubleText as in the
// outline error messages.
std::string QuadValue::ToString() const {
  return "QuadValue(" + services::DoubleText(First) + ", " + services::DoubleText(Second) + ", " +
         services::DoubleText(Third) + ", " + services::DoubleText(Fourth) + ")";
}

}  // namespace geometry
