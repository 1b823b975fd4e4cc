// The text forms of the numbers write their doubles as the one double text does: NaN as "NaN",
// the infinities as "Infinity" and "-Infinity", negative zero as "0". (Before they shared that
// writer, a quantity wrote "nan m" and "-0 m", a bounded double "nan ± nan".)
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>

#include "numeric/BoundedDouble.h"
#include "numeric/Culture.h"
#include "numeric/DoubleVector.h"
#include "numeric/Quantity.h"
#include "numeric/UnitDefinitions.h"
#include "tests/numeric/NumericTestValues.h"

namespace numeric {
namespace {

using testvalues::kInf;
using testvalues::kNaN;

TEST(DoubleTextRule, EveryNumberTextWritesNaNInfinitiesAndNegativeZeroAlike) {
  using U = UnitDefinitions;
  const auto comma = std::make_shared<const Culture>("comma", ",", "\u2212", "n/a", "∞", "\u2212∞");
  struct Case {
    const char* source;
    std::string actual;
    const char* expected;
  };
  const Case cases[] = {
      {"bounded NaN", BoundedDouble(kNaN, 0.0).ToString(), "NaN \u00B1 0"},
      {"bounded negative zero", BoundedDouble(-0.0, 0.0).ToString(), "0 \u00B1 0"},
      {"vector", DoubleVector::FromSequence({kNaN, -0.0, -kInf, 0.5}).ToString(), "(NaN, 0, -Infinity, 0.5)"},
      {"quantity NaN", Quantity::Of(U::Metre().Key, kNaN).ToString(), "NaN m (NaN m)"},
      {"quantity negative zero", Quantity::Of(U::Metre().Key, -0.0).ToString(), "0 m (0 m)"},
      {"quantity infinity shown in ft", Quantity::Init(U::Metre().Key, U::Foot().Key, -kInf).ToString(),
       "-Infinity ft = -Infinity m (-Infinity m)"},
      {"invariant culture NaN", Culture::Invariant().FormatDouble(kNaN), "NaN"},
      {"invariant culture infinity", Culture::Invariant().FormatDouble(kInf), "Infinity"},
      {"invariant culture negative infinity", Culture::Invariant().FormatDouble(-kInf), "-Infinity"},
      {"invariant culture negative zero", Culture::Invariant().FormatDouble(-0.0), "0"},
      {"invariant culture in a composite", Culture::Invariant().Format("{0}|{1}", std::vector<FormatArg>{-0.0, kNaN}),
       "0|NaN"},
      // Another culture writes its own symbols over the same digits.
      {"culture symbols", comma->Format("{0} {1} {2}", std::vector<FormatArg>{kNaN, -kInf, -1.5e-7}),
       "n/a \u2212∞ \u22121,5E\u221207"},
      {"culture negative zero", comma->FormatDouble(-0.0), "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    EXPECT_EQ(c.expected, c.actual);
  }
}

}  // namespace
}  // namespace numeric
