// Tests of the small numeric helpers: finite tests, clamps, sign, swaps, interpolation of plain
// values and the callback helpers.
#include "numeric/Numeric.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "numeric/DelegateHelpers.h"
#include "numeric/DoubleVector.h"
#include "numeric/Interpolation.h"
#include "services/guard/Exceptions.h"
#include "tests/numeric/NumericTestValues.h"
#include "tests/support/TestSupport.h"

namespace numeric {
namespace {

using testvalues::kInf;
using testvalues::kNaN;

TEST(Numeric, FiniteTestsLookAtTheExponentBits) {
  struct Case {
    double x;
    bool nonFinite;
  };
  // A double is infinite or NaN exactly when all its exponent bits are set. The largest double and
  // the subnormal 5e-324 lie at the two ends of the finite range, and NaN is tried with both
  // signs.
  const Case cases[] = {{0.0, false},  {-1.5, false}, {std::numeric_limits<double>::max(), false},
                        {5e-324, false}, {kInf, true},  {-kInf, true},
                        {kNaN, true},  {-kNaN, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    EXPECT_EQ(c.nonFinite, Numeric::IsNonFinite(c.x));
    EXPECT_EQ(!c.nonFinite, Numeric::IsFinite(c.x));
    EXPECT_EQ(c.nonFinite ? 7.0 : c.x, Numeric::FiniteOr(c.x, 7.0));
    // The suspect value is tried in each position, so a test that looked at one argument only
    // would fail.
    EXPECT_EQ(c.nonFinite, Numeric::EitherNonFinite(1.0, c.x));
    EXPECT_EQ(c.nonFinite, Numeric::EitherNonFinite(c.x, 1.0));
  }
}

TEST(Numeric, ClampAppliesTheLowerBoundFirst) {
  struct Case {
    double value, lower, upper, expected;
  };
  // In the last rows the bounds are crossed, lower 4 and upper 3. The upper bound is applied last
  // and wins: 0 is raised to 4 and then cut to 3. std::clamp gives no defined result for such
  // bounds.
  const Case cases[] = {
      {5, 1, 3, 3}, {0, 1, 3, 1}, {2, 1, 3, 2}, {0, 4, 3, 3}, {3.5, 4, 3, 3}, {10, 4, 3, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(c.expected, Numeric::Clamp(c.value, c.lower, c.upper));
    // Doubling turns 3.5 into 7, so the cast to an integer loses nothing and the same cases serve
    // the 32-bit overload.
    const auto i32 = static_cast<std::int32_t>(c.value * 2), e32 = static_cast<std::int32_t>(c.expected * 2);
    EXPECT_EQ(e32, Numeric::Clamp(i32, static_cast<std::int32_t>(c.lower * 2), static_cast<std::int32_t>(c.upper * 2)));
    // The shift by 40 moves every value other than 0 beyond 32 bits, so an overload that narrowed
    // its arguments would fail. Here 3.5 becomes 3, which still gives the expected 3 with the
    // crossed bounds.
    const auto i64 = static_cast<std::int64_t>(c.value) << 40, e64 = static_cast<std::int64_t>(c.expected) << 40;
    EXPECT_EQ(e64, Numeric::Clamp(i64, static_cast<std::int64_t>(c.lower) << 40, static_cast<std::int64_t>(c.upper) << 40));
  }
  // NaN passes through, as it is neither below the lower bound nor above the upper one.
  EXPECT_TRUE(std::isnan(Numeric::Clamp(kNaN, 0.0, 1.0)));
  EXPECT_EQ(0.0, Numeric::Clamp01(-1.0));
  EXPECT_EQ(1.0, Numeric::Clamp01(2.0));
  EXPECT_EQ(0.3, Numeric::Clamp01(0.3));
  EXPECT_TRUE(std::isnan(Numeric::Clamp01(kNaN)));
}

TEST(Numeric, SignIsNeverZero) {
  struct Case {
    double x, sign;
  };
  // Zero takes the sign of its sign bit, and since 0.0 and -0.0 compare equal, a test of x < 0
  // could not tell them apart. NaN counts as negative, so a result of -1 does not prove that x is
  // below zero.
  const Case cases[] = {{-0.0, -1}, {0.0, 1}, {kInf, 1}, {-kInf, -1}, {kNaN, -1}, {5, 1}, {-1e-320, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    EXPECT_EQ(c.sign, Numeric::Sign(c.x));
  }
}

TEST(Numeric, SwapExchangesValuesAndReferences) {
  std::int64_t a = 1, b = 2;
  Numeric::Swap(a, b);
  EXPECT_EQ(2, a);
  EXPECT_EQ(1, b);
  struct Pair {
    std::int64_t low, high;
  };
  Pair p{1, 2}, q{3, 4};
  Numeric::Swap(p, q);
  EXPECT_EQ(3, p.low);
  EXPECT_EQ(2, q.high);
  auto x = std::make_shared<std::string>("x");
  auto y = std::make_shared<std::string>("y");
  // Taken before the swap to show that the pointers change places and the strings stay where they
  // are. Comparing the text alone would also pass if the contents were copied.
  const std::string* const xAddress = x.get();
  Numeric::Swap(x, y);
  EXPECT_EQ(xAddress, y.get());
  EXPECT_EQ("y", *x);
}

TEST(Interpolation, BlendsScalarsAndStepsWhatCannotBeBlended) {
  // (first, second, t), as std::lerp.
  EXPECT_EQ(3.0, Interpolation::LerpScalar(2.0, 6.0, 0.25));
  EXPECT_EQ(6.0, Interpolation::LerpScalar(2.0, 6.0, 1.0));
  EXPECT_EQ(2.0, Interpolation::LerpScalar(2.0, 6.0, 0.0));
  struct Case {
    double t;
    const char* expected;
  };
  // The step changes at t = 0.5, which already belongs to the second value. NaN gives the second
  // one too, since it is not less than 0.5.
  const Case steps[] = {{0.0, "first"}, {0.49, "first"}, {0.5, "second"}, {1.0, "second"}, {kNaN, "second"}};
  for (const Case& c : steps) {
    SCOPED_TRACE(c.t);
    EXPECT_EQ(c.expected, Interpolation::Step(std::string("first"), std::string("second"), c.t));
  }
  EXPECT_EQ(2.0, Interpolation::LerpOptionalDouble(1.0, 3.0, 0.5));
  // With one side missing there is nothing to blend, so the result steps at 0.5: t = 0.2 takes the
  // first operand, even when that is the missing one, and t = 0.7 the second.
  EXPECT_EQ(std::nullopt, Interpolation::LerpOptionalDouble(std::nullopt, 3.0, 0.2));
  EXPECT_EQ(3.0, Interpolation::LerpOptionalDouble(std::nullopt, 3.0, 0.7));
  EXPECT_EQ(1.0, Interpolation::LerpOptionalDouble(1.0, std::nullopt, 0.2));
}

TEST(Interpolation, BlendsVectorsComponentWiseAndStepsAnAbsentOne) {
  const DoubleVector a = DoubleVector::CreateXY(0.0, 10.0);
  const DoubleVector b = DoubleVector::CreateXY(4.0, 20.0);
  const DoubleVector mid = Interpolation::LerpVector(a, b, 0.25);
  EXPECT_EQ(1.0, mid.X());  // 0 × 0.75 + 4 × 0.25
  EXPECT_EQ(12.5, mid.Y());  // 10 × 0.75 + 20 × 0.25
  EXPECT_FALSE(mid.SameObject(a));
  // A default-constructed vector is absent, which is not the same as one with no elements.
  const DoubleVector absent;
  EXPECT_TRUE(Interpolation::LerpVector(absent, b, 0.2).IsAbsent());
  // Stepping hands back the chosen vector itself, whereas the blend above makes a new one.
  EXPECT_TRUE(Interpolation::LerpVector(absent, b, 0.7).SameObject(b));
  // The first vector sets the length, two, so the one-element second vector fails at index 1. A
  // shorter operand is not stepped as an absent one is.
  testsupport::ExpectFailure<std::out_of_range>(
      [&] { (void)Interpolation::LerpVector(a, DoubleVector::FromScalar(1.0), 0.5); },
      "index 1 is outside a vector of 1 element");
}

TEST(DelegateHelpers, InvokeIfSetCallsOnlyASetCallbackAndOtherwiseGivesTheDefault) {
  int calls = 0, sum = 0;
  std::function<void(int, int)> callback;
  DelegateHelpers::InvokeIfSet(callback, 1, 2);
  EXPECT_EQ(0, calls);
  callback = [&](int a, int b) {
    ++calls;
    sum = a + b;
  };
  DelegateHelpers::InvokeIfSet(callback, 1, 2);
  EXPECT_EQ(1, calls);
  EXPECT_EQ(3, sum);
  // A plain function pointer can be null just as a std::function can be empty, and both count as
  // not set.
  void (*pointer)() = nullptr;
  DelegateHelpers::InvokeIfSet(pointer);  // does nothing

  const std::function<int(int)> twice = [](int v) { return 2 * v; };
  EXPECT_EQ(8, DelegateHelpers::InvokeIfSet(twice, 4));
  // With no function to call, the answer is a value-initialised result: 0 for int and an empty
  // string for std::string.
  EXPECT_EQ(0, DelegateHelpers::InvokeIfSet(std::function<int(int)>(), 4));
  EXPECT_EQ("", DelegateHelpers::InvokeIfSet(std::function<std::string()>()));
  EXPECT_EQ(5, DelegateHelpers::InvokeIfSet([](int v) { return v + 1; }, 4));  // a lambda is never empty
}

TEST(DelegateHelpers, RunCapturingReturnsTheValueOrTheDefault) {
  // Stand for the two kinds of callee: one runs the action it is given, the other returns without
  // running it. RunCapturing must return a usable value in both cases.
  const auto runs = [](const std::function<void()>& action) { action(); };
  const auto skips = [](const std::function<void()>&) {};
  EXPECT_EQ(42, DelegateHelpers::RunCapturing(runs, [] { return 42; }));
  EXPECT_EQ(0, DelegateHelpers::RunCapturing(skips, [] { return 42; }));
  EXPECT_EQ("text", DelegateHelpers::RunCapturing(runs, [] { return std::string("text"); }));
  EXPECT_EQ("", DelegateHelpers::RunCapturing(skips, [] { return std::string("text"); }));
}

TEST(DelegateHelpers, CaptureResultAndCaptureFlagAnswerTheLastValueHandedBack) {
  struct Frame {
    double x, y, width, height;
  };
  // The callee never reports a frame, so the result has to be value-initialised. Frame has no
  // initialisers of its own, and its fields would otherwise be indeterminate.
  const Frame zero = DelegateHelpers::CaptureResult<Frame>([](const std::function<void(const Frame&)>&) {});
  EXPECT_EQ(0.0, zero.x + zero.y + zero.width + zero.height);
  const Frame frame = DelegateHelpers::CaptureResult<Frame>(
      [](const std::function<void(const Frame&)>& done) { done({1, 2, 3, 4}); });
  EXPECT_EQ(4.0, frame.height);

  EXPECT_FALSE(DelegateHelpers::CaptureFlag([](const std::function<void(bool)>&) {}));
  EXPECT_TRUE(DelegateHelpers::CaptureFlag([](const std::function<void(bool)>& done) { done(true); }));
  // Each report overwrites the one before, so the flag ends as false; it does not remember that
  // true was once given.
  EXPECT_FALSE(DelegateHelpers::CaptureFlag([](const std::function<void(bool)>& done) {
    done(true);
    done(false);
  }));
  // An empty function is refused here, unlike in InvokeIfSet. A default result would look the same
  // as a callee that never reported.
  testsupport::ExpectFailure<services::NullReferenceError>(
      [] { (void)DelegateHelpers::CaptureFlag(std::function<void(const std::function<void(bool)>&)>()); },
      "DelegateHelpers::CaptureFlag: no function given");
  // The cast gives the null pointer a function type, so this case covers a plain pointer where the
  // one above covers an empty std::function.
  testsupport::ExpectFailure<services::NullReferenceError>(
      [] { (void)DelegateHelpers::CaptureResult<int>(static_cast<void (*)(const std::function<void(const int&)>&)>(nullptr)); },
      "DelegateHelpers::CaptureResult: no function given");
}

// A callee may keep the callback it was handed. Calling it after the capture has returned must
// neither touch the returned-from frame (AddressSanitizer reports a stack use after return when
// it does) nor run the caller's function again.
TEST(DelegateHelpers, ACallbackKeptPastTheCaptureDoesNothing) {
  // Declared outside the callee so that the copied action outlives the RunCapturing call.
  std::function<void()> keptAction;
  int runs = 0;
  const auto count = [&runs] { return ++runs; };
  EXPECT_EQ(1, DelegateHelpers::RunCapturing(
                   [&keptAction](const std::function<void()>& action) {
                     keptAction = action;
                     action();
                   },
                   count));
  // The capture has returned by now. The count stays at 1 only if the kept action knows that its
  // capture is over.
  keptAction();
  EXPECT_EQ(1, runs) << "the late call ran the function again";

  std::function<void(const std::string&)> keptResult;
  EXPECT_EQ("first", DelegateHelpers::CaptureResult<std::string>(
                         [&keptResult](const std::function<void(const std::string&)>& done) {
                           keptResult = done;
                           done("first");
                         }));
  // There is no value left to compare after this call. It must simply return without writing to
  // the finished capture, and the same holds for the kept flag callback below.
  keptResult("late");

  std::function<void(bool)> keptFlag;
  EXPECT_TRUE(DelegateHelpers::CaptureFlag([&keptFlag](const std::function<void(bool)>& done) {
    keptFlag = done;
    done(true);
  }));
  keptFlag(false);
}

}  // namespace
}  // namespace numeric
