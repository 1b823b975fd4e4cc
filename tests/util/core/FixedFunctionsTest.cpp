// Tests of the fixed functions, ArrayUtil::SingleIf and the callback capture.
#include "util/core/FixedFunctions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "util/core/Delegates.h"

namespace util {
namespace {

TEST(FixedFunctions, PairHalvesAndPresenceServeTheStandardAlgorithms) {
  const std::pair<std::string, double> pair{"key", 2.5};
  EXPECT_EQ(PairKey{}(pair), "key");
  EXPECT_EQ(PairValue{}(pair), 2.5);
  EXPECT_EQ(SecondOf{}(1, std::string("b")), "b");
  EXPECT_EQ(MakePair{}(3, 'c'), std::make_pair(3, 'c'));
  const std::vector<std::optional<int>> values{1, std::nullopt, 3};
  EXPECT_EQ(std::count_if(values.begin(), values.end(), IsPresent{}), 2);
  EXPECT_EQ(OptionalToArray{}(values[1]), std::vector<int>{});
  EXPECT_EQ(OptionalToArray{}(values[2]), std::vector<int>{3});
  EXPECT_EQ(TextForm{}(42), "42");
}

TEST(ArrayUtil, SingleIfHoldsTheSecondValueWhenTheTestHolds) {
  const auto less = [](int a, int b) { return a < b; };
  EXPECT_EQ(ArrayUtil::SingleIf(1, 2, less), std::vector<int>{2});
  EXPECT_TRUE(ArrayUtil::SingleIf(2, 1, less).empty());
}

TEST(Delegates, CaptureFlagAnswersWhatTheProducerReported) {
  EXPECT_FALSE(Delegates::CaptureFlag([](const std::function<void(bool)>&) {}));
  EXPECT_TRUE(Delegates::CaptureFlag([](const std::function<void(bool)>& done) { done(true); }));
  EXPECT_FALSE(Delegates::CaptureFlag([](const std::function<void(bool)>& done) {
    done(true);
    done(false);
  }));
  try {
    (void)Delegates::CaptureFlag(std::function<void(const std::function<void(bool)>&)>());
    ADD_FAILURE() << "no failure";
  } catch (const services::NullReferenceError& e) {
    EXPECT_STREQ(e.what(), "Delegates::CaptureFlag: no function given");
  }
}

TEST(Delegates, CaptureResultAnswersTheValueHandedBack) {
  struct Frame {
    double x, y, width, height;
  };
  const auto never = [](const std::function<void(const Frame&)>&) {};
  const Frame zero = Delegates::CaptureResult<Frame>(never);
  EXPECT_EQ(zero.x + zero.y + zero.width + zero.height, 0.0);
  const Frame frame =
      Delegates::CaptureResult<Frame>([](const std::function<void(const Frame&)>& done) { done({1, 2, 3, 4}); });
  EXPECT_EQ(frame.height, 4.0);
}

TEST(Delegates, InvokeIfPresentGivesTheDefaultForAnEmptyDelegate) {
  const std::function<int(int)> twice = [](int v) { return 2 * v; };
  EXPECT_EQ(Delegates::InvokeIfPresent(twice, 4), 8);
  EXPECT_EQ(Delegates::InvokeIfPresent(std::function<int(int)>(), 4), 0);
  int calls = 0;
  Delegates::InvokeIfPresent(std::function<void()>([&] { ++calls; }));
  Delegates::InvokeIfPresent(std::function<void()>());
  EXPECT_EQ(calls, 1);
}

TEST(ValueHelpers, PickByHalfAndSwap) {
  struct Case {
    double t;
    int expected;
  };
  constexpr Case kCases[] = {{0.49, 1}, {0.5, 2}, {1.0, 2}, {std::numeric_limits<double>::quiet_NaN(), 2}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.t);
    EXPECT_EQ(ValueHelpers::PickByHalf(c.t, 1, 2), c.expected);
  }
  std::pair<double, double> a{1, 2}, b{3, 4};
  ValueHelpers::Swap(a, b);
  EXPECT_EQ(a, std::make_pair(3.0, 4.0));
  ValueHelpers::Swap(a, b);
  EXPECT_EQ(b, std::make_pair(3.0, 4.0));
}

}  // namespace
}  // namespace util
