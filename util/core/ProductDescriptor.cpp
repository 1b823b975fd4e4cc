// The published product identity record.
#include "util/core/ProductDescriptor.h"

#include "services/guard/SharedSlot.h"

namespace util {

namespace {

// Keeps the published product record in one function-local static slot, made on first use, which
// SetCurrent replaces and Current reads; callers must expect an empty pointer before publication.
services::SharedSlot<const ProductDescriptor>& DescriptorSlot() {
  static services::SharedSlot<const ProductDescriptor> slot;
  return slot;
}

}  // namespace

std::shared_ptr<const ProductDescriptor> ProductDescriptor::Current() { return DescriptorSlot().Load(); }

void ProductDescriptor::SetCurrent(std::shared_ptr<const ProductDescriptor> descriptor) {
  DescriptorSlot().Store(std::move(descriptor));
}

}  // namespace util
