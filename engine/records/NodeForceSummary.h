// The per-node force sums of the frame solver: seven three-value vectors (x, y and rotation part
// of a node), each absent until the solver sets it.
#pragma once

#include "numeric/BoundedVector.h"

namespace engine::records {

struct NodeForceSummary {
  numeric::BoundedVector LocalFixedEnd;
  numeric::BoundedVector LocalDeformation;
  numeric::BoundedVector LocalTotal;
  numeric::BoundedVector GlobalFixedEnd;
  numeric::BoundedVector GlobalDeformation;
  numeric::BoundedVector GlobalTotal;
  numeric::BoundedVector Reaction;
};

}  // namespace engine::records
