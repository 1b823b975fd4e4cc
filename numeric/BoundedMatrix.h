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

#include "numeric/BoundedDouble.h"
#include "numeric/ItemArray.h"

namespace numeric {

class BoundedVector;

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
};

}  // namespace numeric
