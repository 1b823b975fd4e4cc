// The shared slot: first-use publication keeps the first object stored.
#include "services/guard/SharedSlot.h"

#include <gtest/gtest.h>

#include <memory>

namespace services {
namespace {

TEST(SharedSlot, StoreIfEmptyKeepsTheFirstObjectAndHandsItToLaterCallers) {
  SharedSlot<const int> slot;
  const auto first = std::make_shared<const int>(1);
  EXPECT_EQ(first, slot.StoreIfEmpty(first));
  EXPECT_EQ(first, slot.StoreIfEmpty(std::make_shared<const int>(2))) << "a second maker loses";
  EXPECT_EQ(first, slot.Load());
  slot.Store(nullptr);
  const auto next = std::make_shared<const int>(3);
  EXPECT_EQ(next, slot.StoreIfEmpty(next)) << "emptied again, the next one is stored";
}

}  // namespace
}  // namespace services
