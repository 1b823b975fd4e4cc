// The member drawn as its cross-section extruded along its length: side faces lit by two light
// directions and the two end caps, painted back to front.
#pragma once

namespace numeric {
class DoubleVector;
}

namespace geometry::figures {

class ExtrudedView {
 public:
  // The painting order key of a 3-vector: x + 2y + 2z; smaller keys lie further back.
  [[nodiscard]] static double DepthKey(const numeric::DoubleVector& v);
};

}  // namespace geometry::figures
