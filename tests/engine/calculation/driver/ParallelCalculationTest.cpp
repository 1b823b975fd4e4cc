// Two calculations on two threads share no mutable state: each gives the result of the same
// calculation run alone, value for value (run under ThreadSanitizer in the threaded build).
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/analysis/results/ResultEvaluation.h"
#include "engine/calculation/driver/Calculation.h"
#include "engine/records/AnalysisSetup.h"
#include "numeric/UnitPreferences.h"
#include "tests/engine/calculation/driver/DesignInputs.h"

namespace {

using engine::calculation::Calculation;
using engine::calculation::CalculationResult;
using engine::records::CalculationInputBlock;

// Passing false asks for the full rather than the coarse resolution. The unit preferences are
// built afresh in each call, so callers share the input block but not these.
CalculationResult Calculate(const CalculationInputBlock& inputs, const std::string& code) {
  return Calculation::RunSingle(code, inputs, nullptr, false, numeric::UnitPreferences()).Result;
}

// Equality is exact, for the error bound as well as the value, because the same calculation
// repeated must not differ even by rounding. A failed ASSERT leaves only this helper, so the
// caller still compares its remaining series.
void ExpectSameValues(const numeric::BoundedVector& a, const numeric::BoundedVector& b) {
  ASSERT_EQ(a.Count(), b.Count());
  for (int i = 0; i < a.Count(); ++i) {
    ASSERT_EQ(a[i].Value(), b[i].Value()) << i;
    ASSERT_EQ(a[i].AbsoluteBound(), b[i].AbsoluteBound()) << i;
  }
}

void ExpectSameResult(const CalculationResult& a, const CalculationResult& b) {
  ExpectSameValues(a.Vectors.Positions, b.Vectors.Positions);
  ExpectSameValues(a.Vectors.Polynomial2, b.Vectors.Polynomial2);
  ExpectSameValues(a.Vectors.Polynomial4, b.Vectors.Polynomial4);
  ExpectSameValues(a.Vectors.ScaledPolynomial2C, b.Vectors.ScaledPolynomial2C);
  ASSERT_TRUE(a.Evaluation->Flexure.Value && b.Evaluation->Flexure.Value);
  EXPECT_EQ(a.Evaluation->Flexure.Value->Ratio->Value(), b.Evaluation->Flexure.Value->Ratio->Value());
  EXPECT_EQ(a.Evaluation->Shear.Value->Ratio->Value(), b.Evaluation->Shear.Value->Ratio->Value());
  EXPECT_EQ(a.Evaluation->Deflection.Status.State, b.Evaluation->Deflection.Status.State);
  EXPECT_EQ(a.Notes, b.Notes);
}

TEST(ParallelCalculation, TwoThreadsGiveTheResultsOfTheCalculationsRunAlone) {
  // Runs before either thread exists, so the two never do this setup at the same time.
  designinputs::UseShippedCatalogue();
  // One design shared by both threads (as the screens share a collected block), one of each code.
  const CalculationInputBlock braced = designinputs::W18x50Beam(0.0, std::nullopt);
  const CalculationInputBlock unbraced = designinputs::W18x50Beam(std::nullopt, "360");
  // Index 0 is braced with LRFD and index 1 unbraced with ASD, here and in both threads' arrays.
  const CalculationResult alone[] = {Calculate(braced, "LRFD"), Calculate(unbraced, "ASD")};

  // Each thread writes only its own array, so the results need no lock.
  std::optional<CalculationResult> first[2];
  std::optional<CalculationResult> second[2];
  {
    std::jthread a([&] {
      first[0] = Calculate(braced, "LRFD");
      first[1] = Calculate(unbraced, "ASD");
    });
    // The order is the reverse of the first thread's, so that different codes can overlap; the
    // indices still match the baselines. Both jthreads join at the end of the enclosing block,
    // before the results are read.
    std::jthread b([&] {
      second[1] = Calculate(unbraced, "ASD");
      second[0] = Calculate(braced, "LRFD");
    });
  }
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i == 0 ? "braced, strength design" : "unbraced, allowable stress");
    ASSERT_TRUE(first[i] && second[i]);
    ExpectSameResult(alone[i], *first[i]);
    ExpectSameResult(alone[i], *second[i]);
  }
}

}  // namespace
