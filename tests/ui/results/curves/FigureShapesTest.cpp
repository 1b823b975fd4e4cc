// Tests of the figure shapes, worked by hand on four points: values 2, 5, −4, −1 between limits
// of ±3 at positions 0 to 3.
#include "ui/results/curves/FigureShapes.h"

#include <gtest/gtest.h>

#include <functional>
#include <string_view>
#include <vector>

#include "numeric/QuantityKindTags.h"
#include "services/guard/Guard.h"
#include "tests/support/BoundedValues.h"
#include "tests/support/MessageReporter.h"
#include "tests/ui/results/curves/CurveTestValues.h"

namespace ui::results {
namespace {

using numeric::BoundedDouble;
using numeric::BoundedVector;
using testsupport::CapturedReports;
using testsupport::SameBits;

using curvetest::Bounded;
using curvetest::PlainValues;

constexpr std::string_view kTag = numeric::QuantityKindTags::Moment;

TEST(FigureShapes, PassLimitKeepsTheValuesThatPassStrictly) {
  const BoundedVector limit = Bounded({3, 3, 3, 3});
  // Only 5 lies above 3; the region is the limit with that element put in.
  const BoundedVector above = FigureShapes::PassLimit(Bounded({2, 5, -4, 3}), limit, LimitSide::Above);
  EXPECT_EQ(PlainValues(above), (std::vector<double>{3, 5, 3, 3}));
  // Equal values do not pass.
  EXPECT_TRUE(FigureShapes::PassLimit(limit, limit, LimitSide::Above).IsAbsent());
  EXPECT_TRUE(FigureShapes::PassLimit(limit, limit, LimitSide::Below).IsAbsent());
  // A value within its bound of zero is 0, so it does not pass a limit of 0 from above.
  const BoundedVector tiny = BoundedVector::FromPair(BoundedDouble(1e-20, 1), BoundedDouble(-1, 0));
  EXPECT_TRUE(FigureShapes::PassLimit(tiny, BoundedVector(2), LimitSide::Above).IsAbsent());
  const BoundedVector below = FigureShapes::PassLimit(Bounded({2, 5, -4, -1}), Bounded({-3, -3, -3, -3}), LimitSide::Below);
  EXPECT_EQ(PlainValues(below), (std::vector<double>{-3, -3, -4, -3}));
}

TEST(FigureShapes, ClampToLimitsCapsPositiveValuesAndFloorsTheOthers) {
  const BoundedVector values = Bounded({2, 5, -4, -1});
  const BoundedVector upper = Bounded({3, 3, 3, 3});
  const BoundedVector lower = Bounded({-3, -3, -3, -3});
  EXPECT_EQ(PlainValues(FigureShapes::ClampToLimits(values, upper, lower)), (std::vector<double>{2, 3, -3, -1}));
  // Only an upper limit: negative values stay as they are; only a lower limit: positive ones do.
  EXPECT_EQ(PlainValues(FigureShapes::ClampToLimits(values, upper, {})), (std::vector<double>{2, 3, -4, -1}));
  EXPECT_EQ(PlainValues(FigureShapes::ClampToLimits(values, {}, lower)), (std::vector<double>{2, 5, -3, -1}));
  // A tie takes the limit's element, error bound included.
  const BoundedDouble limitThree(3, 7);
  const BoundedVector tie = FigureShapes::ClampToLimits(BoundedVector::FromPair(BoundedDouble(3, 1), -1),
                                                        BoundedVector::FromPair(limitThree, 9), {});
  EXPECT_TRUE(SameBits(tie[0], limitThree));
  // Without limits the values come back as the same vector.
  EXPECT_TRUE(FigureShapes::ClampToLimits(values, {}, {}).SameObject(values));
}

TEST(FigureShapes, OutlineRunsAlongTheFirstAndBackAlongTheSecond) {
  EXPECT_EQ(PlainValues(FigureShapes::Outline(Bounded({1, 2, 3}), Bounded({4, 5}))), (std::vector<double>{1, 2, 3, 5, 4}));
}

TEST(FigureShapes, AreasRunAlongTheCurveAndBack) {
  const BoundedVector positions = Bounded({0, 1, 2, 3});
  const BoundedVector values = Bounded({2, 5, -4, -1});
  const BoundedVector upper = Bounded({3, 3, 3, 3});
  const BoundedVector lower = Bounded({-3, -3, -3, -3});

  const auto clamped = FigureShapes::ClampedArea(positions, values, upper, lower, kTag);
  ASSERT_TRUE(clamped.has_value());
  EXPECT_EQ(clamped->Tag, kTag);
  EXPECT_TRUE(clamped->IsOpen);
  EXPECT_EQ(PlainValues(clamped->Positions), (std::vector<double>{0, 1, 2, 3, 3, 2, 1, 0}));
  EXPECT_EQ(PlainValues(clamped->Values), (std::vector<double>{2, 3, -3, -1, 0, 0, 0, 0}));
  for (int i = 4; i < 8; ++i) EXPECT_EQ(clamped->Values[i].Error(), 0.0);

  const auto above = FigureShapes::ExceedanceArea(positions, values, upper, kTag, LimitSide::Above);
  ASSERT_TRUE(above.has_value());
  EXPECT_TRUE(above->IsOpen);
  EXPECT_EQ(PlainValues(above->Positions), (std::vector<double>{0, 1, 2, 3, 3, 2, 1, 0}));
  EXPECT_EQ(PlainValues(above->Values), (std::vector<double>{3, 5, 3, 3, 3, 3, 3, 3}));
  const auto below = FigureShapes::ExceedanceArea(positions, values, lower, kTag, LimitSide::Below);
  ASSERT_TRUE(below.has_value());
  EXPECT_EQ(PlainValues(below->Values), (std::vector<double>{-3, -3, -4, -3, -3, -3, -3, -3}));
  // Values that never pass give no region.
  EXPECT_FALSE(FigureShapes::ExceedanceArea(positions, Bounded({1, 1, 1, 1}), upper, kTag, LimitSide::Above));
}

// A limit of another length than the values (a load case's series against limits of another
// sampling) gives no shape and one report, instead of a read past the limit's end.
TEST(FigureShapes, ALimitOfAnotherLengthGivesNoShapeAndOneReport) {
  const BoundedVector values = Bounded({2, 5, -4, -1});
  const BoundedVector shortLimit = Bounded({3, 3, 3});
  struct Case {
    const char* source;
    std::function<bool()> absent;
  };
  const Case cases[] = {
      {"PassLimit", [&] { return FigureShapes::PassLimit(values, shortLimit, LimitSide::Above).IsAbsent(); }},
      {"ClampToLimits, upper", [&] { return FigureShapes::ClampToLimits(values, shortLimit, {}).IsAbsent(); }},
      {"ClampToLimits, lower", [&] { return FigureShapes::ClampToLimits(values, {}, shortLimit).IsAbsent(); }},
      {"ClampedArea",
       [&] { return !FigureShapes::ClampedArea(Bounded({0, 1, 2, 3}), values, shortLimit, {}, kTag).has_value(); }},
      {"ExceedanceArea",
       [&] {
         return !FigureShapes::ExceedanceArea(Bounded({0, 1, 2, 3}), values, shortLimit, kTag, LimitSide::Above)
                     .has_value();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    const CapturedReports reports(services::Guard::Soft());
    EXPECT_TRUE(c.absent());
    ASSERT_EQ(reports->messages.size(), 1U);
    EXPECT_EQ(reports->messages[0], "a figure limit must hold one element per value: expected 4, found 3");
  }
}

}  // namespace
}  // namespace ui::results
