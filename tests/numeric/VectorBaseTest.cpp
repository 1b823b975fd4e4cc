// Positional access of the vector base, what a const vector lets through, and the boolean masks.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <thread>
#include <type_traits>
#include <unordered_set>
#include <vector>

#include "numeric/BoolVector.h"
#include "numeric/BoundedMatrix.h"
#include "numeric/BoundedVector.h"
#include "numeric/DoubleVector.h"
#include "numeric/TransformMatrix.h"
#include "services/guard/Exceptions.h"
#include "tests/numeric/NumericTestValues.h"
#include "tests/support/TestSupport.h"

using numeric::BoolVector;
using numeric::BoundedDouble;
using numeric::BoundedMatrix;
using numeric::BoundedVector;
using numeric::DoubleVector;
using numeric::ItemArray;
using numeric::TransformMatrix;
using testsupport::ExpectFailures;
using testsupport::FailsWith;

namespace {

using numeric::testvalues::Mask;

// Const access reads: element access through a const handle answers const references and
// pointers, and the array itself (whose first use may move the elements) is not offered.
template <class V, class T>
constexpr bool ReadsOnlyWhenConst =
    std::is_same_v<decltype(std::declval<const V&>()[0]), const T&> &&
    std::is_same_v<decltype(std::declval<const V&>().Checked(0)), const T&> &&
    std::is_same_v<decltype(std::declval<const V&>().Data()), const T*> &&
    std::is_same_v<decltype(std::declval<const V&>().DataCovering(0)), const T*> &&
    std::is_same_v<decltype(*std::declval<const V&>().View().begin()), const T&> &&
    std::is_same_v<decltype(std::declval<V&>()[0]), T&> && !requires(const V& v) { v.Items(); };
static_assert(ReadsOnlyWhenConst<DoubleVector, double>);
static_assert(ReadsOnlyWhenConst<BoolVector, bool>);
static_assert(ReadsOnlyWhenConst<BoundedVector, BoundedDouble>);
template <class V>
constexpr bool SharesFromConst = requires(const V& v) { V::InitShared(v); };
static_assert(!SharesFromConst<DoubleVector>);

template <class Array, class T>
constexpr bool ArrayReadsOnlyWhenConst = std::is_same_v<decltype(std::declval<const Array&>()[0]), const T&> &&
                                         std::is_same_v<decltype(std::declval<const Array&>().Data()), const T*> &&
                                         std::is_same_v<decltype(*std::declval<const Array&>().begin()), const T&> &&
                                         std::is_same_v<decltype(std::declval<Array&>()[0]), T&>;
static_assert(ArrayReadsOnlyWhenConst<ItemArray<double>, double>);
static_assert(std::is_same_v<decltype(std::declval<const BoundedMatrix&>()(0, 0)), const BoundedDouble&>);
static_assert(std::is_same_v<decltype(std::declval<BoundedMatrix&>()(0, 0)), BoundedDouble&>);
static_assert(std::is_same_v<decltype(std::declval<const BoundedMatrix&>().Items()[0]), const BoundedDouble&>);
static_assert(std::is_same_v<decltype(std::declval<const TransformMatrix&>().Elements()[0]), const double&>);

// Reads the vector through every const member that looks at its elements, as a caller holding
// it by const reference may, from any thread.
template <class V>
double ReadThroughConstMembers(const V& v) {
  double sum = 0;
  for (int32_t i = 0; i < v.Count(); ++i) sum += static_cast<double>(v[i]) + static_cast<double>(v.Item(-1 - i));
  for (const auto& e : v.View()) sum += static_cast<double>(e);
  sum += static_cast<double>(v.Data()[0]) + static_cast<double>(v.First()) + static_cast<double>(v.Last());
  if constexpr (requires { v.Items(); }) sum += v.Items().Count();  // the array itself, where offered
  const V copy = v;  // another handle on the same vector
  return sum + static_cast<double>(copy.Checked(0));
}

}  // namespace

TEST(VectorBase, NegativeIndexCountsFromTheEnd) {
  const DoubleVector v = DoubleVector::FromSequence({10, 20, 30});
  EXPECT_EQ(v[-1], 30);
  EXPECT_EQ(v[-3], 10);
  EXPECT_EQ(v.Item(1), 20);
  EXPECT_EQ(v.First(), 10);
  EXPECT_EQ(v.Last(), 30);
  EXPECT_EQ(v.Z(), 30);
}

