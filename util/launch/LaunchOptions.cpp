// The launch configuration and its published parts.
#include "util/launch/LaunchOptions.h"

#include "numeric/QuantityKindTags.h"
#include "services/guard/Exceptions.h"
#include "services/guard/SharedSlot.h"
#include "util/core/FrameworkOptions.h"

namespace util {
namespace {

// Keeps the published quantity-kind list and product options in two process-wide slots and builds
// the configuration whose parts can fill them. Each slot is a function-local static, created on
// first use, so initialisation order between source files does not matter. Build only makes new
// objects and publishes nothing; SetCurrent has to store a part before Current is called for it,
// or Current throws.
services::SharedSlot<QuantityKindList>& QuantityKindSlot() {
  static services::SharedSlot<QuantityKindList> slot;
  return slot;
}

services::SharedSlot<ProductOptions>& ProductSlot() {
  static services::SharedSlot<ProductOptions> slot;
  return slot;
}

// N is deduced from the array, so the result follows the table's length, and the range constructor
// turns each element into an owned string.
template <class T, std::size_t N>
std::vector<std::string> Texts(const T (&texts)[N]) {
  return {std::begin(texts), std::end(texts)};
}

}  // namespace

std::shared_ptr<QuantityKindList> QuantityKindList::Current() {
  // One load serves both the test and the return, so a SetCurrent in between cannot turn a checked
  // list into a null one. The caller shares ownership and keeps its list after a replacement.
  auto list = QuantityKindSlot().Load();
  if (!list) throw services::NullReferenceError("no quantity-kind list is published");
  return list;
}

void QuantityKindList::SetCurrent(std::shared_ptr<QuantityKindList> list) { QuantityKindSlot().Store(std::move(list)); }

ProductOptions::ProductOptions() : CatalogueKeys(Texts(kCatalogueKeys)) {}

std::shared_ptr<ProductOptions> ProductOptions::Current() {
  auto options = ProductSlot().Load();
  if (!options) throw services::NullReferenceError("no product options are published");
  return options;
}

void ProductOptions::SetCurrent(std::shared_ptr<ProductOptions> options) { ProductSlot().Store(std::move(options)); }

LaunchOptions LaunchOptions::Build() {
  using numeric::QuantityKindTags;
  LaunchOptions options;
  options.Framework = std::make_shared<FrameworkOptions>();

  options.QuantityKinds = std::make_shared<QuantityKindList>();
  // Force per volume follows the two stresses (the screens' order, not the kinds').
  const std::string_view tags[] = {QuantityKindTags::Length,          QuantityKindTags::SecondaryLength,
                                   QuantityKindTags::SectionLength,   QuantityKindTags::Area,
                                   QuantityKindTags::SectionModulus,  QuantityKindTags::SecondMoment,
                                   QuantityKindTags::WarpingConstant, QuantityKindTags::Force,
                                   QuantityKindTags::ForcePerLength,  QuantityKindTags::Moment,
                                   QuantityKindTags::Stress,          QuantityKindTags::SecondaryStress,
                                   QuantityKindTags::ForcePerVolume,  QuantityKindTags::Angle};
  options.QuantityKinds->Tags = Texts(tags);

  options.Product = std::make_shared<ProductOptions>();
  // Two pointers cannot become int32 elements, so the braces select the range constructor and the
  // list holds 41 and 47.
  options.Product->PropertyCodes = {std::begin(ProductOptions::kLaunchPropertyCodes),
                                    std::end(ProductOptions::kLaunchPropertyCodes)};
  options.Product->RotationCheck = true;
  options.Product->ShapeNames = Texts(ProductOptions::kLaunchShapeNames);
  return options;
}

}  // namespace util
