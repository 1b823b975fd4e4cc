// Tests of the record pattern: equality, hash, text form and copies with a change.
#include "engine/records/Record.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "numeric/BoundedDouble.h"
#include "numeric/Decimal.h"
#include "numeric/Quantity.h"
#include "numeric/UnitDefinitions.h"

namespace engine::records {
namespace {

// Checks that a record type which lists its members in Fields() gets equality, a hash, a text form
// and changed copies from the shared base. Four small record types supply the members. The tests
// build a base value, derive variants through With or by assigning members, and compare base and
// variant. Table-driven tests put a SCOPED_TRACE around each row so that a failure names its case.
// Equality and hash are checked together because records that compare equal by value must also
// hash alike.
struct Inner : Record<Inner> {
  static constexpr std::string_view kRecordName = "Inner";
  int Count = 0;
  static constexpr auto Fields() { return std::tuple{Field("Count", &Inner::Count)}; }
};

// Mixes plain values, optionals, a shared record and a shared collection, because each is compared
// and printed by its own rule. Absent is a state of its own for the optionals and the pointers.
struct Sample : Record<Sample> {
  static constexpr std::string_view kRecordName = "Sample";
  std::optional<std::string> Id;
  bool Flag = false;
  long long Big = 0;
  double Ratio = 0;
  std::optional<double> Extra;
  std::shared_ptr<const Inner> Nested;
  std::shared_ptr<std::vector<int>> Items;
  // Registered through UnprintedField, so a change here makes two records unequal although
  // ToString leaves the member out.
  double Hidden = 0;

  [[nodiscard]] double Twice() const { return Ratio * 2; }

