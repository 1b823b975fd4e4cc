// The check value records and the load case record: equality, hash, copies and the computed
// exceedance of a ratio.
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "engine/analysis/member/CheckValues.h"
#include "engine/analysis/member/LoadCase.h"

namespace engine::analysis {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

RatioLimit Ratio(double ratio, double limit) {
  RatioLimit r;
  r.Ratio = ratio;
  r.Limit = limit;
  return r;
}

EffectiveLengths Lengths(double x, double y, double z) {
  EffectiveLengths e;
  e.Lcx = x;
  e.Lcy = y;
  e.Lcz = z;
  return e;
}

TEST(RatioLimit, ExceedsOnlyWhenTheRatioIsStrictlyAboveTheLimit) {
  struct Case {
    const char* source;
    double ratio, limit;
    bool exceeds;
  };
  const Case cases[] = {
      {"equal", 40.4, 40.4, false},     {"above", 40.5, 40.4, true},      {"below", 12, 40.4, false},
      {"NaN ratio", kNaN, 40.4, false}, {"NaN limit", 40.4, kNaN, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    EXPECT_EQ(Ratio(c.ratio, c.limit).Exceeds(), c.exceeds);
  }
  EXPECT_EQ(Ratio(3, 2).ToString(), "RatioLimit { Ratio = 3, Limit = 2, Exceeds = true }");
}

TEST(EffectiveLengths, EqualLengthsAreEqualAndHashAlike) {
  const EffectiveLengths a = Lengths(3, 1.5, 3);
  const EffectiveLengths b = Lengths(3, 1.5, 3);
  EXPECT_TRUE(a == b);
  EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
  const EffectiveLengths copy = a;  // the record's clone
  EXPECT_TRUE(copy == a);
  EXPECT_FALSE(a == a.With(&EffectiveLengths::Lcz, 2.0));
  EXPECT_FALSE(Ratio(1, 2) == Ratio(1, 3));
  // Shared records: a missing one equals only a missing one.
  const auto shared = std::make_shared<const EffectiveLengths>(a);
  EXPECT_FALSE(records::SameRecord(shared, std::shared_ptr<const EffectiveLengths>()));
  EXPECT_TRUE(
      records::SameRecord(std::shared_ptr<const EffectiveLengths>(), std::shared_ptr<const EffectiveLengths>()));
  EXPECT_TRUE(records::SameRecord(shared, std::make_shared<const EffectiveLengths>(b)));
}

TEST(OptionPair, ComparesBothOptionalValues) {
  EXPECT_EQ((OptionPair{true, std::nullopt}), (OptionPair{true, std::nullopt}));
  EXPECT_FALSE((OptionPair{true, std::nullopt}) == (OptionPair{true, false}));
  EXPECT_FALSE((OptionPair{}) == (OptionPair{false, std::nullopt}));
}

TEST(LoadCase, ARecordOfItsValueItsListsAndItsFlags) {
  const LoadCase a;
  const LoadCase b;
  // Cases without combinations share one empty entry list, so they are equal.
  ASSERT_TRUE(a.CombinationModels);
  EXPECT_TRUE(a.CombinationModels->empty());
  EXPECT_EQ(a.CombinationModels, LoadCase::NoCombinations());
  EXPECT_TRUE(a == b);
  EXPECT_EQ(a.GetHashCode(), b.GetHashCode());

  const LoadCase flagged = a.With(&LoadCase::OptionC, std::optional<bool>(true));
  EXPECT_FALSE(flagged == a);
  EXPECT_TRUE(flagged == LoadCase(flagged));

  // Lists compare as objects: an equal but separate entry list makes another case.
  const LoadCase otherList =
      a.With(&LoadCase::CombinationModels, std::make_shared<const std::vector<CombinationEntry>>());
  EXPECT_FALSE(otherList == a);
  // The selection is a record compared by value.
  const LoadCase solved = a.With(&LoadCase::Selection, std::make_shared<const records::CombinationSetStatus>());
  EXPECT_TRUE(solved == a.With(&LoadCase::Selection, std::make_shared<const records::CombinationSetStatus>()));
  EXPECT_FALSE(solved == a);

  EXPECT_EQ(flagged.ToString().rfind("LoadCase { Model = LoadCaseValue { ", 0), 0u);
  EXPECT_NE(
      flagged.ToString().find("CombinationModels = array[0], Selection = , OptionA = , OptionB = , OptionC = true }"),
      std::string::npos);
}

}  // namespace
}  // namespace engine::analysis
