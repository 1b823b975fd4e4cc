// Positional access of the vector base and the boolean masks.
#include <gtest/gtest.h>

#include <stdexcept>
#include <unordered_set>

#include "numeric/BoolVector.h"
#include "numeric/DoubleVector.h"
#include "services/guard/Exceptions.h"

using numeric::BoolVector;
using numeric::DoubleVector;
using numeric::ItemArray;

namespace {

BoolVector Mask(std::initializer_list<bool> entries) { return BoolVector(ItemArray<bool>::Of(entries)); }

}  // namespace

TEST(VectorBase, NegativeIndexCountsFromTheEndAndOutsideIsOutOfRange) {
  const DoubleVector v = DoubleVector::FromSequence({10, 20, 30});
  EXPECT_EQ(v[-1], 30);
  EXPECT_EQ(v[-3], 10);
  EXPECT_EQ(v.Item(1), 20);
  EXPECT_EQ(v.First(), 10);
  EXPECT_EQ(v.Last(), 30);
  EXPECT_EQ(v.Z(), 30);
  for (int32_t bad : {-4, 3}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW((void)v.Item(bad), std::out_of_range);
  }
  const DoubleVector empty = DoubleVector::InitEmpty();
  EXPECT_THROW((void)empty.First(), std::out_of_range);
  EXPECT_THROW((void)empty.Last(), std::out_of_range);
  EXPECT_THROW((void)empty.X(), std::out_of_range);
  EXPECT_THROW((void)DoubleVector::CreateXY(1, 2).Z(), std::out_of_range);
  try {
    (void)v.Item(3);
    FAIL();
  } catch (const std::out_of_range& e) {
    EXPECT_STREQ(e.what(), "index 3 is outside a vector of 3 elements");
  }
}

TEST(VectorBase, SettersWriteThroughEveryHandleOfTheVector) {
  DoubleVector v = DoubleVector::CreateXYZ(1, 2, 3);
  DoubleVector alias = v;
  alias.SetItem(-1, 9);
  alias.SetFirst(7);
  EXPECT_EQ(v, DoubleVector::FromSequence({7, 2, 9}));
  EXPECT_TRUE(v.SameObject(alias));
  // A replaced array is seen by every holder of the vector.
  v.SetItems(ItemArray<double>::Of({4, 5}));
  EXPECT_EQ(alias.Count(), 2);
  EXPECT_THROW(alias.SetItem(2, 1), std::out_of_range);
}

TEST(VectorBase, ValueNeedsExactlyOneElement) {
  DoubleVector one = DoubleVector::FromScalar(4);
  EXPECT_EQ(one.Value(), 4);
  one.SetValue(5);
  EXPECT_EQ(one.First(), 5);
  try {
    (void)DoubleVector::CreateXY(1, 2).Value();
    FAIL();
  } catch (const services::StrictGuardFailure& e) {
    EXPECT_STREQ(e.what(), "a single-value vector must hold one element: expected 1, found 2");
  }
}

TEST(VectorBase, CommonCountIsTheFirstVectorsCount) {
  EXPECT_EQ(numeric::CommonCount(), -1);
  EXPECT_EQ(numeric::CommonCount(DoubleVector::Create(3), BoolVector(5)), 3);
  EXPECT_EQ(numeric::CountOf(BoolVector(2)), 2);
}

TEST(VectorBase, AbsentVectorIsANullReference) {
  const DoubleVector absent;
  EXPECT_TRUE(absent.IsAbsent());
  EXPECT_THROW((void)absent.Count(), services::NullReferenceError);
  EXPECT_EQ(absent, DoubleVector());
  EXPECT_NE(absent, DoubleVector::InitEmpty());
}

TEST(BoolVector, CombinationsUseTheShorterMask) {
  const BoolVector a = Mask({true, true, false});
  const BoolVector b = Mask({false, true});
  EXPECT_EQ(a.And(b), Mask({false, true}));
  EXPECT_EQ(a.Or(b), Mask({true, true}));
  EXPECT_EQ(a.Xor(b), Mask({true, false}));
  EXPECT_EQ(a.EqualTo(b), Mask({false, true}));
  EXPECT_EQ(a.Not(), Mask({false, false, true}));
  EXPECT_EQ(BoolVector(3), Mask({false, false, false}));
}

TEST(BoolVector, AnyAndAllOfEmptyAndMixedMasks) {
  EXPECT_FALSE(BoolVector(0).Any());
  EXPECT_TRUE(BoolVector(0).All());
  EXPECT_TRUE(Mask({false, true}).Any());
  EXPECT_FALSE(Mask({false, true}).All());
}

TEST(BoolVector, SelectAndCompressPickComponents) {
  const BoolVector mask = Mask({false, true, true});
  EXPECT_EQ(mask.Compress(DoubleVector::FromSequence({5, 6, 7, 8})), DoubleVector::FromSequence({6, 7}));
  EXPECT_EQ(mask.Select(2.5), DoubleVector::FromSequence({0, 2.5, 2.5}));
  EXPECT_EQ(BoolVector::Select(2.5, mask), mask.Select(2.5));
  // The vector needs to reach only the last true position.
  EXPECT_EQ(Mask({true, false}).Compress(DoubleVector::FromScalar(3)), DoubleVector::FromScalar(3));
  EXPECT_THROW((void)mask.Compress(DoubleVector::FromSequence({1, 2})), std::out_of_range);
}

TEST(BoolVector, CopyIsIndependent) {
  BoolVector a = Mask({true, false});
  const BoolVector copy = BoolVector::InitCopy(a);
  a.SetItem(0, false);
  EXPECT_TRUE(copy.First());
  BoolVector late = BoolVector::InitEmpty();
  EXPECT_EQ(late.Count(), 0);
  late.SetItems(ItemArray<bool>::Of({true}));
  EXPECT_TRUE(late.Value());
}

TEST(BoolVector, EqualityAndHash) {
  struct Case {
    const char* name;
    BoolVector mask;
    int32_t hash;
  };
  const Case cases[] = {
      {"[true]", Mask({true}), 1},
      {"[true, false]", Mask({true, false}), 31},
      {"[false, true]", Mask({false, true}), 1},
      {"empty", BoolVector(0), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.mask.GetHashCode(), c.hash);
  }
  EXPECT_NE(Mask({true}), Mask({true, false}));
  // Two empty masks are equal and must hash alike.
  EXPECT_EQ(BoolVector(0), BoolVector::InitEmpty());
  EXPECT_EQ(std::hash<BoolVector>()(BoolVector(0)), std::hash<BoolVector>()(BoolVector::InitEmpty()));
  EXPECT_THROW(BoolVector(-1), std::length_error);
}
