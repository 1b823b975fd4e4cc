// A strength tabulated by the two dimensions of a member part (width, then depth), read with
// linear interpolation in both directions and held at its edges.
//
// Glued-laminated timber, for one, states its bending strength by the size of the member. A
// look-up never extrapolates: beyond the first or last key the edge value holds, and the result
// says so (InBand false), so a check can warn that the member lies outside the table. Keys and
// values compare and interpolate in SI units (Quantity::BaseValue); an interpolated value is
// shown in the display unit of the lower point's value.
//
// A table is made complete and shared read-only (MaterialRecord::ExtraItems); nothing changes it.
#pragma once

#include <span>
#include <vector>

#include "engine/records/MemberStrengths.h"
#include "numeric/Quantity.h"

namespace engine::codes {

// One tabulated value at one key (along a row the key is the part width).
struct TablePoint {
  numeric::Quantity Key;
  numeric::Quantity Value;

  // The value at x (SI) on the straight line through the two points: lower's value unchanged
  // when both keys are the same, else y1 t + y0 (1 - t) with t = |x - x0| / |x1 - x0|, shown in
  // lower's display unit.
  [[nodiscard]] static numeric::Quantity Interpolate(const TablePoint& lower, const TablePoint& upper, double x);

  friend bool operator==(const TablePoint&, const TablePoint&) = default;
};

// The value along one row, and whether x lay outside the row's keys.
struct RowValue {
  numeric::Quantity Value;
  bool Beyond = false;
};

// One row: its key (the part depth) and its points in ascending order of their keys.
struct SizeTableRow {
  numeric::Quantity Key;
  std::vector<TablePoint> Row;

  friend bool operator==(const SizeTableRow&, const SizeTableRow&) = default;
};

class SizeTable {
 public:
  SizeTable() = default;
  // Rows in ascending order of their keys. The order is not checked: a search takes the first
  // key that is not below the point.
  explicit SizeTable(std::vector<SizeTableRow> rows);

  [[nodiscard]] const std::vector<SizeTableRow>& Rows() const { return rows_; }
  [[nodiscard]] bool Empty() const { return rows_.empty(); }

  // The value at (first = width, second = depth), in SI; InBand only when the point lies within
  // the table in both directions. std::out_of_range when the table or a row it reads is empty.
  [[nodiscard]] records::BandedStrength Lookup(double first, double second) const;

  // The value at x along one row (also known as the row's look-up). std::out_of_range for a row
  // without points.
  [[nodiscard]] static RowValue LookupRow(std::span<const TablePoint> row, double x);

  // Tables with equal rows are equal.
  friend bool operator==(const SizeTable& a, const SizeTable& b) { return a.rows_ == b.rows_; }

 private:
  // The SI numbers of one row, taken once when the table is made: a look-up then reads plain
  // numbers and makes only its result.
  struct SiRow {
    double Key = 0.0;
    std::vector<double> Keys;
    std::vector<double> Values;
  };

  std::vector<SizeTableRow> rows_;
  std::vector<SiRow> si_;  // one per row, in order
};

}  // namespace engine::codes
