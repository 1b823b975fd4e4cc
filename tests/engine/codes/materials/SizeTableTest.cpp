// Size tables: two-way interpolation, held at the edges, with the in-table flag. Expected values
// are hand calculations of linear interpolation (t = (x - x0) / (x1 - x0), y = y1 t + y0 (1 - t)).
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/codes/materials/SizeTable.h"
#include "numeric/Quantity.h"
#include "numeric/UnitDefinition.h"
#include "numeric/UnitDefinitions.h"
#include "tests/support/Quantities.h"
#include "tests/support/TestSupport.h"

namespace engine::codes {
namespace {

using numeric::Quantity;
using numeric::UnitDefinitions;

using testsupport::kMpa;
using testsupport::Metres;
using testsupport::Mpa;

// Keys 0.1, 0.2, 0.3 m with 10, 20, 40 MPa, every value times the scale.
std::vector<TablePoint> Row(double scale) {
  // Only the strengths take the scale; the keys stay where they are, so Row(2) holds 20, 40 and 80
  // MPa at the same three widths. The steps of 10 and 20 MPa differ, so a lookup that picks the
  // wrong pair of keys gives a wrong value.
  return {{Metres(0.1), Mpa(10 * scale)}, {Metres(0.2), Mpa(20 * scale)}, {Metres(0.3), Mpa(40 * scale)}};
}

TEST(SizeTable, ARowInterpolatesBetweenItsKeysAndHoldsItsEdgeValuesBeyondThem) {
  struct Case {
    const char* source;
    double x;
    double expectedMpa;
    bool beyond;
  } cases[] = {
      {"between the first two keys", 0.15, 15, false},
      {"on the last key", 0.3, 40, false},
      {"above the last key: the last value", 0.35, 40, true},
      {"below the first key: the first value", 0.05, 10, true},
      {"on the first key", 0.1, 10, false},
      {"between the last two keys", 0.25, 30, false},
  };
  const std::vector<TablePoint> row = Row(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    // The position is a bare number read against the keys in metres. For 0.25 the bracketing keys
    // are 0.2 and 0.3, so t = 0.5 and the value is 40 x 0.5 + 20 x 0.5 = 30 MPa.
    const RowValue value = SizeTable::LookupRow(row, c.x);
    EXPECT_NEAR_REL(c.expectedMpa * kMpa, value.Value.BaseValue(), 1e-12);
    // Both end keys count as inside: 0.1 and 0.3 give the same values as 0.05 and 0.35, and only
    // this flag tells the held value from the exact one.
    EXPECT_EQ(c.beyond, value.Beyond);
  }
}

TEST(SizeTable, AOnePointRowGivesItsValueEverywhereAndIsWithinOnlyAtItsKey) {
  const std::vector<TablePoint> row = {{Metres(0.2), Mpa(24)}};
  // Below, on and above the single key. There is no second point to interpolate with, so the value
  // must come back as stored, while the flag still depends on the position.
  for (const double x : {0.1, 0.2, 0.5}) {
    SCOPED_TRACE(x);
    const RowValue value = SizeTable::LookupRow(row, x);
    EXPECT_DOUBLE_EQ(24 * kMpa, value.Value.BaseValue());
    EXPECT_EQ(x != 0.2, value.Beyond);
  }
}

TEST(SizeTable, ATableInterpolatesBetweenRowsAndFlagsAPointOutsideEitherDirection) {
  // The first lookup argument runs along a row and the second chooses between rows, here at 0.3
  // and 0.6 m.
  const SizeTable table({{Metres(0.3), Row(1)}, {Metres(0.6), Row(2)}});
  struct Case {
    const char* source;
    double first, second;
    double expectedMpa;
    bool inBand;
  } cases[] = {
      {"(0.15, 0.45): 15 x 0.5 + 30 x 0.5", 0.15, 0.45, 22.5, true},
      {"(0.15, 0.7): deeper than the last row, its value", 0.15, 0.7, 30, false},
      {"(0.15, 0.2): shallower than the first row, its value", 0.15, 0.2, 15, false},
      {"(0.4, 0.45): wider than every row", 0.4, 0.45, 60, false},
      {"(0.2, 0.6): on a key of both", 0.2, 0.6, 40, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    const records::BandedStrength value = table.Lookup(c.first, c.second);
    // For (0.4, 0.45) each row is held at its last value, 40 and 80 MPa, and the halfway point
    // between the rows still blends them to 60.
    EXPECT_NEAR_REL(c.expectedMpa * kMpa, value.Strength.BaseValue(), 1e-12);
    // One direction outside is enough to clear the flag, even when the other one is interpolated
    // normally.
    EXPECT_EQ(c.inBand, value.InBand);
  }
}

TEST(SizeTable, AnInterpolatedValueIsShownInTheLowerPointsDisplayUnit) {
  const TablePoint lower{Metres(0.1), Quantity::Create(UnitDefinitions::PoundPerSquareInch(), 2400)};
  const TablePoint upper{Metres(0.2), Quantity::Create(UnitDefinitions::PoundPerSquareInch(), 2200)};
  // 0.15 lies halfway between the keys, so the shown value is (2400 + 2200) / 2 = 2300 in the unit
  // of the lower point.
  const Quantity value = TablePoint::Interpolate(lower, upper, 0.15);
  EXPECT_EQ(value.EffectiveDisplayUnit(), UnitDefinitions::PoundPerSquareInch().Key);
  EXPECT_NEAR_REL(2300, value.DisplayValue(), 1e-12);
  // Keys that coincide give the lower value unchanged.
  EXPECT_EQ(TablePoint::Interpolate(lower, lower, 0.3), lower.Value);
}

TEST(SizeTable, AnEmptyTableOrRowHasNoValue) {
  testsupport::ExpectFailures({
      {"no rows", [] { (void)SizeTable().Lookup(0.1, 0.1); }, testsupport::FailsWith<std::out_of_range>,
       "the size table has no rows"},
      {"a row without points",
       [] { (void)SizeTable({{Metres(0.3), {}}}).Lookup(0.1, 0.1); }, testsupport::FailsWith<std::out_of_range>,
       "a row of the size table has no points"},
  });
}

}  // namespace
}  // namespace engine::codes
