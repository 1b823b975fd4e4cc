// A rectangular matrix of error-bounded numbers.
#include "numeric/BoundedMatrix.h"

#include <limits>
#include <stdexcept>
#include <string>

#include "numeric/BoundedVector.h"
#include "numeric/GaussJordanElimination.h"
#include "services/guard/Exceptions.h"
#include "services/guard/Guard.h"

namespace numeric {

// Builds, reads and combines matrices of bounded numbers in two forms: a shared body with one
// row-major block, and jagged arrays of rows. The block form checks its handle in Body() and its
// positions in IndexOf, while bulk loops check shapes first and then walk the raw block. The
// jagged operations pass their arguments through PresentMatrix, PresentVector, ColumnCountOf and
// RowCovering before reading elements by plain index, so those checks must stay ahead of the
// loops. Solving joins the coefficients and right-hand sides into rows, hands them to
// GaussJordanElimination and copies the answers out. Results are built in new storage.
BoundedMatrix::BoundedMatrix(int32_t rows, int32_t columns) {
  if (rows < 0 || columns < 0) {
    throw std::length_error("cannot make a matrix of " + std::to_string(rows) + " rows and " +
                            std::to_string(columns) + " columns");
  }
  // Widened before multiplying, because the product of two valid counts may not fit in 32 bits:
  // 46341 x 46341 is 2147488281, just above the limit of 2147483647. A zero count is allowed and
  // gives a present matrix without elements.
  const int64_t count = int64_t{rows} * columns;
  if (count > std::numeric_limits<int32_t>::max()) throw std::length_error("matrix too large");
  body_ = std::make_shared<MatrixBody>(
      MatrixBody{rows, columns, ItemArray<BoundedDouble>::Create(static_cast<int32_t>(count))});
}

// The constructor runs first, so a negative count is reported as std::length_error before the
// number of values is compared. Each value v gets error |v|: 3.0 becomes (3, 3), an absolute bound
// of 6e-15, while 0.0 stays exact.
BoundedMatrix BoundedMatrix::FromDoubles(int32_t rows, int32_t columns, std::span<const double> rowMajor) {
  BoundedMatrix result(rows, columns);
  if (static_cast<int64_t>(rowMajor.size()) != int64_t{rows} * columns) {
    throw std::invalid_argument(std::to_string(rowMajor.size()) + " values cannot fill " + std::to_string(rows) +
                                " rows of " + std::to_string(columns) + " columns");
  }
  // The handle returned by Items() refers to the matrix's own block, so writing through this
  // pointer fills the result.
  BoundedDouble* out = result.Items().Data();
  for (std::size_t i = 0; i < rowMajor.size(); ++i) out[i] = BoundedDouble::FromDouble(rowMajor[i]);
  return result;
}

// Rows(), Columns(), Items() and element access all come through one of the two Body() overloads,
// so using an absent matrix throws here instead of dereferencing a null pointer.
const BoundedMatrix::MatrixBody& BoundedMatrix::Body() const {
  if (!body_) throw services::NullReferenceError("the matrix is absent");
  return *body_;
}

BoundedMatrix::MatrixBody& BoundedMatrix::Body() {
  if (!body_) throw services::NullReferenceError("the matrix is absent");
  return *body_;
}

int32_t BoundedMatrix::IndexOf(int32_t row, int32_t column) const {
  const MatrixBody& body = Body();
  // Row and column are tested separately because the combined position can look valid when the
  // column is not: in a 2 x 3 matrix, [0, 4] would give position 4, which belongs to [1, 1].
  if (row < 0 || row >= body.rows || column < 0 || column >= body.columns) {
    throw std::out_of_range("element [" + std::to_string(row) + ", " + std::to_string(column) +
                            "] is outside a matrix of " + std::to_string(body.rows) + " rows and " +
                            std::to_string(body.columns) + " columns");
  }
  // Cannot overflow in 32 bits: the constructor limits rows x columns to the int32_t range, and
  // the position stays below that product. In a 2 x 3 matrix, [1, 2] is position 5, the last.
  return row * body.columns + column;
}

const BoundedDouble& BoundedMatrix::operator()(int32_t row, int32_t column) const {
  return Body().items[IndexOf(row, column)];
}

BoundedDouble& BoundedMatrix::operator()(int32_t row, int32_t column) { return Body().items[IndexOf(row, column)]; }

BoundedMatrix BoundedMatrix::MultiplyScalar(const BoundedMatrix& m, BoundedDouble s) {
  BoundedMatrix result(m.Rows(), m.Columns());
  const BoundedDouble* in = m.Items().Data();
  BoundedDouble* out = result.Items().Data();
  const int32_t n = m.Items().Count();
  // The element stays the left operand, since the rounding of the error term depends on operand
  // order and the bounds are meant to be reproducible to the bit.
  for (int32_t i = 0; i < n; ++i) out[i] = in[i] * s;
  return result;
}

BoundedMatrix operator+(const BoundedMatrix& a, const BoundedMatrix& b) {
  // Both counts are compared before the result is allocated; the strict guard throws on a
  // mismatch, so the loops below index two matrices of one shape.
  services::Guard::CountsEqual(services::Guard::Strict(), a.Rows(), b.Rows(), "matrices added need as many rows",
                               std::string("BoundedMatrix.Add"));
  services::Guard::CountsEqual(services::Guard::Strict(), a.Columns(), b.Columns(),
                               "matrices added need as many columns", std::string("BoundedMatrix.Add"));
  BoundedMatrix result(a.Rows(), b.Columns());
  for (int32_t r = 0; r < a.Rows(); ++r)
    for (int32_t c = 0; c < b.Columns(); ++c) result(r, c) = a(r, c) + b(r, c);
  return result;
}

// A's elements are read straight from its block, row r starting at r * inner, while B's go through
// the checked operator. The check that inner equals B's row count keeps k valid for both. An inner
// size of 0 leaves the exact zero in each result element.
BoundedMatrix BoundedMatrix::Multiply(const BoundedMatrix& a, const BoundedMatrix& b) {
  const int32_t inner = a.Columns();
  services::Guard::CountsEqual(services::Guard::Strict(), inner, b.Rows(),
                               "a matrix product needs the first operand's columns to match the second's rows",
                               std::string("BoundedMatrix.Multiply"));
  const int32_t rows = a.Rows();
  const int32_t columns = b.Columns();
  BoundedMatrix result(rows, columns);
  const BoundedDouble* pa = a.Items().Data();
  BoundedDouble* out = result.Items().Data();
  for (int32_t r = 0; r < rows; ++r) {
    for (int32_t c = 0; c < columns; ++c) {
      BoundedDouble sum;
      // Errors add up along with the values. For the row (1, 2) and the column (3, 4), all made by
      // FromDouble, the products are 3 and 8 with errors of about 6 and 16 units, so the sum is 11
      // with an error of about 22 units.
      for (int32_t k = 0; k < inner; ++k) sum = sum + (pa[r * inner + k] * b(k, c));
      out[r * columns + c] = sum;
    }
  }
  return result;
}

BoundedVector BoundedMatrix::MultiplyRowVector(const BoundedVector& v, const BoundedMatrix& m) {
  // The product has as many rows as its first operand, here one, so row 0 is the whole result. A
  // length that does not match m's row count is caught by Multiply's guard.
  return Row(Multiply(v.ToRowMatrix(), m), 0);
}

BoundedVector BoundedMatrix::Row(const BoundedMatrix& m, int32_t r) {
  const int32_t columns = m.Columns();
  if (r < 0 || r >= m.Rows()) {
    throw std::out_of_range("row " + std::to_string(r) + " is outside a matrix of " + std::to_string(m.Rows()) +
                            " rows");
  }
  // The new array is made to be overwritten, so the loop must set each of its elements. The vector
  // is a copy: later writes to it do not reach the matrix.
  BoundedVector result(ItemArray<BoundedDouble>::CreateForOverwrite(columns));
  const BoundedDouble* in = m.Items().Data() + int64_t{r} * columns;
  for (int32_t c = 0; c < columns; ++c) result.Data()[c] = in[c];
  return result;
}

BoundedVector BoundedMatrix::Column(const BoundedMatrix& m, int32_t c) {
  const int32_t rows = m.Rows();
  const int32_t columns = m.Columns();
  if (c < 0 || c >= columns) {
    throw std::out_of_range("column " + std::to_string(c) + " is outside a matrix of " + std::to_string(columns) +
                            " columns");
  }
  BoundedVector result(ItemArray<BoundedDouble>::CreateForOverwrite(rows));
  const BoundedDouble* in = m.Items().Data();
  // Elements of one column lie a full row apart in the block: column 1 of a 3 x 2 matrix is read
  // from positions 1, 3 and 5.
  for (int32_t r = 0; r < rows; ++r) result.Data()[r] = in[int64_t{r} * columns + c];
  return result;
}

// ---- Jagged matrices ----

namespace {

// Returns a reference into the caller's shared rows, so it stays valid only while a pointer still
// owns them. The operation name goes into the message, which tells which call was given the absent
// matrix.
const JaggedRows& PresentMatrix(const SharedJaggedRows& m, const char* operation) {
  if (!m) throw services::NullReferenceError(std::string(operation) + " was given an absent matrix");
  return *m;
}

const std::vector<BoundedDouble>& PresentVector(const SharedBoundedArray& v, const char* operation) {
  if (!v) throw services::NullReferenceError(std::string(operation) + " was given an absent vector");
  return *v;
}

// Row 0's length: the column count of a jagged matrix; std::out_of_range without rows.
int32_t ColumnCountOf(const JaggedRows& m, const char* operation) {
  // Must come before front(), which is undefined on an empty vector.
  if (m.empty()) throw std::out_of_range(std::string(operation) + " needs a matrix with at least one row");
  return static_cast<int32_t>(m.front().size());
}

// The first `count` elements of a row; std::out_of_range when the row is shorter.
const BoundedDouble* RowCovering(const std::vector<BoundedDouble>& row, int32_t count, std::size_t index) {
  // Compared as signed 64-bit numbers so that neither side changes sign or is cut. Longer rows
  // pass, and callers must read no more than count elements through the returned pointer.
  if (static_cast<int64_t>(row.size()) < count) {
    throw std::out_of_range("row " + std::to_string(index) + " holds " + std::to_string(row.size()) +
                            " elements, fewer than the " + std::to_string(count) + " of row 0");
  }
  return row.data();
}

// For indexing and sizing vectors with int32_t counts. A negative n would turn into a huge size,
// which is why CreateJagged rejects negative counts before calling it.
std::size_t Size(int32_t n) { return static_cast<std::size_t>(n); }

}  // namespace

SharedJaggedRows BoundedMatrix::CreateJagged(int32_t rows, int32_t columns) {
  if (rows < 0 || columns < 0) {
    throw std::length_error("cannot make a jagged matrix of " + std::to_string(rows) + " rows and " +
                            std::to_string(columns) + " columns");
  }
  // With 0 rows the column count is lost, since it is stored nowhere but in the length of row 0;
  // operations that read row 0 then reject the result.
  auto result = std::make_shared<JaggedRows>();
  result->reserve(Size(rows));
  for (int32_t r = 0; r < rows; ++r) result->emplace_back(Size(columns));
  return result;
}

SharedJaggedRows BoundedMatrix::ColumnMatrix(const SharedBoundedArray& v) {
  const std::vector<BoundedDouble>& values = PresentVector(v, "BoundedMatrix.ColumnMatrix");
  auto result = std::make_shared<JaggedRows>();
  result->reserve(values.size());
  for (const BoundedDouble& x : values) result->push_back({x});
  return result;
}

SharedBoundedArray BoundedMatrix::ColumnToVector(const SharedJaggedRows& a) {
  const JaggedRows& m = PresentMatrix(a, "BoundedMatrix.ColumnToVector");
  const int32_t columns = ColumnCountOf(m, "BoundedMatrix.ColumnToVector");
  // Tests row 0 alone. In later rows an empty one fails in RowCovering, and elements after the
  // first are ignored.
  if (columns != 1) {
    throw services::InvalidOperationError("a column matrix has one column, not " + std::to_string(columns));
  }
  auto result = std::make_shared<std::vector<BoundedDouble>>();
  result->reserve(m.size());
  for (std::size_t i = 0; i < m.size(); ++i) result->push_back(*RowCovering(m[i], 1, i));
  return result;
}

SharedJaggedRows BoundedMatrix::AppendColumns(const SharedJaggedRows& a, const SharedJaggedRows& b) {
  const JaggedRows& left = PresentMatrix(a, "BoundedMatrix.AppendColumns");
  const JaggedRows& right = PresentMatrix(b, "BoundedMatrix.AppendColumns");
  // The widths come from each matrix's row 0 and are read before the row counts are compared, so
  // an empty matrix is std::out_of_range even when both are empty.
  const int32_t na = ColumnCountOf(left, "BoundedMatrix.AppendColumns");
  const int32_t nb = ColumnCountOf(right, "BoundedMatrix.AppendColumns");
  if (left.size() != right.size()) {
    throw services::InvalidOperationError("columns can be appended only to as many rows: " +
                                          std::to_string(left.size()) + " rows and " +
                                          std::to_string(right.size()) + " rows");
  }
  auto result = std::make_shared<JaggedRows>();
  result->reserve(left.size());
  for (std::size_t i = 0; i < left.size(); ++i) {
    const BoundedDouble* l = RowCovering(left[i], na, i);
    const BoundedDouble* r = RowCovering(right[i], nb, i);
    // Each result row is exactly na + nb wide, whatever extra elements the inputs hold. With na =
    // 2 and nb = 1, A fills positions 0 and 1 and B's element goes to position 2.
    std::vector<BoundedDouble>& row = result->emplace_back(Size(na + nb));
    for (int32_t j = 0; j < na; ++j) row[Size(j)] = l[j];
    for (int32_t j = 0; j < nb; ++j) row[Size(na + j)] = r[j];
  }
  return result;
}

SharedJaggedRows BoundedMatrix::MultiplyJagged(const SharedJaggedRows& a, const SharedJaggedRows& b) {
  const JaggedRows& left = PresentMatrix(a, "BoundedMatrix.MultiplyJagged");
  const int32_t inner = ColumnCountOf(left, "BoundedMatrix.MultiplyJagged");
  const JaggedRows& right = PresentMatrix(b, "BoundedMatrix.MultiplyJagged");
  if (static_cast<int64_t>(right.size()) != inner) {
    throw services::InvalidOperationError("a product needs the first matrix's " + std::to_string(inner) +
                                          " columns to match the second's " + std::to_string(right.size()) +
                                          " rows");
  }
  // If A's row 0 is empty, inner is 0 and only a B without rows passes the test above; that B then
  // fails here for want of a row 0.
  const int32_t columns = ColumnCountOf(right, "BoundedMatrix.MultiplyJagged");
  // B's rows are checked once and kept as plain pointers, so the innermost loop needs no checks.
  // The pointers hold because B is not changed during the call.
  std::vector<const BoundedDouble*> rightRows(Size(inner));
  for (int32_t j = 0; j < inner; ++j) rightRows[Size(j)] = RowCovering(right[Size(j)], columns, Size(j));
  auto result = std::make_shared<JaggedRows>();
  result->reserve(left.size());
  for (std::size_t i = 0; i < left.size(); ++i) {
    const BoundedDouble* l = RowCovering(left[i], inner, i);
    std::vector<BoundedDouble>& row = result->emplace_back(Size(columns));
    for (int32_t k = 0; k < columns; ++k) {
      BoundedDouble sum;
      for (int32_t j = 0; j < inner; ++j) sum = sum + (l[j] * rightRows[Size(j)][k]);
      row[Size(k)] = sum;
    }
  }
  return result;
}

SharedJaggedRows BoundedMatrix::AddJagged(const SharedJaggedRows& a, const SharedJaggedRows& b) {
  const JaggedRows& left = PresentMatrix(a, "BoundedMatrix.AddJagged");
  const JaggedRows& right = PresentMatrix(b, "BoundedMatrix.AddJagged");
  const int32_t columns = ColumnCountOf(left, "BoundedMatrix.AddJagged");
  // B may have more rows or longer rows than A, and the surplus is ignored: a 2 x 2 matrix plus a
  // 3 x 3 one gives 2 x 2. The test is needed because right[i] below is not range-checked.
  if (right.size() < left.size()) {
    throw std::out_of_range("BoundedMatrix.AddJagged needs " + std::to_string(left.size()) +
                            " rows of the second matrix, which has " + std::to_string(right.size()));
  }
  auto result = std::make_shared<JaggedRows>();
  result->reserve(left.size());
  for (std::size_t i = 0; i < left.size(); ++i) {
    const BoundedDouble* l = RowCovering(left[i], columns, i);
    const BoundedDouble* r = RowCovering(right[i], columns, i);
    std::vector<BoundedDouble>& row = result->emplace_back(Size(columns));
    for (int32_t j = 0; j < columns; ++j) row[Size(j)] = l[j] + r[j];
  }
  return result;
}

SharedJaggedRows BoundedMatrix::TransposeJagged(const SharedJaggedRows& a) {
  const JaggedRows& m = PresentMatrix(a, "BoundedMatrix.TransposeJagged");
  const int32_t columns = ColumnCountOf(m, "BoundedMatrix.TransposeJagged");
  // The counts are swapped, so element j of input row i lands in result row j at position i. Rows
  // of length 0 give a result without rows.
  auto result = CreateJagged(columns, static_cast<int32_t>(m.size()));
  for (std::size_t i = 0; i < m.size(); ++i) {
    const BoundedDouble* row = RowCovering(m[i], columns, i);
    for (int32_t j = 0; j < columns; ++j) (*result)[Size(j)][i] = row[j];
  }
  return result;
}

namespace {

// The solutions of A x = bi for every right-hand side, or none when no pivot beyond its error
// bound is left. The augmented rows [A | b1 ... bk] go straight into the elimination's row
// vectors: the augmented matrix is private to this call, so it is not formed separately.
std::vector<BoundedVector> SolveColumns(const SharedJaggedRows& a,
                                        std::span<const std::vector<BoundedDouble>* const> rightHandSides) {
  const JaggedRows& m = PresentMatrix(a, "BoundedMatrix.Solve");
  const int32_t columns = ColumnCountOf(m, "BoundedMatrix.Solve");
  // The copy loop below reads each right-hand side by plain index up to A's row count, so the
  // lengths must agree before it starts.
  for (const std::vector<BoundedDouble>* rhs : rightHandSides) {
    if (m.size() != rhs->size()) {
      throw services::InvalidOperationError("a system of " + std::to_string(m.size()) + " rows cannot take " +
                                            std::to_string(rhs->size()) + " right-hand values");
    }
  }
  const auto count = static_cast<int32_t>(rightHandSides.size());
  std::vector<BoundedVector> rows;
  rows.reserve(m.size());
  for (std::size_t i = 0; i < m.size(); ++i) {
    const BoundedDouble* in = RowCovering(m[i], columns, i);
    // The two loops together write all columns + count elements of the overwritable array. A = [2
    // 1; 1 3] with b1 = (3, 5) and b2 = (1, 0) gives the rows (2, 1, 3, 1) and (1, 3, 5, 0).
    BoundedVector row(ItemArray<BoundedDouble>::CreateForOverwrite(columns + count));
    BoundedDouble* out = row.Data();
    for (int32_t j = 0; j < columns; ++j) out[j] = in[j];
    for (int32_t r = 0; r < count; ++r) out[columns + r] = (*rightHandSides[Size(r)])[i];
    rows.push_back(std::move(row));
  }
  // The elimination takes over the rows built above, which hold copies, so the caller's matrix and
  // vectors keep their values. The count passed to SolveEach must be the one that sized the rows,
  // as it tells how many trailing columns are right-hand sides.
  GaussJordanElimination elimination(std::move(rows));
  return elimination.SolveEach(count);
}

SharedBoundedArray ToArray(const BoundedVector& x) {
  const ElementView<const BoundedDouble> view = x.View();
  return std::make_shared<std::vector<BoundedDouble>>(view.begin(), view.end());
}

}  // namespace

SharedBoundedArray BoundedMatrix::Solve(const SharedJaggedRows& a, const SharedBoundedArray& b) {
  (void)PresentMatrix(a, "BoundedMatrix.Solve");
  const std::vector<BoundedDouble>* rhs = &PresentVector(b, "BoundedMatrix.Solve");
  // The span covers the one local pointer, which outlives the call, so a single system takes the
  // same path as several.
  const std::vector<BoundedVector> x = SolveColumns(a, std::span(&rhs, 1));
  // Having no solution shows up as an empty list or an absent first vector; both become a null
  // pointer, which callers must test before reading the result.
  if (x.empty() || x.front().IsAbsent()) return nullptr;
  return ToArray(x.front());
}

std::vector<SharedBoundedArray> BoundedMatrix::SolveEach(const SharedJaggedRows& a,
                                                         std::span<const SharedBoundedArray> rightHandSides) {
  (void)PresentMatrix(a, "BoundedMatrix.SolveEach");
  std::vector<const std::vector<BoundedDouble>*> columns;
  columns.reserve(rightHandSides.size());
  // Borrows the vectors without copying them; the caller's shared pointers keep them alive for the
  // whole call. One absent entry fails the entire call before any elimination.
  for (const SharedBoundedArray& b : rightHandSides) columns.push_back(&PresentVector(b, "BoundedMatrix.SolveEach"));
  const std::vector<BoundedVector> x = SolveColumns(a, columns);
  // Starts with one null pointer per right-hand side, so when the elimination returns no solutions
  // the loop does nothing and each entry stays absent. Otherwise entry i answers right-hand side
  // i.
  std::vector<SharedBoundedArray> solutions(rightHandSides.size());
  for (std::size_t i = 0; i < x.size(); ++i) solutions[i] = ToArray(x[i]);
  return solutions;
}

}  // namespace numeric
