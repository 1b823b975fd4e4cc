// The combination envelope: signed extremes, maximum and minimum with their source combinations,
// and the drawing scale. Expected values are picked by hand from the inputs.
#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <vector>

#include "engine/checks/runners/CombinationEnvelope.h"
#include "numeric/BoundedVector.h"
#include "numeric/DoubleVector.h"

namespace {

using engine::checks::CombinationEnvelope;
using engine::checks::DiagramScale;
using engine::records::AnalysisSeries;
using numeric::BoundedVector;

std::vector<double> Values(const BoundedVector& v) {
  std::vector<double> out;
  for (int32_t i = 0; i < v.Count(); ++i) out.push_back(v[i].Value());
  return out;
}

BoundedVector Vec(std::vector<double> xs) { return BoundedVector::FromDoubles(xs); }

std::vector<int> Ints(const engine::checks::SampleSources& s) { return {s.begin(), s.end()}; }

// Twenty combinations of one sample: k in combination k, but -30 in combination 17.
std::vector<std::vector<double>> TwentyCombinations() {
  std::vector<std::vector<double>> out;
  for (int k = 0; k < 20; ++k) out.push_back({k == 17 ? -30.0 : k});
  return out;
}

TEST(CombinationEnvelope, MergesSignedExtremesMaximaAndMinimaWithTheirSources) {
  struct Case {
    const char* name;
    std::vector<std::vector<double>> combinations;
    std::vector<double> extremes, maximum, minimum;
    std::vector<int> extremeSources, maximumSources, minimumSources;
  };
  const Case cases[] = {
      {"opposite signs: the farther value wins",
       {{3, -1}, {-5, 2}}, {-5, 2}, {3, 2}, {-5, -1}, {1, 1}, {0, 1}, {1, 0}},
      {"zeros stay zero", {{3, 0}, {2, 0}}, {3, 0}, {3, 0}, {2, 0}, {0, 1}, {0, 0}, {1, 0}},
      {"one combination is the envelope", {{4, -2, 0}}, {4, -2, 0}, {4, -2, 0}, {4, -2, 0}, {0, 0, 0}, {0, 0, 0},
       {0, 0, 0}},
      // A tee under +10 and -9 kN.m at one sample: both signs must reach the checks.
      {"both signs kept", {{10}, {-9}}, {10}, {10}, {-9}, {0}, {0}, {1}},
      {"equal magnitudes of one sign: the later", {{2}, {2}}, {2}, {2}, {2}, {1}, {0}, {0}},
      {"equal magnitudes of opposite signs: the earlier", {{2}, {-2}}, {2}, {2}, {-2}, {0}, {0}, {1}},
      {"a tie of one sign after an opposite value", {{-2}, {2}, {-2}}, {-2}, {2}, {-2}, {2}, {1}, {0}},
      {"twenty combinations: a late one holds the extreme", TwentyCombinations(), {-30}, {19}, {-30}, {17}, {19}, {17}},
      // More samples than one pass of the merge takes at a time, and an odd count.
      {"many samples", {std::vector<double>(131, 1.0), std::vector<double>(131, -3.0)}, std::vector<double>(131, -3.0),
       std::vector<double>(131, 1.0), std::vector<double>(131, -3.0), std::vector<int>(131, 1), std::vector<int>(131, 0),
       std::vector<int>(131, 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<AnalysisSeries> sets;
    for (const auto& m : c.combinations) {
      AnalysisSeries s;
      s.Positions = Vec(std::vector<double>(m.size(), 0.0));
      s.Polynomial2 = Vec(m);
      sets.push_back(s);
    }
    const auto env = CombinationEnvelope::Build(sets);
    ASSERT_TRUE(env.has_value());
    constexpr std::size_t kMoment = 4;
    EXPECT_EQ(Values(env->Extremes.Polynomial2), c.extremes);
    EXPECT_EQ(Values(env->Maximum.Polynomial2), c.maximum);
    EXPECT_EQ(Values(env->Minimum.Polynomial2), c.minimum);
    EXPECT_EQ(Ints(env->ExtremeSources[kMoment]), c.extremeSources);
    EXPECT_EQ(Ints(env->MaximumSources[kMoment]), c.maximumSources);
    EXPECT_EQ(Ints(env->MinimumSources[kMoment]), c.minimumSources);
    EXPECT_TRUE(env->Extremes.Polynomial0.IsAbsent());
    EXPECT_TRUE(env->ExtremeSources[0].empty());
  }
}

// Values within their bounds compare as zeros: the extreme takes the later of two zeros (the
// same-sign rule), the maximum and minimum keep the earlier; each keeps the element as it was.
TEST(CombinationEnvelope, ValuesWithinTheirBoundsCompareAsZeros) {
  const numeric::BoundedDouble small(1e-16, 1);      // bound 2e-15
  const numeric::BoundedDouble negative(-3e-16, 1);  // bound 2e-15
  const std::vector<BoundedVector> vs{BoundedVector::FromValues({small}), BoundedVector::FromValues({negative})};
  std::vector<int> sources;
  EXPECT_EQ(CombinationEnvelope::Merge(vs, &sources)[0].Value(), -3e-16);
  EXPECT_EQ(sources, std::vector<int>{1});
  EXPECT_EQ(CombinationEnvelope::Maximum(vs, &sources)[0].Value(), 1e-16);
  EXPECT_EQ(sources, std::vector<int>{0});
  EXPECT_EQ(CombinationEnvelope::Minimum(vs, &sources)[0].Value(), 1e-16);
  EXPECT_EQ(sources, std::vector<int>{0});
}

TEST(CombinationEnvelope, DerivedSeriesMergeOverTheSetsThatHaveThem) {
  std::vector<AnalysisSeries> sets(3);
  for (auto& s : sets) s.Positions = Vec({0});
  sets[0].ScaledPolynomial0 = Vec({1});
  sets[2].ScaledPolynomial0 = Vec({-4});
  const auto env = CombinationEnvelope::Build(sets);
  ASSERT_TRUE(env.has_value());
  EXPECT_EQ(Values(env->Extremes.ScaledPolynomial0), std::vector<double>{-4});
  EXPECT_EQ(Ints(env->ExtremeSources[8]), std::vector<int>{2});
  EXPECT_EQ(Ints(env->MaximumSources[8]), std::vector<int>{0});
  EXPECT_FALSE(CombinationEnvelope::Build({}).has_value());
}

// The series of one envelope share their storage: each must keep its own values and sources,
// whatever the lengths of the others, also when they are kept after the envelope itself is gone.
TEST(CombinationEnvelope, SeriesOfDifferentLengthsKeepTheirOwnValuesAndSources) {
  std::vector<AnalysisSeries> sets(2);
  for (auto& s : sets) s.Positions = Vec({0, 1, 2});
  sets[0].Polynomial0 = Vec({1, -2});
  sets[1].Polynomial0 = Vec({-3, 1});
  sets[0].Polynomial2 = Vec({5, 0, -1});
  sets[1].Polynomial2 = Vec({4, 6, -2});
  sets[1].ScaledPolynomial0 = Vec({7});
  auto env = CombinationEnvelope::Build(sets);
  ASSERT_TRUE(env.has_value());
  const std::array<AnalysisSeries, 3> kept{env->Extremes, env->Maximum, env->Minimum};
  const std::array<engine::checks::EnvelopeSources, 3> keptSources{env->ExtremeSources, env->MaximumSources,
                                                                  env->MinimumSources};
  env.reset();

  struct Case {
    std::size_t series;
    std::array<std::vector<double>, 3> values;  // extremes, maximum, minimum
    std::array<std::vector<int>, 3> sources;
  };
  const Case cases[] = {
      {0, {{{-3, -2}, {1, 1}, {-3, -2}}}, {{{1, 0}, {0, 1}, {1, 0}}}},
      // Of 0 and then 6 at the middle sample the extreme is the later, larger one.
      {4, {{{5, 6, -2}, {5, 6, -1}, {4, 0, -2}}}, {{{0, 1, 1}, {0, 1, 0}, {1, 0, 1}}}},
      {8, {{{7}, {7}, {7}}}, {{{1}, {1}, {1}}}},
  };
  for (const Case& c : cases) {
    for (std::size_t set = 0; set < 3; ++set) {
      SCOPED_TRACE(testing::Message() << "series " << c.series << ", set " << set);
      EXPECT_EQ(Values(kept[set].*engine::checks::kEnvelopeSeries[c.series]), c.values[set]);
      EXPECT_EQ(Ints(keptSources[set][c.series]), c.sources[set]);
    }
  }
  for (const std::size_t absent : {1U, 2U, 3U, 5U, 6U, 7U, 9U, 10U}) {
    SCOPED_TRACE(absent);
    EXPECT_TRUE((kept[0].*engine::checks::kEnvelopeSeries[absent]).IsAbsent());
    for (const auto& sources : keptSources) EXPECT_TRUE(sources[absent].empty());
  }
}

TEST(CombinationEnvelope, AShorterCombinationFails) {
  const std::vector<BoundedVector> vs{Vec({1, 2}), Vec({1})};
  EXPECT_THROW((void)CombinationEnvelope::Merge(vs), std::invalid_argument);
  EXPECT_TRUE(CombinationEnvelope::Merge({}).IsAbsent());
}

TEST(DiagramScale, DrawsTheLargestMagnitudeAtTheDrawingHeightReversed) {
  struct Case {
    std::vector<double> in, out;
  };
  const Case cases[] = {{{0, 2, -4}, {0, -11, 22}}, {{0, 0}, {0, 0}}};
  for (const Case& c : cases) {
    const auto r = DiagramScale::Apply(numeric::DoubleVector::FromSequence(c.in));
    ASSERT_EQ(r.Count(), static_cast<int32_t>(c.out.size()));
    for (int32_t i = 0; i < r.Count(); ++i) EXPECT_DOUBLE_EQ(r[i] + 0.0, c.out[static_cast<std::size_t>(i)]);
  }
}

}  // namespace
