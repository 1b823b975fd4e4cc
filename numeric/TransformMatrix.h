// A dense row-major matrix of doubles; as a 4x4 it is the affine transform of the drawing code.
//
// Transform convention: row vectors multiplied from the left. A point (x, y, z) is the row
// (x, y, z, 1), so x' = m41 + ((x*m11 + y*m21) + z*m31); the translation sits in the fourth row,
// the fourth column is not used for points and nothing is divided by a fourth component. So
// Multiply(A, B) applies A first and then B.
//
// A matrix is a reference object: a handle over a shared body (an empty handle is absent). Its
// size is fixed when it is made; every operation that yields a matrix makes a new one. Each
// product is formed as a double of its own before it is added (no fused multiply-add), in the
// order written, so results are the same bit for bit on every machine.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "numeric/ItemArray.h"

namespace numeric {

class DoubleVector;

// A matrix size: columns first, then rows.
struct MatrixSize {
  int32_t Columns = 0;
  int32_t Rows = 0;
  friend bool operator==(const MatrixSize&, const MatrixSize&) = default;
};

class TransformMatrix {
 public:
  // An absent matrix.
  TransformMatrix() = default;

  // --- Construction (std::length_error for a negative count) ---
  // 4x4 zeros.
  static TransformMatrix Init();
  static TransformMatrix InitSize(MatrixSize size);
  static TransformMatrix InitColumnsRows(int32_t columns, int32_t rows);
  // Element [i, j] = the generator's next value, drawn row by row.
  static TransformMatrix InitGenerated(const std::function<double()>& generator, int32_t columns, int32_t rows);
  // Element [i, j] = f(i, j), called row by row.
  static TransformMatrix InitFunction(int32_t columns, int32_t rows, const std::function<double(int32_t, int32_t)>& f);
  // Adopts a row-major block of rows x columns elements without copying: later writes through
  // either side are seen by both. std::invalid_argument when the block's length differs.
  static TransformMatrix InitWrap(ItemArray<double> block, int32_t rows, int32_t columns);
  // 1 x n with v's components.
  static TransformMatrix RowMatrix(const DoubleVector& v);
  // n x 1 with v's components.
  static TransformMatrix ColumnMatrix(const DoubleVector& v);

  [[nodiscard]] bool IsAbsent() const { return body_ == nullptr; }
  explicit operator bool() const { return body_ != nullptr; }
  [[nodiscard]] bool SameObject(const TransformMatrix& other) const { return body_ == other.body_; }

  // --- Size and elements (std::out_of_range outside the matrix) ---
  [[nodiscard]] int32_t RowCount() const { return Body().rows; }
  [[nodiscard]] int32_t ColumnCount() const { return Body().columns; }
  [[nodiscard]] MatrixSize Size() const { return MatrixSize{ColumnCount(), RowCount()}; }
  [[nodiscard]] double Element(int32_t row, int32_t column) const { return Ref(row, column); }
  void SetElement(int32_t row, int32_t column, double value) { Ref(row, column) = value; }
  // The row-major element block itself: read-only through a const matrix; through a non-const
  // one, another handle on the block whose writes the matrix sees.
  [[nodiscard]] const ItemArray<double>& Elements() const { return Body().elements; }
  [[nodiscard]] ItemArray<double> Elements() { return Body().elements; }