TEST(VectorBase, AccessOutsideTheVectorNamesTheIndexAndTheCount) {
  const DoubleVector v = DoubleVector::FromSequence({10, 20, 30});
  const DoubleVector empty = DoubleVector::InitEmpty();
  DoubleVector alias = DoubleVector::CreateXY(1, 2);
  const DoubleVector absent;
  // An index is named as the caller gave it.
  ExpectFailures({
      {"past the end", [&] { (void)v.Item(3); }, FailsWith<std::out_of_range>,
       "index 3 is outside a vector of 3 elements"},
      {"before the start", [&] { (void)v.Item(-4); }, FailsWith<std::out_of_range>,
       "index -4 is outside a vector of 3 elements"},
      {"first of none", [&] { (void)empty.First(); }, FailsWith<std::out_of_range>,
       "index 0 is outside a vector of 0 elements"},
      {"last of none", [&] { (void)empty.Last(); }, FailsWith<std::out_of_range>,
       "index -1 is outside a vector of 0 elements"},
      {"x of none", [&] { (void)empty.X(); }, FailsWith<std::out_of_range>,
       "index 0 is outside a vector of 0 elements"},
      {"z of a pair", [] { (void)DoubleVector::CreateXY(1, 2).Z(); }, FailsWith<std::out_of_range>,
       "index 2 is outside a vector of 2 elements"},
      {"setter past the end", [&] { alias.SetItem(2, 1); }, FailsWith<std::out_of_range>,
       "index 2 is outside a vector of 2 elements"},
      {"absent vector", [&] { (void)absent.Count(); }, FailsWith<services::NullReferenceError>,
       "the vector is absent"},
      {"negative count", [] { (void)BoolVector(-1); }, FailsWith<std::length_error>,
       "cannot make an array of negative length -1"},
  });
}

// Two threads read the same vectors through their const members: nothing may write, not even
// the first taking of the array, which moves elements held inside the body. The vectors are
// fresh, so each is first read by the two threads at once. ThreadSanitizer reports any const
// member that writes.
TEST(VectorBase, ConstVectorsAreReadFromManyThreadsAtOnce) {
  struct Fresh {
    DoubleVector small;  // elements inside the body
    DoubleVector large;  // elements in a block
    BoundedVector bounded;
    BoolVector mask;
  };
  std::vector<Fresh> fresh;
  for (int n = 0; n < 200; ++n) {
    fresh.push_back({DoubleVector::CreateXYZ(n, 2, 3), DoubleVector::FromSequence({1, 2, 3, 4, 5, 6, 7, 8.0 * n}),
                     BoundedVector::FromDoubles(std::vector{1.0, 2.0 * n}), Mask({true, n % 2 == 0})});
  }
  const auto readAll = [&fresh] {
    double sum = 0;
    for (const Fresh& f : fresh) {
      sum += ReadThroughConstMembers(f.small) + ReadThroughConstMembers(f.large) + f.mask.GetHashCode() +
             f.bounded.Sum().Value() + f.bounded[1].Value() + DoubleVector::InitCopy(f.small).Sum();
    }
    return sum;
  };
  std::vector<double> seen(2, 0.0);
  std::vector<std::thread> readers;
  for (std::size_t i = 0; i < seen.size(); ++i) readers.emplace_back([&, i] { seen[i] = readAll(); });
  for (std::thread& t : readers) t.join();
  const double expected = readAll();
  for (double value : seen) EXPECT_EQ(value, expected);
}

TEST(VectorBase, SettersWriteThroughEveryHandleOfTheVector) {
  DoubleVector v = DoubleVector::CreateXYZ(1, 2, 3);
  DoubleVector alias = v;
  alias.SetItem(-1, 9);
  alias.SetFirst(7);
  alias[1] = 8;
  EXPECT_EQ(v, DoubleVector::FromSequence({7, 8, 9}));
  EXPECT_TRUE(v.SameObject(alias));
  // A replaced array is seen by every holder of the vector.
  v.SetItems(ItemArray<double>::Of({4, 5}));
  EXPECT_EQ(alias.Count(), 2);
  EXPECT_EQ(alias, DoubleVector::FromSequence({4, 5}));
}

TEST(VectorBase, TheArrayItselfIsSharedWithTheVector) {
  // Three elements live inside the body; taking the array moves them into a block the vector
  // then uses, so writes through the array are seen by the vector and by vectors over it.
  DoubleVector v = DoubleVector::CreateXYZ(1, 2, 3);
  ItemArray<double> items = v.Items();
  items[0] = 5;
  EXPECT_EQ(v.First(), 5);
  DoubleVector shared = DoubleVector::InitShared(v);
  EXPECT_FALSE(shared.SameObject(v));
  EXPECT_TRUE(shared.SameItems(v));
  shared.SetLast(9);
  EXPECT_EQ(v, DoubleVector::FromSequence({5, 2, 9}));
  EXPECT_FALSE(DoubleVector::InitCopy(v).SameItems(v));
}

