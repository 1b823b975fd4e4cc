// The launch configuration: the quantity kinds, shapes, codes and keys the screens are given.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "numeric/QuantityKindTags.h"
#include "services/guard/Exceptions.h"
#include "util/launch/LaunchOptions.h"

namespace util {
namespace {

TEST(LaunchOptions, OffersTheFourteenQuantityKindsInTheScreensOrder) {
  const auto options = LaunchOptions::Build();
  ASSERT_NE(nullptr, options.QuantityKinds);
  // Kind codes: the lengths 0, area 1, length cubed 2, to the fourth 3, to the sixth 4, force 5,
  // force per length 6, moment 8, the two stresses 9, force per volume 7 after them, angle 10;
  // the dimensionless kind 11 is not offered.
  const std::vector<int> expected = {0, 0, 0, 1, 2, 3, 4, 5, 6, 8, 9, 9, 7, 10};
  std::vector<int> kinds;
  for (const auto& tag : options.QuantityKinds->Tags) {
    kinds.push_back(static_cast<int>(numeric::QuantityKindTags::KindOf(tag)));
  }
  EXPECT_EQ(expected, kinds);
  // The three length tags in the order of the tag table.
  EXPECT_EQ(numeric::QuantityKindTags::Length, options.QuantityKinds->Tags[0]);
  EXPECT_EQ(numeric::QuantityKindTags::SecondaryLength, options.QuantityKinds->Tags[1]);
  EXPECT_EQ(numeric::QuantityKindTags::SectionLength, options.QuantityKinds->Tags[2]);
}

TEST(LaunchOptions, TheProductOptionsOfTheConstructorAndOfTheLaunchDiffer) {
  const std::vector<std::string> keys = {"US", "EU", "X1", "X2", "X3", "JP", "CN", "AU", "X4", "X5", "IN"};
  const ProductOptions plain;
  EXPECT_EQ(std::nullopt, plain.ShapeNames);
  EXPECT_TRUE(plain.PropertyCodes.empty());
  EXPECT_EQ(keys, plain.CatalogueKeys);
  EXPECT_EQ(std::nullopt, plain.ExtraCodes);
  EXPECT_FALSE(plain.RotationCheck);

  const auto options = LaunchOptions::Build();
  ASSERT_NE(nullptr, options.Product);
  const auto& product = *options.Product;
  EXPECT_EQ((std::vector<std::int32_t>{41, 47}), product.PropertyCodes);
  EXPECT_EQ(keys, product.CatalogueKeys);
  EXPECT_EQ(std::nullopt, product.ExtraCodes);
  EXPECT_TRUE(product.RotationCheck);
  ASSERT_TRUE(product.ShapeNames.has_value());
  ASSERT_EQ(11u, product.ShapeNames->size());
  // The fifth name offered (the fourth shape kind) is the angle, named like the angle's quantity tag.
  EXPECT_EQ(numeric::QuantityKindTags::Angle, (*product.ShapeNames)[4]);
  EXPECT_NE(nullptr, options.Framework);
}

TEST(LaunchOptions, ThePublishedPartsAreReadUntilTheyAreRemoved) {
  const auto options = LaunchOptions::Build();
  QuantityKindList::SetCurrent(options.QuantityKinds);
  ProductOptions::SetCurrent(options.Product);
  EXPECT_EQ(options.QuantityKinds, QuantityKindList::Current());
  EXPECT_EQ(options.Product, ProductOptions::Current());

  QuantityKindList::SetCurrent(nullptr);
  ProductOptions::SetCurrent(nullptr);
  EXPECT_THROW((void)QuantityKindList::Current(), services::NullReferenceError);
  EXPECT_THROW((void)ProductOptions::Current(), services::NullReferenceError);
}

}  // namespace
}  // namespace util
