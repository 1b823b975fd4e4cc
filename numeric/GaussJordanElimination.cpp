// Elimination with complete pivoting and back substitution over error-bounded rows.
#include "numeric/GaussJordanElimination.h"

#include <cmath>
#include <stdexcept>
#include <utility>

#include "services/guard/Exceptions.h"
#include "services/guard/Guard.h"

namespace numeric {

namespace {

// The snapped value used for the pivot choice: 0 within the element's own bound (and for NaN).
double SnappedMagnitude(BoundedDouble x) { return std::fabs(x.IsNonZero() ? x.Value() : 0.0); }

// The reference points into rows, so it lasts only while that vector is neither resized nor
// destroyed.
const BoundedVector& PresentRow(const std::vector<BoundedVector>& rows, int32_t r) {
  if (r < 0 || r >= static_cast<int32_t>(rows.size())) {
    throw std::out_of_range("row " + std::to_string(r) + " is outside a system of " + std::to_string(rows.size()) +
                            " rows");
  }
  return rows[static_cast<std::size_t>(r)];
}

}  // namespace

// rows_ is declared before columnCount_, so it is filled first. The count is read from rows_
// because the parameter has already been moved from.
GaussJordanElimination::GaussJordanElimination(std::vector<BoundedVector> rows)
    : rows_(std::move(rows)), columnCount_(rows_.empty() ? 0 : rows_.front().Count()) {}

GaussJordanElimination::GaussJordanElimination(int32_t rowCount, int32_t columnCount) : columnCount_(columnCount) {
  // Checked before the cast below, which would turn a negative count into a huge size.
  if (rowCount < 0) throw std::length_error("cannot make a system of " + std::to_string(rowCount) + " rows");
  rows_.reserve(static_cast<std::size_t>(rowCount));
  // Each row is constructed on its own rather than copied from one prototype, so no two rows start
  // out sharing elements.
  for (int32_t r = 0; r < rowCount; ++r) rows_.emplace_back(columnCount);
}

BoundedDouble GaussJordanElimination::Item(int32_t r, int32_t c) const { return PresentRow(rows_, r).Item(c); }

void GaussJordanElimination::SetItem(int32_t r, int32_t c, BoundedDouble value) {
  BoundedVector row = PresentRow(rows_, r);
  row.SetItem(c, value);
}

// SolveEach passes the variable count as m, which keeps the right-hand columns out of the search.
std::optional<GaussJordanElimination::Pivot> GaussJordanElimination::FindPivot(int32_t k, int32_t m, int32_t n) const {
  if (k >= n) return std::nullopt;
  std::optional<Pivot> pivot;
  double best = 0.0;
  for (int32_t r = k; r < n; ++r) {
    const BoundedVector& row = PresentRow(rows_, r);
    for (int32_t c = k; c < m; ++c) {
      const double magnitude = SnappedMagnitude(row.Checked(c));
      // Starting from 0 with a strict comparison means a snapped zero is never taken, and on a tie
      // the earlier element stays: of 3 and -3 the first one met wins.
      if (magnitude > best) {
        best = magnitude;
        pivot = Pivot{r, c};
      }
    }
  }
  return pivot;
}

BoundedVector GaussJordanElimination::Solve() {
  std::vector<BoundedVector> solved = SolveEach(1);
  return solved.empty() ? BoundedVector() : std::move(solved.front());
}

// Example: rows [2 4 | 10] and [1 3 | 7]. The largest element is 4, so columns 0 and 1 swap and
// perm becomes {1, 0}. The first row becomes [1 0.5 | 2.5], the second [0 -0.5 | -0.5] and then [0
// 1 | 1].
std::vector<BoundedVector> GaussJordanElimination::SolveEach(int32_t rightHandSides) {
  const auto n = static_cast<int32_t>(rows_.size());
  const int32_t m = columnCount_ - rightHandSides;
  services::Guard::CountsEqual(services::Guard::Strict(), n, m, "a system needs as many equations as variables",
                               std::string("GaussJordanElimination.Solve"));
  if (m < 0) throw std::length_error("a system without columns has no variables to permute");
  std::vector<int32_t> perm(static_cast<std::size_t>(m));
  for (int32_t c = 0; c < m; ++c) perm[static_cast<std::size_t>(c)] = c;

  // The pivots are chosen among A's columns only, and every right-hand column goes through the
  // same operations in the same order as it would alone: each solution is the one-column
  // solve's to the last bit.
  for (int32_t k = 0; k < n; ++k) {
    const std::optional<Pivot> pivot = FindPivot(k, m, n);
    // Leaves the rows partly reduced. Solve turns the empty list into an absent vector.
    if (!pivot) return {};
    // The right-hand values move with their row, so a row swap needs no record. Only column swaps
    // change which variable a position stands for.
    std::swap(rows_[static_cast<std::size_t>(k)], rows_[static_cast<std::size_t>(pivot->Row)]);
    if (pivot->Column != k) {
      // Rows above k must swap too, since back substitution still reads their elements right of
      // the diagonal.
      for (BoundedVector& row : rows_) std::swap(row.Checked(k), row.Checked(pivot->Column));
      std::swap(perm[static_cast<std::size_t>(k)], perm[static_cast<std::size_t>(pivot->Column)]);
    }
    BoundedVector& pivotRow = rows_[static_cast<std::size_t>(k)];
    BoundedDouble* pr = pivotRow.Data();
    const int32_t last = pivotRow.Count();
    // Copied before the diagonal is overwritten, because the whole row is divided by it.
    const BoundedDouble p = pr[k];
    pr[k] = BoundedDouble::Exact(1.0);
    // last is the full row length, so the right-hand columns are scaled along with the
    // coefficients.
    for (int32_t c = k + 1; c < last; ++c) pr[c] = pr[c] / p;
    for (int32_t j = k + 1; j < n; ++j) {
      BoundedDouble* rj = rows_[static_cast<std::size_t>(j)].DataCovering(last);
      const BoundedDouble f = rj[k];
      // Written as zero rather than calculated, so no rounding residue stays below the diagonal. f
      // was copied first because the loop still needs it.
      rj[k] = BoundedDouble();
      for (int32_t c = k + 1; c < last; ++c) rj[c] = rj[c] - (f * pr[c]);
    }
  }

  std::vector<BoundedVector> results;
  results.reserve(static_cast<std::size_t>(rightHandSides));
  for (int32_t column = m; column < m + rightHandSides; ++column) {
    const std::vector<BoundedDouble> x = BackSubstitute(column);
    BoundedVector& result = results.emplace_back(n);
    for (int32_t c = 0; c < m; ++c) {
      // Undoes the column swaps. In the example above x is {2, 1} and perm {1, 0}, so the result
      // is {1, 2}: 2·1 + 4·2 = 10 and 1·1 + 3·2 = 7.
      result.Checked(perm[static_cast<std::size_t>(c)]) = x.at(static_cast<std::size_t>(c));
    }
  }
  return results;
}

std::vector<BoundedDouble> GaussJordanElimination::BackSubstitute() const {
  // Without rows the 0 is never used as a column, as the overload returns before reading one.
  return BackSubstitute(rows_.empty() ? 0 : rows_.front().Count() - 1);
}

std::vector<BoundedDouble> GaussJordanElimination::BackSubstitute(int32_t rhs) const {
  const auto n = static_cast<int32_t>(rows_.size());
  std::vector<BoundedDouble> x(static_cast<std::size_t>(n));
  if (n == 0) return x;
  const BoundedVector& lastRow = rows_[static_cast<std::size_t>(n - 1)];
  // The last row has no later variables to subtract. For a single equation this is the whole
  // answer, since the loop below starts at -1.
  x[static_cast<std::size_t>(n - 1)] = lastRow.Checked(rhs) / lastRow.Checked(n - 1);
  // Runs upwards because each row needs the variables after its own, already found. In the
  // example, x[0] = 2.5 - 0.5·1 = 2.
  for (int32_t i = n - 2; i >= 0; --i) {
    const BoundedVector& row = rows_[static_cast<std::size_t>(i)];
    BoundedDouble s = row.Checked(rhs);
    // The diagonal is exactly 1 after the reduction: no division here.
    for (int32_t j = i + 1; j < n; ++j) s = s - (row.Checked(j) * x[static_cast<std::size_t>(j)]);
    x[static_cast<std::size_t>(i)] = s;
  }
  return x;
}

std::string GaussJordanElimination::ToString() const {
  std::string text;
  for (const BoundedVector& row : rows_) {
    if (!text.empty()) text += '\n';
    text += row.ToString();
  }
  return text;
}

}  // namespace numeric
