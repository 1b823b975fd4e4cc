#include "geometry/figures/ExtrudedView.h"

#include <gtest/gtest.h>

#include "numeric/DoubleVector.h"

namespace {

using geometry::figures::ExtrudedView;
using numeric::DoubleVector;

TEST(ExtrudedViewTest, DepthKeyWeighsTheLastTwoComponentsTwice) {
  EXPECT_DOUBLE_EQ(ExtrudedView::DepthKey(DoubleVector::CreateXYZ(1.0, 2.0, -3.0)), 1.0 + 4.0 - 6.0);
}

}  // namespace
