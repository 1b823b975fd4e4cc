#include "geometry/figures/ExtrudedView.h"

#include "numeric/DoubleVector.h"

namespace geometry::figures {

double ExtrudedView::DepthKey(const numeric::DoubleVector& v) { return v[0] + 2.0 * v[1] + 2.0 * v[2]; }

}  // namespace geometry::figures
