// The equality, hash and text of a load case's value, which a load case compares as a member.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/records/LoadCaseRecords.h"

namespace engine::records {
namespace {

TEST(LoadCaseValue, ComparesItsArraysAsObjectsAndItsEndActionsAsValues) {
  auto components = std::make_shared<const std::vector<LoadComponent>>(1);
  LoadCaseValue a;
  a.Loads = components;
  a.EndActions.Length = numeric::BoundedDouble::Exact(6.0);
  LoadCaseValue b = a;
  EXPECT_EQ(a, b);
  EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
  EXPECT_EQ(a.ToString(),
            "LoadCaseValue { Loads = components array[1], NodeResults = , "
            "EndActions = ((0 ± 0, 0 ± 0, 0 ± 0), (0 ± 0, 0 ± 0, 0 ± 0), 6 ± 0) }");

  b.Loads = std::make_shared<const std::vector<LoadComponent>>(1);  // equal contents, another array
  EXPECT_FALSE(a == b);
  b = a;
  b.EndActions.Length = numeric::BoundedDouble::Exact(5.0);
  EXPECT_FALSE(a == b);
  b = a;
  b.Loads = ElementLoadArrays();  // the other alternative
  EXPECT_FALSE(a == b);
  b = a;
  b.NodeResults = std::make_shared<const std::vector<TaggedNodeResult>>();
  EXPECT_FALSE(a == b);
}

}  // namespace
}  // namespace engine::records
