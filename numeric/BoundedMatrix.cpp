// A rectangular matrix of error-bounded numbers.
#include "numeric/BoundedMatrix.h"

#include <limits>
#include <stdexcept>
#include <string>

#include "numeric/BoundedVector.h"
#include "services/guard/Exceptions.h"
#include "services/guard/Guard.h"

namespace numeric {

BoundedMatrix::BoundedMatrix(int32_t rows, int32_t columns) {
  if (rows < 0 || columns < 0) {
    throw std::length_error("cannot make a matrix of " + std::to_string(rows) + " rows and " +
                            std::to_string(columns) + " columns");
  }
  const int64_t count = int64_t{rows} * columns;
  if (count > std::numeric_limits<int32_t>::max()) throw std::length_error("matrix too large");
  body_ = std::make_shared<MatrixBody>(
      MatrixBody{rows, columns, ItemArray<BoundedDouble>::Create(static_cast<int32_t>(count))});
}

BoundedMatrix BoundedMatrix::FromDoubles(int32_t rows, int32_t columns, std::span<const double> rowMajor) {
  BoundedMatrix result(rows, columns);
  if (static_cast<int64_t>(rowMajor.size()) != int64_t{rows} * columns) {
    throw std::invalid_argument(std::to_string(rowMajor.size()) + " values cannot fill " + std::to_string(rows) +
                                " rows of " + std::to_string(columns) + " columns");
  }
  BoundedDouble* out = result.Items().Data();
  for (std::size_t i = 0; i < rowMajor.size(); ++i) out[i] = BoundedDouble::FromDouble(rowMajor[i]);
  return result;
}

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
  if (row < 0 || row >= body.rows || column < 0 || column >= body.columns) {
    throw std::out_of_range("element [" + std::to_string(row) + ", " + std::to_string(column) +
                            "] is outside a matrix of " + std::to_string(body.rows) + " rows and " +
                            std::to_string(body.columns) + " columns");
  }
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
  for (int32_t i = 0; i < n; ++i) out[i] = in[i] * s;
  return result;
}

BoundedMatrix operator+(const BoundedMatrix& a, const BoundedMatrix& b) {
  services::Guard::CountsEqual(services::Guard::Strict(), a.Rows(), b.Rows(), "matrices added need as many rows",
                               std::string("BoundedMatrix.Add"));
  services::Guard::CountsEqual(services::Guard::Strict(), a.Columns(), b.Columns(),
                               "matrices added need as many columns", std::string("BoundedMatrix.Add"));
  BoundedMatrix result(a.Rows(), b.Columns());
  for (int32_t r = 0; r < a.Rows(); ++r)
    for (int32_t c = 0; c < b.Columns(); ++c) result(r, c) = a(r, c) + b(r, c);
  return result;
}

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
      for (int32_t k = 0; k < inner; ++k) sum = sum + (pa[r * inner + k] * b(k, c));
      out[r * columns + c] = sum;
    }
  }
  return result;
}

BoundedVector BoundedMatrix::MultiplyRowVector(const BoundedVector& v, const BoundedMatrix& m) {
  return Row(Multiply(v.ToRowMatrix(), m), 0);
}

BoundedVector BoundedMatrix::Row(const BoundedMatrix& m, int32_t r) {
  const int32_t columns = m.Columns();
  if (r < 0 || r >= m.Rows()) {
    throw std::out_of_range("row " + std::to_string(r) + " is outside a matrix of " + std::to_string(m.Rows()) +
                            " rows");
  }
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
  for (int32_t r = 0; r < rows; ++r) result.Data()[r] = in[int64_t{r} * columns + c];
  return result;
}

}  // namespace numeric