  // Mrc is element [r-1, c-1].
  [[nodiscard]] double M11() const { return Ref(0, 0); }
  [[nodiscard]] double M12() const { return Ref(0, 1); }
  [[nodiscard]] double M13() const { return Ref(0, 2); }
  [[nodiscard]] double M14() const { return Ref(0, 3); }
  [[nodiscard]] double M21() const { return Ref(1, 0); }
  [[nodiscard]] double M22() const { return Ref(1, 1); }
  [[nodiscard]] double M23() const { return Ref(1, 2); }
  [[nodiscard]] double M24() const { return Ref(1, 3); }
  [[nodiscard]] double M31() const { return Ref(2, 0); }
  [[nodiscard]] double M32() const { return Ref(2, 1); }
  [[nodiscard]] double M33() const { return Ref(2, 2); }
  [[nodiscard]] double M34() const { return Ref(2, 3); }
  [[nodiscard]] double M41() const { return Ref(3, 0); }
  [[nodiscard]] double M42() const { return Ref(3, 1); }
  [[nodiscard]] double M43() const { return Ref(3, 2); }
  [[nodiscard]] double M44() const { return Ref(3, 3); }
  void SetM11(double v) { Ref(0, 0) = v; }
  void SetM12(double v) { Ref(0, 1) = v; }
  void SetM13(double v) { Ref(0, 2) = v; }
  void SetM14(double v) { Ref(0, 3) = v; }
  void SetM21(double v) { Ref(1, 0) = v; }
  void SetM22(double v) { Ref(1, 1) = v; }
  void SetM23(double v) { Ref(1, 2) = v; }
  void SetM24(double v) { Ref(1, 3) = v; }
  void SetM31(double v) { Ref(2, 0) = v; }
  void SetM32(double v) { Ref(2, 1) = v; }
  void SetM33(double v) { Ref(2, 2) = v; }
  void SetM34(double v) { Ref(2, 3) = v; }
  void SetM41(double v) { Ref(3, 0) = v; }
  void SetM42(double v) { Ref(3, 1) = v; }
  void SetM43(double v) { Ref(3, 2) = v; }
  void SetM44(double v) { Ref(3, 3) = v; }

  // Column counts compared first, then row counts.
  static bool SameSize(const TransformMatrix& a, const TransformMatrix& b);

  // --- Whole-matrix arithmetic (std::invalid_argument on a size mismatch) ---
  static TransformMatrix Add(const TransformMatrix& a, const TransformMatrix& b);
  static TransformMatrix Subtract(const TransformMatrix& a, const TransformMatrix& b);
  static TransformMatrix Multiply(const TransformMatrix& a, const TransformMatrix& b);
  // a * Inverse(b)
  static TransformMatrix Divide(const TransformMatrix& a, const TransformMatrix& b);
  static TransformMatrix AddScalar(const TransformMatrix& m, double s);
  static TransformMatrix AddScalar(double s, const TransformMatrix& m) { return AddScalar(m, s); }
  static TransformMatrix SubtractScalar(const TransformMatrix& m, double s);
  // s - m
  static TransformMatrix ScalarMinus(const TransformMatrix& m, double s);
  static TransformMatrix MultiplyScalar(const TransformMatrix& m, double s);
  static TransformMatrix MultiplyScalar(double s, const TransformMatrix& m) { return MultiplyScalar(m, s); }
  static TransformMatrix DivideScalar(const TransformMatrix& m, double s);
  // s / m
  static TransformMatrix ScalarDividedBy(const TransformMatrix& m, double s);
  // b*t + a*(1 - t) element by element.
  static TransformMatrix Lerp(const TransformMatrix& a, const TransformMatrix& b, double t);
  static TransformMatrix Transpose(const TransformMatrix& m);
  // A new equal matrix (a negative zero comes out positive).
  static TransformMatrix Clone(const TransformMatrix& m);
  void Fill(double value);

  // --- Determinant family ---
  // A copy without that row and column; std::length_error for a matrix without rows or columns.
  [[nodiscard]] TransformMatrix Minor(int32_t row, int32_t column) const;
  // Expansion along the first row (2x2 directly, 0x0 gives 1); std::invalid_argument unless square.
  [[nodiscard]] double Determinant() const;
  [[nodiscard]] double Cofactor(int32_t row, int32_t column) const;
  [[nodiscard]] TransformMatrix CofactorMatrix() const;
  static TransformMatrix CofactorMatrix4x4(const TransformMatrix& m);
  static TransformMatrix Adjugate4x4(const TransformMatrix& m);
  // A 4x4 matrix is inverted in closed form without a singularity test (a singular one gives
  // infinite or NaN elements); any other size by cofactors, std::invalid_argument when its
  // determinant is exactly 0.
  [[nodiscard]] TransformMatrix Inverse() const;
  // The inverse, or an absent matrix when this one is singular (zero determinant or a result
  // that is not finite). std::invalid_argument unless square.
  [[nodiscard]] TransformMatrix TryInverse() const;
  static TransformMatrix Inverse4x4(const TransformMatrix& m);
  // Replaces m's elements by those of its inverse; returns m.
  static TransformMatrix InvertInPlace4x4(TransformMatrix& m);

