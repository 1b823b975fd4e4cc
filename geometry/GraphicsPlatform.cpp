// GraphicsPlatform: the process-wide graphics service.
#include "geometry/GraphicsPlatform.h"

#include <atomic>

#include "services/guard/Exceptions.h"

namespace geometry {

namespace {
// Keeps one process-wide service in a function-local static, built on first use, so static
// initialisation order does not matter. The release store in SetCurrent pairs with the acquire
// load in Current, so readers see a fully built service.
std::atomic<std::shared_ptr<GraphicsPlatform>>& Slot() {
  static std::atomic<std::shared_ptr<GraphicsPlatform>> slot;
  return slot;
}
}  // namespace

std::shared_ptr<GraphicsPlatform> GraphicsPlatform::Current() { return Slot().load(std::memory_order_acquire); }

std::shared_ptr<GraphicsPlatform> GraphicsPlatform::RequireCurrent() {
  // The local copy keeps the checked object alive even if SetCurrent replaces it meanwhile.
  std::shared_ptr<GraphicsPlatform> current = Current();
  if (!current) throw services::NullReferenceError("no graphics service is installed (GraphicsPlatform::SetCurrent)");
  return current;
}

void GraphicsPlatform::SetCurrent(std::shared_ptr<GraphicsPlatform> platform) {
  Slot().store(std::move(platform), std::memory_order_release);
}

}  // namespace geometry
