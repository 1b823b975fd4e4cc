// Size tables: look-up with interpolation in both directions.
#include "engine/codes/materials/SizeTable.h"

#include <cmath>
#include <cstddef>
#include <stdexcept>

namespace engine::codes {

namespace {

// The value at x along n points whose SI keys and values the two functions give. Lower is the
// point whose quantity the result is shown like; Exact when no interpolation took place (the
// two neighbours share their key), so the result is that point's value unchanged.
struct RowResult {
  double Value = 0.0;
  std::size_t Lower = 0;
  bool Exact = false;
  bool Beyond = false;
};

// y1 t + y0 (1 - t) with t = |x - x0| / |x1 - x0|: this blend, not y0 + (y1 - y0) t, so that a
// point on either key gives its value exactly.
double Blend(double x0, double y0, double x1, double y1, double x) {
  const double t = std::fabs(x - x0) / std::fabs(x1 - x0);
  return y1 * t + y0 * (1.0 - t);
}

template <class KeyAt, class ValueAt>
RowResult LookupAlong(std::size_t n, KeyAt keyAt, ValueAt valueAt, double x) {
  if (n == 0) throw std::out_of_range("a row of the size table has no points");
  std::size_t i = 0;
  while (i < n && !(keyAt(i) >= x)) ++i;  // the first key at or above x; n when none (also for NaN)
  const std::size_t lower = i == 0 ? 0 : i - 1;
  const std::size_t upper = i < n ? i : n - 1;
  const bool beyond = i == n || (i == 0 && keyAt(0) > x);
  const double x0 = keyAt(lower);
  const double x1 = keyAt(upper);
  if (x1 - x0 == 0.0) return {valueAt(lower), lower, true, beyond};
  return {Blend(x0, valueAt(lower), x1, valueAt(upper), x), lower, false, beyond};
}

}  // namespace

SizeTable::SizeTable(std::vector<SizeTableRow> rows) : rows_(std::move(rows)) {
  si_.reserve(rows_.size());
  for (const SizeTableRow& row : rows_) {
    SiRow si;
    si.Key = row.Key.BaseValue();
    si.Keys.reserve(row.Row.size());
    si.Values.reserve(row.Row.size());
    for (const TablePoint& point : row.Row) {
      si.Keys.push_back(point.Key.BaseValue());
      si.Values.push_back(point.Value.BaseValue());
    }
    si_.push_back(std::move(si));
  }
}

numeric::Quantity TablePoint::Interpolate(const TablePoint& lower, const TablePoint& upper, double x) {
  const double x0 = lower.Key.BaseValue();
  const double x1 = upper.Key.BaseValue();
  if (x1 - x0 == 0.0) return lower.Value;
  return lower.Value.WithBaseValue(Blend(x0, lower.Value.BaseValue(), x1, upper.Value.BaseValue(), x));
}

RowValue SizeTable::LookupRow(std::span<const TablePoint> row, double x) {
  const RowResult result = LookupAlong(
      row.size(), [&](std::size_t i) { return row[i].Key.BaseValue(); },
      [&](std::size_t i) { return row[i].Value.BaseValue(); }, x);
  const numeric::Quantity& lower = row[result.Lower].Value;
  return {result.Exact ? lower : lower.WithBaseValue(result.Value), result.Beyond};
}

records::BandedStrength SizeTable::Lookup(double first, double second) const {
  if (rows_.empty()) throw std::out_of_range("the size table has no rows");
  const std::size_t n = si_.size();
  std::size_t j = 0;
  while (j < n && !(si_[j].Key >= second)) ++j;  // the first row at or deeper than the point
  const bool outside = j == n || (j == 0 && si_[0].Key > second);
  const std::size_t lowerRow = j == 0 ? 0 : j - 1;
  const std::size_t upperRow = j < n ? j : n - 1;
  const auto along = [&](std::size_t r) {
    const SiRow& si = si_[r];
    return LookupAlong(
        si.Keys.size(), [&](std::size_t i) { return si.Keys[i]; }, [&](std::size_t i) { return si.Values[i]; },
        first);
  };
  const RowResult a = along(lowerRow);
  const RowResult b = along(upperRow);
  const bool inBand = !outside && !a.Beyond && !b.Beyond;
  // Shown like the lower row's value, as interpolating between the two row values would show it.
  const numeric::Quantity& shownLike = rows_[lowerRow].Row[a.Lower].Value;
  const double x0 = si_[lowerRow].Key;
  const double x1 = si_[upperRow].Key;
  if (x1 - x0 == 0.0) return {a.Exact ? shownLike : shownLike.WithBaseValue(a.Value), inBand};
  return {shownLike.WithBaseValue(Blend(x0, a.Value, x1, b.Value, second)), inBand};
}

}  // namespace engine::codes
