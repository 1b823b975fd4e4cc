// The deflection summary and the derived series, checked against values read off the inputs.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/checks/runners/DiagramValues.h"
#include "numeric/BoundedVector.h"
#include "numeric/DoubleVector.h"
#include "tests/support/TestSupport.h"

namespace {

using engine::checks::DeflectionSummary;
using engine::checks::DerivedSeries;
using numeric::BoundedVector;

// The loop passes no drawn series, so it covers the four values and a drawn count of zero. The
// drawn range is checked after it with a separate series.
TEST(DeflectionSummary, TakesEndsExtremesAndTheDrawnRange) {
  struct Case {
    const char* name;
    std::vector<double> deflection;
    double first, last, minimum, maximum;
  };
  const Case cases[] = {
      {"one element is all four", {-0.004}, -0.004, -0.004, -0.004, -0.004},
      {"ends and extremes", {1e-20, -0.003, 0.001, -2e-21}, 0, 0, -0.003, 0.001},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // 1e-20 with its own bound of 1e-20·2e-15 is not snapped; give a bound that snaps it.
    std::vector<numeric::BoundedDouble> items;
    // A magnitude below 1e-15 gets a bound of 1, which allows an error of 2e-15, so 1e-20 and
    // -2e-21 read as 0. A value such as -0.003 gets its own magnitude as bound, an error of 6e-18,
    // and stays as it is.
    for (double v : c.deflection) items.emplace_back(v, std::abs(v) < 1e-15 ? 1.0 : std::abs(v));
    BoundedVector deflection = BoundedVector::FromDoubles(c.deflection);
    // FromDoubles only provides a vector of the right length here; each element is then
    // overwritten so that it carries the bound chosen above.
    for (std::size_t i = 0; i < items.size(); ++i) deflection[static_cast<int32_t>(i)] = items[i];
    const DeflectionSummary s = DeflectionSummary::Build(deflection, nullptr);
    EXPECT_EQ(s.First.Value(), c.first);
    EXPECT_EQ(s.Last.Value(), c.last);
    EXPECT_EQ(s.Minimum.Value(), c.minimum);
    EXPECT_EQ(s.Maximum.Value(), c.maximum);
    EXPECT_EQ(s.DrawnCount, 0);
  }
  const std::vector<double> drawnValues{0, -11, 22};
  const numeric::DoubleVector drawn = BoundedVector::FromDoubles(drawnValues).ToDoubleVector();
  const DeflectionSummary s = DeflectionSummary::Build(BoundedVector::FromDoubles(drawnValues), &drawn);
  // The drawn range comes from the second argument, as plain doubles: the smallest of 0, -11 and
  // 22, the largest, and the count of 3.
  EXPECT_EQ(s.DrawnMinimum, -11);
  EXPECT_EQ(s.DrawnMaximum, 22);
  EXPECT_EQ(s.DrawnCount, 3);
}

TEST(DeflectionSummary, AnEmptySeriesFails) {
  // The whole message is compared, including the element count, so rewording the exception text
  // breaks this test.
  testsupport::ExpectFailure<std::invalid_argument>(
      [] { (void)DeflectionSummary::Build(BoundedVector::FromDoubles(std::vector<double>{}), nullptr); },
      "deflection summary: the deflection series has 0 elements; at least 1 is needed");
}

// Shear takes the factor 0.5, so 2 and -4 become 1 and -2. The other two factors both apply to the
// same moment series: -6 times -2 is 12 in the first result, and 3 times 10 is 30 in the second.
// Positions pass through unscaled.
TEST(DerivedSeries, ScalesShearAndMomentByTheirFactors) {
  const BoundedVector positions = BoundedVector::FromDoubles(std::vector<double>{0, 1});
  const BoundedVector shear = BoundedVector::FromDoubles(std::vector<double>{2, -4});
  const BoundedVector moment = BoundedVector::FromDoubles(std::vector<double>{3, -6});
  const auto d = DerivedSeries::Scale(positions, shear, moment, 0.5, -2, 10);
  EXPECT_EQ(d.Positions[1].Value(), 1);
  EXPECT_EQ(d.Shear[0].Value(), 1);
  EXPECT_EQ(d.Shear[1].Value(), -2);
  EXPECT_EQ(d.FirstMoment[1].Value(), 12);
  EXPECT_EQ(d.SecondMoment[0].Value(), 30);
  // A scaled value must still carry an error bound; a bound of zero would claim that the product
  // is exact.
  EXPECT_GT(d.SecondMoment[0].Error(), 0);
}

}  // namespace
