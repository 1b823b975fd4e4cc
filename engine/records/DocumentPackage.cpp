// The factory of the design-with-shape pair.
#include "engine/records/DocumentPackage.h"

#include <utility>

namespace engine::records {

DesignWithShape DesignWithShape::Create(std::shared_ptr<const DesignInput> design,
                                        std::shared_ptr<const ShapeModel> shape) {
  DesignWithShape pair;
  pair.Design = std::move(design);
  pair.Shape = std::move(shape);
  return pair;
}

}  // namespace engine::records
