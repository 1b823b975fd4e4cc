// QuantityTriple's conversion into a point vector.
#include "engine/records/PointValues.h"

namespace engine::records {

numeric::DoubleVector QuantityTriple::ToDoubleVector() const {
  return numeric::DoubleVector::CreateXYZ(X.BaseValue(), Y.BaseValue(), 0.0);
}

}  // namespace engine::records
