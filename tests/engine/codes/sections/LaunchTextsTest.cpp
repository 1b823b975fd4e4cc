// The launch configuration repeats texts of the libraries above it (the catalogue keys, the shape
// names): each repeat is checked here against its source.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "engine/codes/materials/RegionCode.h"
#include "engine/codes/sections/ParametricShapes.h"
#include "numeric/QuantityKindTags.h"
#include "util/launch/LaunchOptions.h"

namespace engine::codes {
namespace {

TEST(LaunchTexts, TheCatalogueKeysAreTheRegionCodesInTheirDefaultOrder) {
  const auto& keys = util::ProductOptions::kCatalogueKeys;
  ASSERT_EQ(RegionCode::kDefaultOrder.size(), std::size(keys));
  for (std::size_t i = 0; i < std::size(keys); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(RegionCode::kDefaultOrder[i], keys[i]);
  }
}

TEST(LaunchTexts, TheShapeNamesAreTheParametricShapesInTheLaunchOrder) {
  const std::vector<std::string> all = ParametricShapes::CreateAll();
  const std::size_t order[] = {0, 5, 1, 2, 3, 4, 8, 9, 7, 6, 10};
  const auto& names = util::ProductOptions::kLaunchShapeNames;
  ASSERT_EQ(std::size(order), std::size(names));
  ASSERT_EQ(all.size(), std::size(names));
  for (std::size_t i = 0; i < std::size(order); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(all[order[i]], names[i]);
  }
  // The angle shape and the angle kind share their name.
  EXPECT_EQ(numeric::QuantityKindTags::Angle, all[3]);
}

}  // namespace
}  // namespace engine::codes
