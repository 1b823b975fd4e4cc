// Size tables: look-up with interpolation in both directions.
#include "engine/codes/materials/SizeTable.h"

#include <cmath>
#include <cstddef>
#include <stdexcept>

namespace engine::codes {

namespace {

// The index of the first key at or above x (SI); the count when there is none (also for NaN).
template <class Item, class KeyOf>
std::size_t FirstNotBelow(std::span<const Item> items, double x, KeyOf keyOf) {
  std::size_t i = 0;
  while (i < items.size() && !(keyOf(items[i]).BaseValue() >= x)) ++i;
  return i;
}

}  // namespace

numeric::Quantity TablePoint::Interpolate(const TablePoint& lower, const TablePoint& upper, double x) {
  const double x0 = lower.Key.BaseValue();
  const double x1 = upper.Key.BaseValue();
  if (x1 - x0 == 0.0) return lower.Value;
  const double y0 = lower.Value.BaseValue();
  const double y1 = upper.Value.BaseValue();
  const double t = std::fabs(x - x0) / std::fabs(x1 - x0);
  // This blend, not y0 + (y1 - y0) t, so that a point on either key gives its value exactly.
  return lower.Value.WithBaseValue(y1 * t + y0 * (1.0 - t));
}

RowValue SizeTable::LookupRow(std::span<const TablePoint> row, double x) {
  if (row.empty()) throw std::out_of_range("a row of the size table has no points");
  const std::size_t n = row.size();
  const std::size_t i = FirstNotBelow(row, x, [](const TablePoint& p) -> const numeric::Quantity& { return p.Key; });
  const TablePoint& lower = row[i == 0 ? 0 : i - 1];
  const TablePoint& upper = row[i < n ? i : n - 1];
  const bool beyond = i == n || (i == 0 && row[0].Key.BaseValue() > x);
  return {TablePoint::Interpolate(lower, upper, x), beyond};
}

records::BandedStrength SizeTable::Lookup(double first, double second) const {
  if (rows_.empty()) throw std::out_of_range("the size table has no rows");
  const std::span<const SizeTableRow> rows(rows_);
  const std::size_t n = rows.size();
  const std::size_t j =
      FirstNotBelow(rows, second, [](const SizeTableRow& r) -> const numeric::Quantity& { return r.Key; });
  const bool outside = j == n || (j == 0 && rows[0].Key.BaseValue() > second);
  const SizeTableRow& lowerRow = rows[j == 0 ? 0 : j - 1];
  const SizeTableRow& upperRow = rows[j < n ? j : n - 1];
  const RowValue a = LookupRow(lowerRow.Row, first);
  const RowValue b = LookupRow(upperRow.Row, first);
  const numeric::Quantity value =
      TablePoint::Interpolate(TablePoint{lowerRow.Key, a.Value}, TablePoint{upperRow.Key, b.Value}, second);
  return {value, !outside && !a.Beyond && !b.Beyond};
}

}  // namespace engine::codes