TEST(VectorBase, ArraysForOverwriteAreAlignedAndPartsShareTheirBlock) {
  // Bounded numbers for overwrite are taken from raw bytes: every count gives aligned elements.
  for (int32_t count : {0, 1, 3, 5, 64}) {
    SCOPED_TRACE(count);
    ItemArray<BoundedDouble> items = ItemArray<BoundedDouble>::CreateForOverwrite(count);
    ASSERT_FALSE(items.IsAbsent());
    EXPECT_EQ(items.Count(), count);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(items.Data()) % alignof(BoundedDouble), 0u);
    for (int32_t i = 0; i < count; ++i) items[i] = BoundedDouble(i, 2 * i);
    for (int32_t i = 0; i < count; ++i) EXPECT_EQ(items[i].Error(), 2 * i);
  }
  EXPECT_EQ(BoundedVector::ForOverwrite(3).Count(), 3);
  EXPECT_EQ(BoundedVector::ForOverwrite(300).Count(), 300);

  // A part is a view of the block: writes through it are seen through the whole, and it keeps
  // the block alive once the whole is gone.
  ItemArray<BoundedDouble> whole = ItemArray<BoundedDouble>::CreateForOverwrite(5);
  for (int32_t i = 0; i < 5; ++i) whole[i] = BoundedDouble(10 + i);
  ItemArray<BoundedDouble> part = whole.Part(2, 3);
  part[0] = BoundedDouble(7);
  EXPECT_EQ(whole[2].Value(), 7);
  whole = {};
  const BoundedVector tail(part);
  EXPECT_EQ(tail, BoundedVector::FromValues({7, 13, 14}));
  EXPECT_EQ(part.Part(3, 0).Count(), 0);
  ExpectFailures({
      {"past the end", [&] { (void)part.Part(1, 3); }, FailsWith<std::out_of_range>,
       "elements 1 to 4 lie outside an array of 3"},
      {"before the start", [&] { (void)part.Part(-1, 1); }, FailsWith<std::out_of_range>,
       "elements -1 to 0 lie outside an array of 3"},
      {"negative count", [&] { (void)part.Part(1, -1); }, FailsWith<std::out_of_range>,
       "elements 1 to 0 lie outside an array of 3"},
  });
}

TEST(VectorBase, VectorsOfOneBlockOfBodiesAreVectorsOfTheirOwn) {
  // Six elements live inside a body: the longest of them made afresh, and each made in a block.
  BoundedVector::BodyBlock block(3);
  BoundedVector first = BoundedVector::FromBlock(block, 6);
  BoundedVector second = BoundedVector::FromBlock(block, 2);
  EXPECT_EQ(block.Left(), 1);
  EXPECT_EQ(first, BoundedVector(6));
  EXPECT_EQ(second, BoundedVector(2));
  first[5] = BoundedDouble(7);
  second.SetFirst(BoundedDouble(3));
  EXPECT_FALSE(first.SameObject(second));
  EXPECT_FALSE(first.SameItems(second));
  EXPECT_EQ(second, BoundedVector::FromValues({3, 0}));

  // A vector keeps the block alive once the block and the other vectors are gone, and taking its
  // array moves its elements out as for any short vector.
  block = BoundedVector::BodyBlock();
  second = BoundedVector();
  const ItemArray<BoundedDouble> items = first.Items();
  EXPECT_TRUE(first.SameItems(BoundedVector(items)));
  EXPECT_EQ(first, BoundedVector::FromValues({0, 0, 0, 0, 0, 7}));

  BoundedVector::BodyBlock one(1);
  (void)BoundedVector::FromBlock(one, 0);
  BoundedVector::BodyBlock none;
  ExpectFailures({
      {"used up", [&] { (void)BoundedVector::FromBlock(one, 1); }, FailsWith<std::out_of_range>,
       "the block's 1 body is all taken"},
      {"without room", [&] { (void)BoundedVector::FromBlock(none, 1); }, FailsWith<std::out_of_range>,
       "the block's 0 bodies are all taken"},
      {"too long", [&] { (void)BoundedVector::FromBlock(none, 7); }, FailsWith<std::length_error>,
       "a vector of 7 elements cannot be made in a block of bodies (0 to 6 elements)"},
      {"negative length", [&] { (void)BoundedVector::FromBlock(none, -1); }, FailsWith<std::length_error>,
       "a vector of -1 elements cannot be made in a block of bodies (0 to 6 elements)"},
      {"negative room", [] { (void)BoundedVector::BodyBlock(-2); }, FailsWith<std::length_error>,
       "a block of bodies cannot hold -2 vectors"},
  });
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

TEST(VectorBase, AbsentVectorEqualsOnlyAnAbsentOne) {
  const DoubleVector absent;
  EXPECT_TRUE(absent.IsAbsent());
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
  testsupport::ExpectFailure<std::out_of_range>([&] { (void)mask.Compress(DoubleVector::FromSequence({1, 2})); },
                                                "index 2 is outside a vector of 2 elements");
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

TEST(BoolVector, EqualMasksHashAlike) {
  struct Case {
    const char* name;
    BoolVector a;
    BoolVector b;
  };
  const Case cases[] = {
      {"same entries, separate arrays", Mask({true, false, true}), Mask({true, false, true})},
      {"empty, with and without an array", BoolVector(0), BoolVector::InitEmpty()},
      {"all false", BoolVector(3), Mask({false, false, false})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.a, c.b);
    EXPECT_EQ(std::hash<BoolVector>()(c.a), std::hash<BoolVector>()(c.b));
  }
  EXPECT_NE(Mask({true}), Mask({true, false}));
  EXPECT_EQ(1u, (std::unordered_set<BoolVector>{Mask({true}), Mask({true})}.size()));
}