  static constexpr auto Fields() {
    return std::tuple{Field("Id", &Sample::Id),         Field("Flag", &Sample::Flag),
                      Field("Big", &Sample::Big),       Field("Ratio", &Sample::Ratio),
                      Field("Extra", &Sample::Extra),   Field("Nested", &Sample::Nested),
                      Field("Items", &Sample::Items),   UnprintedField("Hidden", &Sample::Hidden),
                      Computed("Twice", &Sample::Twice)};
  }
};

// Has the same field name, type and default as Inner, so only the record type and its name can
// tell the two hashes apart.
struct Other : Record<Other> {
  static constexpr std::string_view kRecordName = "Other";
  int Count = 0;
  static constexpr auto Fields() { return std::tuple{Field("Count", &Other::Count)}; }
};

struct Measured : Record<Measured> {
  static constexpr std::string_view kRecordName = "Measured";
  numeric::BoundedDouble Bounded;
  numeric::Decimal Amount;
  std::optional<numeric::Quantity> Span;
  static constexpr auto Fields() {
    return std::tuple{Field("Bounded", &Measured::Bounded), Field("Amount", &Measured::Amount),
                      Field("Span", &Measured::Span)};
  }
};

TEST(Record, NumberFieldsFollowTheirOwnEquality) {
  using numeric::BoundedDouble;
  using numeric::Decimal;
  using numeric::Quantity;
  using U = numeric::UnitDefinitions;
  // With returns a changed copy, so the calls chain on a temporary and base can stay const while
  // the rows below derive from it.
  const Measured base = Measured{}
                            .With(&Measured::Bounded, BoundedDouble::FromDouble(4))
                            .With(&Measured::Amount, Decimal::Parse("1.5"))
                            .With(&Measured::Span, Quantity::Of(U::Metre().Key, 1.0));
  // Equal records hash alike, except where a bounded number's tolerance makes them equal (no
  // hash can follow that equality; see BoundedDouble).
  struct Case {
    const char* what;
    Measured other;
    bool equal;
    // Set on a row whose equality comes only from the tolerance; the hash comparison is then
    // skipped.
    bool equalWithinBounds;
  };
  // At magnitude 4 a difference of about 1e-14 still counts as equal and one of about 1e-13 does
  // not, so the two bounded rows enclose the limit from both sides. The quantity row shows that
  // units are not converted before comparing: 1000 mm and 1 m differ.
  const Case cases[] = {
      {"decimal 1.50 equals 1.5", base.With(&Measured::Amount, Decimal::Parse("1.50")), true, false},
      {"the same bounded value with a wider bound", base.With(&Measured::Bounded, BoundedDouble(4, 8)), true, false},
      {"1000 mm is not 1 m", base.With(&Measured::Span, Quantity::Of(U::Millimetre().Key, 1000.0)), false, false},
      {"bounded value inside the bounds", base.With(&Measured::Bounded, BoundedDouble(4 + 1e-14, 4)), true, true},
      {"bounded value outside the bounds", base.With(&Measured::Bounded, BoundedDouble(4 + 1e-13, 4)), false, false},
      {"absent quantity", base.With(&Measured::Span, std::nullopt), false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(base == c.other, c.equal);
    // Unequal rows make no claim about hashes, since different values may collide.
    if (c.equal && !c.equalWithinBounds) {
      EXPECT_EQ(base.GetHashCode(), c.other.GetHashCode());
    }
  }
}

TEST(Record, NewRecordsAreEqualAndHashAlike) {
  const Sample a;
  const Sample b;
  EXPECT_TRUE(a == b);
  EXPECT_FALSE(a != b);
  EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
}

TEST(Record, RecordsOfDifferentClassesWithTheSameFieldsHashApart) {
  Inner inner;
  inner.Count = 3;
  Other other;
  other.Count = 3;
  // Both records hold Count = 3, so a hash built from field values alone would give the same
  // number twice and fail here.
  EXPECT_NE(inner.GetHashCode(), other.GetHashCode());
}

TEST(Record, OneDifferentFieldMakesRecordsUnequal) {
  const Sample base;
  auto items = std::make_shared<std::vector<int>>();
  struct Case {
    const char* what;
    Sample changed;
  };
  // Each row changes a single field of the default record. The empty text and the 0.0 rows show
  // that presence counts before value: an optional holding a default is not an absent one. 1LL <<
  // 40 has its low 32 bits all zero, so a comparison cut to 32 bits would miss the change.
  const Case cases[] = {
      {"Id present against absent", base.With(&Sample::Id, std::string("L1"))},
      {"Id empty text against absent", base.With(&Sample::Id, std::string())},
      {"Flag", base.With(&Sample::Flag, true)},
      {"Big", base.With(&Sample::Big, 1LL << 40)},
      {"Ratio", base.With(&Sample::Ratio, 0.5)},
      {"Extra zero against absent", base.With(&Sample::Extra, 0.0)},
      {"Nested present against absent", base.With(&Sample::Nested, std::make_shared<const Inner>())},
      {"Items present against absent", base.With(&Sample::Items, items)},
      {"unprinted field", base.With(&Sample::Hidden, 1.0)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(base == c.changed);
    EXPECT_TRUE(base != c.changed);
    // Rules out an operator that finds a changed record unequal even to itself.
    EXPECT_TRUE(c.changed == c.changed);
  }
}

TEST(Record, NestedRecordsCompareDeeplyCollectionsByIdentity) {
  auto inner1 = std::make_shared<Inner>();
  auto inner2 = std::make_shared<Inner>();
  Sample a;
  a.Nested = inner1;
  Sample b;
  b.Nested = inner2;
  EXPECT_TRUE(a == b) << "distinct but equal nested records";
  EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
  // b holds a pointer to const, but inner2 still allows writing to the same object, so b's value
  // changes without b being touched.
  inner2->Count = 4;
  EXPECT_FALSE(a == b);

  a.Items = std::make_shared<std::vector<int>>(std::vector<int>{1, 2});
  Sample c = a;
  // The vector has equal contents but a new address; a shared collection is compared by its
  // pointer, unlike a nested record.
  c.Items = std::make_shared<std::vector<int>>(std::vector<int>{1, 2});
  EXPECT_FALSE(a == c) << "same contents, different collection objects";

  // Copying the record copies the pointer, so the push_back below is seen through both records:
  // they stay equal and the clone's size goes from 2 to 3.
  Sample clone = a;  // shares the collection
  a.Items->push_back(3);
  EXPECT_TRUE(a == clone);
  EXPECT_EQ(clone.Items->size(), 3u);
}

TEST(Record, NaNAndSignedZeroFieldsCompareEqualHashAlikeAndPrintAlike) {
  // The two NaNs differ in their sign bit, and NaN is unequal to itself under the built-in ==.
  // Equality, hash and text therefore all have to treat NaN as one value.
  const Sample a = Sample{}.With(&Sample::Ratio, std::numeric_limits<double>::quiet_NaN());
  const Sample b = Sample{}.With(&Sample::Ratio, -std::numeric_limits<double>::quiet_NaN());
  EXPECT_TRUE(a == b);
  EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
  EXPECT_EQ(a.ToString(), b.ToString());
  // The comma in the searched text pins the end of the number, and the "= " before it leaves no
  // room for a sign.
  EXPECT_NE(std::string::npos, a.ToString().find("Ratio = NaN,"));
  const Sample pz = Sample{}.With(&Sample::Ratio, 0.0);
  const Sample nz = Sample{}.With(&Sample::Ratio, -0.0);
  EXPECT_TRUE(pz == nz);
  EXPECT_EQ(pz.GetHashCode(), nz.GetHashCode());
  EXPECT_EQ(pz.ToString(), nz.ToString());
}

TEST(Record, SharedRecordsCompareByPresenceThenValue) {
  const std::shared_ptr<const Inner> none;
  const auto one = std::make_shared<const Inner>();
  const auto two = std::make_shared<const Inner>();
  struct Case {
    const char* what;
    std::shared_ptr<const Inner> a, b;
    bool equal;
  };
  // The absent rows need an answer without reading through the null pointer. The last row has two
  // separate objects, so comparing addresses alone would fail it.
  const Case cases[] = {
      {"both absent", none, none, true},
      {"absent left", none, one, false},
      {"absent right", one, none, false},
      {"same object", one, one, true},
      {"equal objects", one, two, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(SameRecord(c.a, c.b), c.equal);
  }
}

TEST(Record, TextFormListsPrintedFieldsThenComputedMembers) {
  Sample s;
  s.Id = "P1";
  s.Flag = true;
  s.Big = -7;
  s.Ratio = 0.1;
  s.Nested = std::make_shared<const Inner>(Inner{}.With(&Inner::Count, 2));
  s.Items = std::make_shared<std::vector<int>>(std::vector<int>{1, 2, 3});
  s.Hidden = 9;
  // Hidden is 9 but does not appear, an absent Extra leaves nothing after its equals sign, and the
  // collection shows only its element count. Twice is worked out from Ratio, 0.1 x 2 = 0.2, and
  // comes after the stored fields.
  EXPECT_EQ(s.ToString(),
            "Sample { Id = P1, Flag = true, Big = -7, Ratio = 0.1, Extra = , Nested = Inner { Count = 2 }, "
            "Items = array[3], Twice = 0.2 }");
  EXPECT_EQ(Sample{}.ToString(),
            "Sample { Id = , Flag = false, Big = 0, Ratio = 0, Extra = , Nested = , Items = , Twice = 0 }");
}

}  // namespace
}  // namespace engine::records
