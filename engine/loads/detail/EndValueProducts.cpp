// Fixed-size products of element matrices, in the operation order of the jagged product.
#include "engine/loads/detail/EndValueProducts.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "services/guard/Exceptions.h"

namespace engine::loads::detail {

using numeric::BoundedDouble;

namespace {

// The matrix as six rows of at least six elements.
const records::JaggedMatrix& Checked6(const records::SharedMatrix& m) {
  if (!m) throw services::NullReferenceError("an element matrix is absent");
  const records::JaggedMatrix& rows = *m;
  if (rows.empty()) throw std::out_of_range("an element matrix has no rows");
  if (rows.front().size() != 6) {
    throw services::InvalidOperationError("an element matrix has 6 columns, not " + std::to_string(rows.front().size()));
  }
  if (rows.size() < 6) throw std::out_of_range("an element matrix has 6 rows, not " + std::to_string(rows.size()));
  for (std::size_t r = 0; r < 6; ++r) {
    if (rows[r].size() < 6) {
      throw std::out_of_range("row " + std::to_string(r) + " of an element matrix holds " +
                              std::to_string(rows[r].size()) + " elements, fewer than 6");
    }
  }
  return rows;
}

bool IsExactZero(const BoundedDouble& x) { return x.Value() == 0 && x.Error() == 0; }

bool IsFinite(const BoundedDouble& x) { return std::isfinite(x.Value()) && std::isfinite(x.Error()); }

// A product with an exact-zero factor and a finite other factor is the exact zero (of either
// sign), and adding it to a running sum that started at +0 changes no bit of the sum: such terms
// are skipped. A non-finite factor keeps every term, since 0 x infinity is NaN.
bool Skips(const BoundedDouble& factor, bool othersFinite) { return othersFinite && IsExactZero(factor); }

}  // namespace

Values6 Times(const records::SharedMatrix& m, const Values6& v) {
  const records::JaggedMatrix& rows = Checked6(m);
  bool finite = true;
  for (const BoundedDouble& x : v) finite = finite && IsFinite(x);
  Values6 result;
  for (std::size_t i = 0; i < 6; ++i) {
    BoundedDouble sum;
    for (std::size_t j = 0; j < 6; ++j) {
      if (!Skips(rows[i][j], finite)) sum = sum + (rows[i][j] * v[j]);
    }
    result[i] = sum;
  }
  return result;
}

Values6 TransposedTimes(const records::SharedMatrix& m, const Values6& v) {
  const records::JaggedMatrix& rows = Checked6(m);
  bool finite = true;
  for (const BoundedDouble& x : v) finite = finite && IsFinite(x);
  Values6 result;
  for (std::size_t i = 0; i < 6; ++i) {
    BoundedDouble sum;
    for (std::size_t j = 0; j < 6; ++j) {
      if (!Skips(rows[j][i], finite)) sum = sum + (rows[j][i] * v[j]);
    }
    result[i] = sum;
  }
  return result;
}

Matrix6 ToGlobalStiffness(const records::SharedMatrix& t, const records::SharedMatrix& k,
                          const records::SharedMatrix& s) {
  const records::JaggedMatrix& tr = Checked6(t);
  const records::JaggedMatrix& kr = Checked6(k);
  const records::JaggedMatrix& sr = Checked6(s);
  Matrix6 sum;
  bool finite = true;
  for (std::size_t r = 0; r < 6; ++r) {
    for (std::size_t c = 0; c < 6; ++c) {
      sum[r][c] = kr[r][c] + sr[r][c];
      finite = finite && IsFinite(sum[r][c]) && IsFinite(tr[r][c]);
    }
  }
  // The rows j of each column of T that are not exact zeros (all rows when a factor is not
  // finite): a rotation has at most two per column.
  std::array<std::array<std::size_t, 6>, 6> rows{};
  std::array<std::size_t, 6> counts{};
  for (std::size_t c = 0; c < 6; ++c) {
    for (std::size_t j = 0; j < 6; ++j) {
      if (!Skips(tr[j][c], finite)) rows[c][counts[c]++] = j;
    }
  }
  // T^T . (K + S)
  Matrix6 left;
  bool leftFinite = true;
  for (std::size_t r = 0; r < 6; ++r) {
    for (std::size_t c = 0; c < 6; ++c) {
      BoundedDouble x;
      for (std::size_t n = 0; n < counts[r]; ++n) x = x + (tr[rows[r][n]][r] * sum[rows[r][n]][c]);
      left[r][c] = x;
      leftFinite = leftFinite && IsFinite(x);
    }
  }
  // (T^T . (K + S)) . T; the skipped terms need finite factors of this product too.
  if (!leftFinite) {
    for (std::size_t c = 0; c < 6; ++c) {
      counts[c] = 6;
      for (std::size_t j = 0; j < 6; ++j) rows[c][j] = j;
    }
  }
  Matrix6 global;
  for (std::size_t r = 0; r < 6; ++r) {
    for (std::size_t c = 0; c < 6; ++c) {
      BoundedDouble x;
      for (std::size_t n = 0; n < counts[c]; ++n) x = x + (left[r][rows[c][n]] * tr[rows[c][n]][c]);
      global[r][c] = x;
    }
  }
  return global;
}

}  // namespace engine::loads::detail
