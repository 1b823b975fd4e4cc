// A rectangular matrix of error-bounded numbers in one row-major element block.
//
// A reference object: a handle over a shared body (an empty handle is absent). Const members
// only read, so threads may read one matrix at once; writes go through non-const members. Every
// arithmetic step is the BoundedDouble operation in the operand order given, so error bounds
// travel from the coefficients to the result. Size mismatches are reported through the strict guard, which
// throws; the static operations on jagged arrays of rows belong to this class as well.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "numeric/BoundedDouble.h"
#include "numeric/ItemArray.h"

namespace numeric {

class BoundedVector;

// The jagged form: an array of rows, each row its own array of bounded numbers, shared by
// reference (an empty pointer is absent). These are the very types the engine records hold.
using JaggedRows = std::vector<std::vector<BoundedDouble>>;
using SharedJaggedRows = std::shared_ptr<JaggedRows>;
using SharedBoundedArray = std::shared_ptr<std::vector<BoundedDouble>>;

class BoundedMatrix {
 public:
  // An absent matrix.
  BoundedMatrix() = default;
  // rows x columns of (0, 0); std::length_error for a negative count.
  BoundedMatrix(int32_t rows, int32_t columns);

  // Element [r, c] = BoundedDouble::FromDouble(values[r * columns + c]); std::invalid_argument
  // when the number of values is not rows x columns.
  static BoundedMatrix FromDoubles(int32_t rows, int32_t columns, std::span<const double> rowMajor);

  [[nodiscard]] bool IsAbsent() const { return body_ == nullptr; }
  explicit operator bool() const { return body_ != nullptr; }
  [[nodiscard]] bool SameObject(const BoundedMatrix& other) const { return body_ == other.body_; }

  [[nodiscard]] int32_t Rows() const { return Body().rows; }
  [[nodiscard]] int32_t Columns() const { return Body().columns; }
  // The row-major element block itself: read-only through a const matrix; through a non-const
  // one, another handle on the block whose writes the matrix sees.
  [[nodiscard]] const ItemArray<BoundedDouble>& Items() const { return Body().items; }
  [[nodiscard]] ItemArray<BoundedDouble> Items() { return Body().items; }

  // Element [row, column]; std::out_of_range outside the matrix.
  [[nodiscard]] const BoundedDouble& operator()(int32_t row, int32_t column) const;
  [[nodiscard]] BoundedDouble& operator()(int32_t row, int32_t column);
  [[nodiscard]] BoundedDouble Item(int32_t row, int32_t column) const { return (*this)(row, column); }
  void SetItem(int32_t row, int32_t column, BoundedDouble value) { (*this)(row, column) = value; }

  // M[r, c] * s
  static BoundedMatrix MultiplyScalar(const BoundedMatrix& m, BoundedDouble s);
  // A[r, c] + B[r, c]; the shapes must agree.
  friend BoundedMatrix operator+(const BoundedMatrix& a, const BoundedMatrix& b);
  // Element [r, c] = running sum over k of A[r, k] * B[k, c] from (0, 0); A's columns must
  // equal B's rows.
  static BoundedMatrix Multiply(const BoundedMatrix& a, const BoundedMatrix& b);
  // Row 0 of Multiply(v as a 1 x n matrix, m).
  static BoundedVector MultiplyRowVector(const BoundedVector& v, const BoundedMatrix& m);
  static BoundedVector Row(const BoundedMatrix& m, int32_t r);
  static BoundedVector Column(const BoundedMatrix& m, int32_t c);

 private:
  struct MatrixBody {
    int32_t rows = 0;
    int32_t columns = 0;
    ItemArray<BoundedDouble> items;
  };

  [[nodiscard]] const MatrixBody& Body() const;
  [[nodiscard]] MatrixBody& Body();
  // The position of [row, column] in the block; std::out_of_range outside the matrix.
  [[nodiscard]] int32_t IndexOf(int32_t row, int32_t column) const;

  std::shared_ptr<MatrixBody> body_;

 public:
  // ---- Jagged matrices ----
  // The row count is the outer array's length and the column count the length of row 0; other
  // rows are not compared with it: reading beyond a shorter row is std::out_of_range, a longer
  // row's extra elements are ignored. Every operation returns new rows and leaves its arguments
  // unchanged. An absent matrix or vector is a services::NullReferenceError, an empty matrix
  // where row 0 is read std::out_of_range, a size mismatch a services::InvalidOperationError.

  // rows x columns exact zeros; std::length_error for a negative count.
  [[nodiscard]] static SharedJaggedRows CreateJagged(int32_t rows, int32_t columns);
  // n x 1 with element (i, 0) = v[i].
  [[nodiscard]] static SharedJaggedRows ColumnMatrix(const SharedBoundedArray& v);
  // Element i = A[i][0]; row 0 must hold exactly one element.
  [[nodiscard]] static SharedBoundedArray ColumnToVector(const SharedJaggedRows& a);
  // The columns of A followed by those of B; the row counts must agree.
  [[nodiscard]] static SharedJaggedRows AppendColumns(const SharedJaggedRows& a, const SharedJaggedRows& b);
  // A . B: element (i, k) = running sum over j of A[i][j] * B[j][k] from the exact zero; A's
  // columns must equal B's rows.
  [[nodiscard]] static SharedJaggedRows MultiplyJagged(const SharedJaggedRows& a, const SharedJaggedRows& b);
  // A[i][j] + B[i][j] over A's shape; B's shape is not compared, only read.
  [[nodiscard]] static SharedJaggedRows AddJagged(const SharedJaggedRows& a, const SharedJaggedRows& b);
  [[nodiscard]] static SharedJaggedRows TransposeJagged(const SharedJaggedRows& a);
  // The solution x of A x = b by elimination with complete pivoting (GaussJordanElimination), or
  // an absent array when no pivot beyond its error bound is left. A's row count must equal b's
  // length (invalid operation); a matrix that is not square fails in the elimination's guard.
  [[nodiscard]] static SharedBoundedArray Solve(const SharedJaggedRows& a, const SharedBoundedArray& b);
  // The solutions of A x = b for each b in one elimination of [A | b1 ... bk]: each is to the
  // last bit what Solve gives for that b alone (the pivots are chosen from A), and all are absent
  // when A is singular within its bounds. Fails as Solve for any b.
  [[nodiscard]] static std::vector<SharedBoundedArray> SolveEach(const SharedJaggedRows& a,
                                                                 std::span<const SharedBoundedArray> rightHandSides);
};

}  // namespace numeric