  // --- Rows, columns and vectors ---
  [[nodiscard]] DoubleVector Row(int32_t r) const;
  [[nodiscard]] DoubleVector Column(int32_t c) const;
  // Writes the leading min(ColumnCount, v.Count) elements of row r; the rest stays.
  void SetRow(int32_t r, const DoubleVector& v);
  // Writes the leading min(RowCount, v.Count) elements of column c.
  void SetColumn(int32_t c, const DoubleVector& v);
  // The single column; the strict guard reports (and throws) when there is not exactly one.
  [[nodiscard]] DoubleVector ToVector() const;

  // --- Builders of 4x4 transforms (angles in radians) ---
  static TransformMatrix Identity();
  // Factors from s brought to three components (missing ones 0).
  static TransformMatrix Scaling(const DoubleVector& s);
  static TransformMatrix Translation(const DoubleVector& t);
  static TransformMatrix TranslationXYZ(double x, double y, double z);
  // Counter-clockwise by the right-hand rule for row vectors (RotationZ turns x toward y).
  static TransformMatrix RotationX(double angle);
  static TransformMatrix RotationY(double angle);
  static TransformMatrix RotationZ(double angle);
  // Right-handed rotation about the axis; a zero axis is reported by DoubleVector::Normalize.
  static TransformMatrix RotationAxisAngle(const DoubleVector& axis, double angle);
  // A rotation taking the direction of b into the direction of a: the identity for a zero
  // vector or (nearly) parallel directions, a half turn about an axis perpendicular to a for
  // (nearly) opposite ones.
  static TransformMatrix RotationBetween(const DoubleVector& a, const DoubleVector& b);
  // Scaling by s about the centre c.
  static TransformMatrix ScalingAbout(const DoubleVector& s, const DoubleVector& c);
  // Takes the box spanned by srcMin..srcMax onto dstMin..dstMax (vectors of 3 components; a zero
  // source depth keeps the z factor at 1).
  static TransformMatrix BoxMapping(const DoubleVector& srcMin, const DoubleVector& srcMax, const DoubleVector& dstMin,
                                    const DoubleVector& dstMax);
  static TransformMatrix IdentityWithColumnX(const DoubleVector& v);
  static TransformMatrix IdentityWithColumnY(const DoubleVector& v);
  static TransformMatrix IdentityWithColumnZ(const DoubleVector& v);

  // --- Application and decomposition of a 4x4 transform ---
  static DoubleVector ApplyToPoint(const TransformMatrix& m, const DoubleVector& p);
  static DoubleVector ApplyToDirection(const TransformMatrix& m, const DoubleVector& d);
  // The length a distance a along x has after the transform.
  static double TransformLength(const TransformMatrix& m, double a);
  static TransformMatrix TranslationPart(const TransformMatrix& m);
  static TransformMatrix ScalePart(const TransformMatrix& m);
  // The unit axis from the antisymmetric part (NaN components for a symmetric matrix).
  static DoubleVector RotationAxis(const TransformMatrix& m);
  // arccos((trace3 - 1) / 2), the argument clamped to [-1, 1].
  static double RotationAngle(const TransformMatrix& m);
  static TransformMatrix RotationPart(const TransformMatrix& m);

  // Same object, or same row count and element count and IEEE-equal elements (NaN never equal).
  friend bool operator==(const TransformMatrix& a, const TransformMatrix& b);
  // The row count: equal matrices hash alike.
  [[nodiscard]] int32_t Hash() const { return RowCount(); }
  [[nodiscard]] int32_t GetHashCode() const { return Hash(); }

 private:
  struct MatrixBody {
    int32_t rows = 0;
    int32_t columns = 0;
    ItemArray<double> elements;
  };

  TransformMatrix(int32_t rows, int32_t columns, ItemArray<double> elements);
  static TransformMatrix Zeros(int32_t rows, int32_t columns);

  [[nodiscard]] const MatrixBody& Body() const;
  [[nodiscard]] MatrixBody& Body();
  [[nodiscard]] const double& Ref(int32_t row, int32_t column) const;
  [[nodiscard]] double& Ref(int32_t row, int32_t column);
  // The position of [row, column] in the block; std::out_of_range outside the matrix.
  [[nodiscard]] int32_t IndexOf(int32_t row, int32_t column) const;

  std::shared_ptr<MatrixBody> body_;
};

}  // namespace numeric

template <>
struct std::hash<numeric::TransformMatrix> {
  std::size_t operator()(const numeric::TransformMatrix& m) const { return static_cast<std::size_t>(m.Hash()); }
};
