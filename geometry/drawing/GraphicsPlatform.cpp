// GraphicsPlatform: the process-wide graphics service.
#include "geometry/drawing/GraphicsPlatform.h"

#include "services/guard/Exceptions.h"
#include "services/guard/SharedSlot.h"

namespace geometry {

namespace {
// Holds the one slot that the static accessors load from and store to, created on the first call,
// so it exists however early that comes.
services::SharedSlot<GraphicsPlatform>& Slot() {
  static services::SharedSlot<GraphicsPlatform> slot;
  return slot;
}
}  // namespace

std::shared_ptr<GraphicsPlatform> GraphicsPlatform::Current() { return Slot().Load(); }

std::shared_ptr<GraphicsPlatform> GraphicsPlatform::RequireCurrent() {
  // One load serves both the check and the return, so a SetCurrent in between cannot turn the
  // result null.
  std::shared_ptr<GraphicsPlatform> current = Current();
  if (!current) throw services::NullReferenceError("no graphics service is installed (GraphicsPlatform::SetCurrent)");
  return current;
}

void GraphicsPlatform::SetCurrent(std::shared_ptr<GraphicsPlatform> platform) {
  Slot().Store(std::move(platform));
}

}  // namespace geometry
