// Solves a square linear system [A | b], one BoundedVector row per equation, by elimination with
// complete pivoting, a unit pivot in every row and back substitution.
//
// The pivot is the element of largest snapped magnitude in the remaining submatrix, so an element
// that is zero within its error bound is never a pivot: a system singular within its bounds has
// no solution (an absent vector). The rows are reduced in place; one instance serves one solve.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "numeric/BoundedDouble.h"
#include "numeric/BoundedVector.h"

namespace numeric {

class GaussJordanElimination {
 public:
  struct Pivot {
    int32_t Row = 0;
    int32_t Column = 0;
    friend bool operator==(const Pivot&, const Pivot&) = default;
  };

  // Keeps the given rows (the vectors themselves, which the solve changes); the column count is
  // the first row's length, 0 without rows.
  explicit GaussJordanElimination(std::vector<BoundedVector> rows);
  // rowCount rows of columnCount zeros each.
  GaussJordanElimination(int32_t rowCount, int32_t columnCount);

  [[nodiscard]] int32_t ColumnCount() const { return columnCount_; }
  // The rows in their current (after a solve: reduced and swapped) order.
  [[nodiscard]] const std::vector<BoundedVector>& Rows() const { return rows_; }

  // Element c of row r; a negative c counts from the end of the row.
  [[nodiscard]] BoundedDouble Item(int32_t r, int32_t c) const;
  void SetItem(int32_t r, int32_t c, BoundedDouble value);

  // The variables in the order of A's columns, or an absent vector when no usable pivot is left.
  // The row count must equal the variable count (ColumnCount - 1): a mismatch is reported
  // through the strict guard, which throws.
  [[nodiscard]] BoundedVector Solve();
  // The same elimination for a system [A | b1 ... bk] with k = rightHandSides right-hand
  // columns: the solution of each in column order, each to the last bit what Solve gives for
  // [A | bi] alone, or none when no usable pivot is left. The row count must equal
  // ColumnCount - rightHandSides (strict guard).
  [[nodiscard]] std::vector<BoundedVector> SolveEach(int32_t rightHandSides);

  // The first element in row-major order over rows k..n-1 and columns k..m-1 whose snapped
  // magnitude is strictly the largest; nothing when all of them snap to zero.
  [[nodiscard]] std::optional<Pivot> FindPivot(int32_t k, int32_t m, int32_t n) const;
  // The variables of the reduced rows in pivot order, for the last column as the right-hand
  // side, or for column rhs.
  [[nodiscard]] std::vector<BoundedDouble> BackSubstitute() const;
  [[nodiscard]] std::vector<BoundedDouble> BackSubstitute(int32_t rhs) const;

  // The rows' texts, one after the other.
  [[nodiscard]] std::string ToString() const;

 private:
  std::vector<BoundedVector> rows_;
  int32_t columnCount_ = 0;
};

}  // namespace numeric
