// A dense row-major matrix of doubles and the 4x4 transforms of the drawing code.
#include "numeric/TransformMatrix.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <stdexcept>
#include <string>

#include "numeric/DoubleVector.h"
#include "services/guard/Exceptions.h"
#include "services/guard/Guard.h"

namespace numeric {

namespace {

// Builds, combines, inverts and takes apart row-major matrices of doubles. Most results start as a
// zero matrix from Zeros, which checks the size, and are then filled through the raw element
// pointer. The transforms follow the row-vector convention: translation sits in M41 to M43, and in
// a product the left factor acts first. Inversion has a closed form for 4x4 and a cofactor
// expansion for other sizes. The decomposition methods at the end recover translation, scale and
// rotation by applying a matrix to known points or reading its elements.
std::string SizeText(MatrixSize size) {
  return "(" + std::to_string(size.Columns) + " columns, " + std::to_string(size.Rows) + " rows)";
}

// Below this sine of the angle between two unit vectors they count as parallel or opposite:
// the cross product no longer gives a usable rotation axis.
constexpr double kParallelSine = 1e-12;

// The cofactors C[i][j] and the determinant of a 4x4 matrix in closed form, from the eighteen
// two-row minors of the row pairs (3,4), (2,4) and (2,3). Indices below are zero-based.
struct Cofactors4 {
  // Signed and not transposed: c[i][j] belongs to the matrix without row i and column j.
  // WriteInverse and Adjugate4x4 do the transposing.
  double c[4][4];
  double det;
};

// e must point to sixteen doubles in row order. The result is returned by value, so the caller may
// overwrite e afterwards.
Cofactors4 ClosedCofactors(const double* e) {
  auto m = [e](int i, int j) { return e[i * 4 + j]; };
  // s[pair][x][y] for x < y: m[q][x]*m[r][y] - m[q][y]*m[r][x].
  constexpr int kPairs[3][2] = {{2, 3}, {1, 3}, {1, 2}};
  // Just the entries with x < y are filled; the ascending column list below never asks for the
  // others.
  double s[3][4][4] = {};
  for (int p = 0; p < 3; ++p) {
    const int q = kPairs[p][0];
    const int r = kPairs[p][1];
    for (int x = 0; x < 4; ++x)
      for (int y = x + 1; y < 4; ++y) s[p][x][y] = m(q, x) * m(r, y) - m(q, y) * m(r, x);
  }
  // Removing row 0 or 1 leaves the pair (2,3) below the first remaining row; removing row 2
  // leaves (1,3); removing row 3 leaves (1,2).
  constexpr int kPairOfRemovedRow[4] = {0, 0, 1, 2};
  // For removed row 2, rows 0, 1 and 3 remain: the expansion runs along row 0 and takes its
  // two-row minors from the pair (1, 3).
  constexpr int kFirstRowOfRemovedRow[4] = {1, 0, 0, 0};
  Cofactors4 result{};
  double minor[4][4];
  for (int i = 0; i < 4; ++i) {
    const int p = kFirstRowOfRemovedRow[i];
    const auto& sp = s[kPairOfRemovedRow[i]];
    for (int j = 0; j < 4; ++j) {
      // The three columns other than j in ascending order, for example 0, 2, 3 when j is 1. The
      // order fixes the signs of the expansion.
      int cols[3];
      for (int k = 0, n = 0; k < 4; ++k)
        if (k != j) cols[n++] = k;
      const int a = cols[0];
      const int b = cols[1];
      const int c = cols[2];
      minor[i][j] = (m(p, a) * sp[b][c] - m(p, b) * sp[a][c]) + m(p, c) * sp[a][b];
      result.c[i][j] = (i + j) % 2 == 0 ? minor[i][j] : -minor[i][j];
    }
  }
  // Expansion along row 0. It uses the unsigned minors, so the alternating signs are written out
  // here.
  result.det = ((m(0, 0) * minor[0][0] - m(0, 1) * minor[0][1]) + m(0, 2) * minor[0][2]) - m(0, 3) * minor[0][3];
  return result;
}

// Element (i, j) of the inverse is C[j][i] * (1 / det).
void WriteInverse(const Cofactors4& cf, double* out) {
  // There is no test for zero here: a zero determinant makes r infinite and the elements infinite
  // or NaN. A caller that must refuse such a matrix has to look at det first.
  const double r = 1.0 / cf.det;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) out[i * 4 + j] = cf.c[j][i] * r;
}

bool AllFinite(const TransformMatrix& m) {
  for (double e : m.Elements())
    if (!std::isfinite(e)) return false;
  return true;
}

bool Is4x4(const TransformMatrix& m) { return m.RowCount() == 4 && m.ColumnCount() == 4; }

}  // namespace

// --- Construction ---

TransformMatrix::TransformMatrix(int32_t rows, int32_t columns, ItemArray<double> elements)
    : body_(std::make_shared<MatrixBody>(MatrixBody{rows, columns, std::move(elements)})) {}

TransformMatrix TransformMatrix::Zeros(int32_t rows, int32_t columns) {
  // Both signs are tested separately, since two negative sizes would have a positive product.
  if (rows < 0 || columns < 0) {
    throw std::length_error("cannot make a matrix of " + std::to_string(rows) + " rows and " +
                            std::to_string(columns) + " columns");
  }
  // Computed in 64 bits: 65536 by 65536 is 4294967296 elements, which a 32-bit product could not
  // hold, so the limit test would be meaningless.
  const int64_t count = int64_t{rows} * columns;
  if (count > std::numeric_limits<int32_t>::max()) throw std::length_error("matrix too large");
  return TransformMatrix(rows, columns, ItemArray<double>::Create(static_cast<int32_t>(count)));
}

TransformMatrix TransformMatrix::Init() { return Zeros(4, 4); }

TransformMatrix TransformMatrix::InitSize(MatrixSize size) { return Zeros(size.Rows, size.Columns); }

// Takes columns first, while Zeros takes rows first; the swap here is deliberate and easy to undo
// by mistake.
TransformMatrix TransformMatrix::InitColumnsRows(int32_t columns, int32_t rows) { return Zeros(rows, columns); }

TransformMatrix TransformMatrix::InitGenerated(const std::function<double()>& generator, int32_t columns,
                                               int32_t rows) {
  TransformMatrix result = Zeros(rows, columns);
  // Calls the generator once for each element in storage order, which matters for a generator with
  // state.
  for (double& e : result.Elements()) e = generator();
  return result;
}

// The size is given as columns, rows, but f receives (row, column), both zero-based, and is called
// row by row.
TransformMatrix TransformMatrix::InitFunction(int32_t columns, int32_t rows,
                                              const std::function<double(int32_t, int32_t)>& f) {
  TransformMatrix result = Zeros(rows, columns);
  double* out = result.Elements().Data();
  for (int32_t i = 0; i < rows; ++i)
    for (int32_t j = 0; j < columns; ++j) out[i * columns + j] = f(i, j);
  return result;
}

TransformMatrix TransformMatrix::InitWrap(ItemArray<double> block, int32_t rows, int32_t columns) {
  // The block must fit exactly: 2 rows of 3 need 6 elements. Without the sign tests, -2 by -3
  // would pass as 6 too.
  if (rows < 0 || columns < 0 || int64_t{rows} * columns != block.Count()) {
    throw std::invalid_argument("a block of " + std::to_string(block.Count()) + " elements cannot hold " +
                                std::to_string(rows) + " rows of " + std::to_string(columns) + " columns");
  }
  return TransformMatrix(rows, columns, std::move(block));
}

TransformMatrix TransformMatrix::RowMatrix(const DoubleVector& v) {
  const int32_t n = v.Count();
  TransformMatrix result = Zeros(1, n);
  const double* pv = v.Data();
  double* out = result.Elements().Data();
  for (int32_t j = 0; j < n; ++j) out[j] = pv[j];
  return result;
}

TransformMatrix TransformMatrix::ColumnMatrix(const DoubleVector& v) {
  const int32_t n = v.Count();
  TransformMatrix result = Zeros(n, 1);
  const double* pv = v.Data();
  double* out = result.Elements().Data();
  for (int32_t i = 0; i < n; ++i) out[i] = pv[i];
  return result;
}

// --- Elements ---

const TransformMatrix::MatrixBody& TransformMatrix::Body() const {
  if (!body_) throw services::NullReferenceError("the matrix is absent");
  return *body_;
}

TransformMatrix::MatrixBody& TransformMatrix::Body() {
  if (!body_) throw services::NullReferenceError("the matrix is absent");
  return *body_;
}

int32_t TransformMatrix::IndexOf(int32_t row, int32_t column) const {
  const MatrixBody& body = Body();
  // Row and column are tested separately because a bad pair can still give an index inside the
  // block: with 3 columns, [0, 3] would land on [1, 0].
  if (row < 0 || row >= body.rows || column < 0 || column >= body.columns) {
    throw std::out_of_range("element [" + std::to_string(row) + ", " + std::to_string(column) +
                            "] is outside a matrix of " + std::to_string(body.rows) + " rows and " +
                            std::to_string(body.columns) + " columns");
  }
  return row * body.columns + column;
}

const double& TransformMatrix::Ref(int32_t row, int32_t column) const { return Body().elements[IndexOf(row, column)]; }

double& TransformMatrix::Ref(int32_t row, int32_t column) { return Body().elements[IndexOf(row, column)]; }

bool TransformMatrix::SameSize(const TransformMatrix& a, const TransformMatrix& b) {
  return a.ColumnCount() == b.ColumnCount() && a.RowCount() == b.RowCount();
}

// --- Whole-matrix arithmetic ---

namespace {

template <class Op>
TransformMatrix MapElements(const TransformMatrix& m, Op op) {
  TransformMatrix result = TransformMatrix::InitColumnsRows(m.ColumnCount(), m.RowCount());
  const double* in = m.Elements().Data();
  double* out = result.Elements().Data();
  const int32_t n = m.Elements().Count();
  for (int32_t i = 0; i < n; ++i) out[i] = op(in[i]);
  return result;
}

// The caller must have checked that the sizes agree. The loop runs over the count of a and would
// read past the end of a smaller b.
template <class Op>
TransformMatrix MapElementPairs(const TransformMatrix& a, const TransformMatrix& b, Op op) {
  TransformMatrix result = TransformMatrix::InitColumnsRows(a.ColumnCount(), a.RowCount());
  const double* pa = a.Elements().Data();
  const double* pb = b.Elements().Data();
  double* out = result.Elements().Data();
  const int32_t n = a.Elements().Count();
  for (int32_t i = 0; i < n; ++i) out[i] = op(pa[i], pb[i]);
  return result;
}

}  // namespace

TransformMatrix TransformMatrix::Add(const TransformMatrix& a, const TransformMatrix& b) {
  if (!SameSize(a, b)) {
    throw std::invalid_argument("cannot add a matrix of size " + SizeText(b.Size()) + " to one of size " +
                                SizeText(a.Size()));
  }
  return MapElementPairs(a, b, [](double x, double y) { return x + y; });
}

TransformMatrix TransformMatrix::Subtract(const TransformMatrix& a, const TransformMatrix& b) {
  if (!SameSize(a, b)) {
    throw std::invalid_argument("cannot subtract a matrix of size " + SizeText(b.Size()) + " from one of size " +
                                SizeText(a.Size()));
  }
  return MapElementPairs(a, b, [](double x, double y) { return x - y; });
}

// The result is a separate matrix, so a and b may be the same one. A 1x4 row times a 4x4 transform
// gives a 1x4 row.
TransformMatrix TransformMatrix::Multiply(const TransformMatrix& a, const TransformMatrix& b) {
  const int32_t inner = a.ColumnCount();
  if (inner != b.RowCount()) {
    throw std::invalid_argument("cannot multiply a matrix of " + std::to_string(inner) + " columns by one of " +
                                std::to_string(b.RowCount()) + " rows");
  }
  const int32_t rows = a.RowCount();
  const int32_t columns = b.ColumnCount();
  TransformMatrix result = Zeros(rows, columns);
  const double* pa = a.Elements().Data();
  const double* pb = b.Elements().Data();
  double* out = result.Elements().Data();
  for (int32_t i = 0; i < rows; ++i) {
    for (int32_t j = 0; j < columns; ++j) {
      double sum = 0.0;
      for (int32_t k = 0; k < inner; ++k) sum = sum + pa[i * inner + k] * pb[k * columns + j];
      out[i * columns + j] = sum;
    }
  }
  return result;
}

// Multiplies by the inverse on the right, so the result times b gives a back, up to rounding.
// RotationPart relies on this side to strip a translation that acts last.
TransformMatrix TransformMatrix::Divide(const TransformMatrix& a, const TransformMatrix& b) {
  return Multiply(a, b.Inverse());
}

TransformMatrix TransformMatrix::AddScalar(const TransformMatrix& m, double s) {
  return MapElements(m, [s](double e) { return e + s; });
}
TransformMatrix TransformMatrix::SubtractScalar(const TransformMatrix& m, double s) {
  return MapElements(m, [s](double e) { return e - s; });
}
// The scalar is the left operand although it is the second parameter: each element becomes s - e.
TransformMatrix TransformMatrix::ScalarMinus(const TransformMatrix& m, double s) {
  return MapElements(m, [s](double e) { return s - e; });
}
TransformMatrix TransformMatrix::MultiplyScalar(const TransformMatrix& m, double s) {
  return MapElements(m, [s](double e) { return e * s; });
}
TransformMatrix TransformMatrix::DivideScalar(const TransformMatrix& m, double s) {
  return MapElements(m, [s](double e) { return e / s; });
}
// Divides s by each element in turn, which is unrelated to the matrix inverse. A zero element
// gives an infinity, or NaN when s is 0 too.
TransformMatrix TransformMatrix::ScalarDividedBy(const TransformMatrix& m, double s) {
  return MapElements(m, [s](double e) { return s / e; });
}

// The weight t belongs to b: elements 2 in a and 10 in b with t = 0.25 give 2.5 + 1.5 = 4. t is
// not limited to 0 to 1, so other values extrapolate. Add rejects unequal sizes.
TransformMatrix TransformMatrix::Lerp(const TransformMatrix& a, const TransformMatrix& b, double t) {
  const double rest = 1.0 - t;
  return Add(MultiplyScalar(b, t), MultiplyScalar(a, rest));
}

TransformMatrix TransformMatrix::Transpose(const TransformMatrix& m) {
  const int32_t rows = m.RowCount();
  const int32_t columns = m.ColumnCount();
  TransformMatrix result = Zeros(columns, rows);
  const double* in = m.Elements().Data();
  double* out = result.Elements().Data();
  // The result has rows columns, hence the stride of rows: in a 2x3 matrix, element (0, 2) moves
  // from index 2 to index 2 * 2 + 0 = 4.
  for (int32_t i = 0; i < rows; ++i)
    for (int32_t j = 0; j < columns; ++j) out[j * rows + i] = in[i * columns + j];
  return result;
}

// Adding to a zero matrix gives the copy its own elements. One side effect is that an element of
// -0.0 comes out as +0.0.
TransformMatrix TransformMatrix::Clone(const TransformMatrix& m) {
  return Add(InitColumnsRows(m.ColumnCount(), m.RowCount()), m);
}

void TransformMatrix::Fill(double value) {
  for (double& e : Elements()) e = value;
}

// --- Determinant family ---

TransformMatrix TransformMatrix::Minor(int32_t row, int32_t column) const {
  const int32_t rows = RowCount();
  const int32_t columns = ColumnCount();
  // Runs before the index test, so a matrix without rows or columns fails here with
  // std::length_error instead of std::out_of_range.
  TransformMatrix result = Zeros(rows - 1, columns - 1);
  if (row < 0 || row >= rows || column < 0 || column >= columns) {
    throw std::out_of_range("no element [" + std::to_string(row) + ", " + std::to_string(column) +
                            "] to take a minor at in a matrix of " + std::to_string(rows) + " rows and " +
                            std::to_string(columns) + " columns");
  }
  const double* in = Elements().Data();
  double* out = result.Elements().Data();
  // Skips one row and one column while out advances only on a write, so the remaining elements
  // close up in row order.
  for (int32_t i = 0; i < rows; ++i) {
    if (i == row) continue;
    for (int32_t j = 0; j < columns; ++j) {
      if (j == column) continue;
      *out++ = in[i * columns + j];
    }
  }
  return result;
}

// Expands along row 0 through Cofactor, which calls back here on a matrix one size smaller. The
// work grows factorially: a 5x5 matrix already comes down to 60 determinants of size 2x2.
double TransformMatrix::Determinant() const {
  const int32_t n = RowCount();
  if (n != ColumnCount()) {
    throw std::invalid_argument("a determinant needs a square matrix, not " + std::to_string(n) + " rows by " +
                                std::to_string(ColumnCount()) + " columns");
  }
  // The empty determinant is 1. This also serves the 1x1 case, whose single cofactor is the
  // determinant of a 0x0 minor.
  if (n == 0) return 1.0;
  if (n == 2) return M11() * M22() - M12() * M21();
  double sum = 0.0;
  for (int32_t c = 0; c < n; ++c) sum = sum + Element(0, c) * Cofactor(0, c);
  return sum;
}

double TransformMatrix::Cofactor(int32_t row, int32_t column) const {
  const double d = Minor(row, column).Determinant();
  return (row + column) % 2 == 0 ? d : -d;
}

// The 4x4 case takes the closed form; other sizes compute one determinant per element. A
// non-square matrix with elements is refused by Determinant, as its minors are not square either.
TransformMatrix TransformMatrix::CofactorMatrix() const {
  if (Is4x4(*this)) return CofactorMatrix4x4(*this);
  const int32_t rows = RowCount();
  const int32_t columns = ColumnCount();
  TransformMatrix result = Zeros(rows, columns);
  for (int32_t i = 0; i < rows; ++i) {
    for (int32_t j = 0; j < columns; ++j) {
      const double d = Minor(i, j).Determinant();
      result.SetElement(i, j, (i + j) % 2 == 0 ? d : -d);
    }
  }
  return result;
}

namespace {

void Require4x4(const TransformMatrix& m, const char* what) {
  if (!Is4x4(m)) {
    throw std::invalid_argument(std::string(what) + " needs a 4x4 matrix, not " + std::to_string(m.RowCount()) +
                                " rows by " + std::to_string(m.ColumnCount()) + " columns");
  }
}

}  // namespace

TransformMatrix TransformMatrix::CofactorMatrix4x4(const TransformMatrix& m) {
  Require4x4(m, "the closed-form cofactor matrix");
  const Cofactors4 cf = ClosedCofactors(m.Elements().Data());
  TransformMatrix result = Init();
  double* out = result.Elements().Data();
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) out[i * 4 + j] = cf.c[i][j];
  return result;
}

// The transposed cofactors, so m times the result is the determinant times the identity. It
// involves no division and therefore exists for a singular matrix too.
TransformMatrix TransformMatrix::Adjugate4x4(const TransformMatrix& m) {
  Require4x4(m, "the closed-form adjugate");
  const Cofactors4 cf = ClosedCofactors(m.Elements().Data());
  TransformMatrix result = Init();
  double* out = result.Elements().Data();
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) out[i * 4 + j] = cf.c[j][i];
  return result;
}

// Does not test the determinant: a singular matrix yields infinite or NaN elements and no
// exception. TryInverse is the variant that reports this case.
TransformMatrix TransformMatrix::Inverse4x4(const TransformMatrix& m) {
  Require4x4(m, "the closed-form inverse");
  TransformMatrix result = Init();
  WriteInverse(ClosedCofactors(m.Elements().Data()), result.Elements().Data());
  return result;
}

// Overwrites the elements of m and also returns m.
TransformMatrix TransformMatrix::InvertInPlace4x4(TransformMatrix& m) {
  Require4x4(m, "the closed-form inverse");
  // ClosedCofactors reads all sixteen inputs before anything is written back.
  WriteInverse(ClosedCofactors(m.Elements().Data()), m.Elements().Data());
  return m;
}

TransformMatrix TransformMatrix::Inverse() const {
  // Taken before the zero test, so the exception below concerns other sizes. A singular 4x4 matrix
  // comes back with non-finite elements.
  if (Is4x4(*this)) return Inverse4x4(*this);
  const double d = Determinant();
  if (d == 0.0) throw std::invalid_argument("a matrix whose determinant is 0 has no inverse");
  return MultiplyScalar(Transpose(CofactorMatrix()), 1.0 / d);
}

// Returns a default-constructed matrix when there is no usable inverse. A non-square matrix still
// throws, from Determinant.
TransformMatrix TransformMatrix::TryInverse() const {
  if (Is4x4(*this)) {
    const Cofactors4 cf = ClosedCofactors(Elements().Data());
    if (cf.det == 0.0 || !std::isfinite(cf.det)) return TransformMatrix();
    TransformMatrix result = Init();
    WriteInverse(cf, result.Elements().Data());
    // A nonzero determinant is not enough: at 1e-310 its reciprocal overflows to infinity, which
    // this test catches.
    return AllFinite(result) ? result : TransformMatrix();
  }
  const double d = Determinant();
  if (d == 0.0 || !std::isfinite(d)) return TransformMatrix();
  TransformMatrix result = MultiplyScalar(Transpose(CofactorMatrix()), 1.0 / d);
  return AllFinite(result) ? result : TransformMatrix();
}

// --- Rows, columns and vectors ---

namespace {

// what is the singular noun, "row" or "column"; the message adds the s for the plural.
void CheckIndex(int32_t index, int32_t count, const char* what) {
  if (index < 0 || index >= count) {
    throw std::out_of_range(std::string(what) + " " + std::to_string(index) + " is outside a matrix of " +
                            std::to_string(count) + " " + what + "s");
  }
}

}  // namespace

DoubleVector TransformMatrix::Row(int32_t r) const {
  CheckIndex(r, RowCount(), "row");
  const int32_t columns = ColumnCount();
  DoubleVector result = DoubleVector::Create(columns);
  const double* in = Elements().Data() + int64_t{r} * columns;
  for (int32_t j = 0; j < columns; ++j) result.Data()[j] = in[j];
  return result;
}

DoubleVector TransformMatrix::Column(int32_t c) const {
  CheckIndex(c, ColumnCount(), "column");
  const int32_t rows = RowCount();
  const int32_t columns = ColumnCount();
  DoubleVector result = DoubleVector::Create(rows);
  const double* in = Elements().Data();
  // Elements of one column lie a full row apart, so the index advances by columns.
  for (int32_t i = 0; i < rows; ++i) result.Data()[i] = in[int64_t{i} * columns + c];
  return result;
}

void TransformMatrix::SetRow(int32_t r, const DoubleVector& v) {
  CheckIndex(r, RowCount(), "row");
  // Copies the shorter of the two lengths: a three-element vector leaves the fourth element of a
  // 4x4 row untouched, and surplus vector elements are ignored.
  const int32_t n = std::min(ColumnCount(), v.Count());
  for (int32_t j = 0; j < n; ++j) Ref(r, j) = v.Data()[j];
}

void TransformMatrix::SetColumn(int32_t c, const DoubleVector& v) {
  CheckIndex(c, ColumnCount(), "column");
  const int32_t n = std::min(RowCount(), v.Count());
  for (int32_t i = 0; i < n; ++i) Ref(i, c) = v.Data()[i];
}

DoubleVector TransformMatrix::ToVector() const {
  services::Guard::CountsEqual(services::Guard::Strict(), 1, ColumnCount(), "a matrix read as a vector needs one column",
                               std::string("TransformMatrix.ToVector"));
  return Column(0);
}

// --- Builders ---

TransformMatrix TransformMatrix::Identity() {
  TransformMatrix result = Init();
  result.SetM11(1.0);
  result.SetM22(1.0);
  result.SetM33(1.0);
  result.SetM44(1.0);
  return result;
}

TransformMatrix TransformMatrix::Scaling(const DoubleVector& s) {
  const DoubleVector f = s.To3D();
  TransformMatrix result = Init();
  result.SetM11(f[0]);
  result.SetM22(f[1]);
  result.SetM33(f[2]);
  // The fourth diagonal element stays 1, so scaling leaves the homogeneous coordinate, and with it
  // any translation multiplied in later, unscaled.
  result.SetM44(1.0);
  return result;
}

TransformMatrix TransformMatrix::Translation(const DoubleVector& t) {
  const DoubleVector d = t.To3D();
  return TranslationXYZ(d[0], d[1], d[2]);
}

// The offsets go into the fourth row, where the trailing 1 of a row vector picks them up: (1, 2,
// 3, 1) times the translation by (10, 0, 0) is (11, 2, 3, 1).
TransformMatrix TransformMatrix::TranslationXYZ(double x, double y, double z) {
  TransformMatrix result = Identity();
  result.SetM41(x);
  result.SetM42(y);
  result.SetM43(z);
  return result;
}

// The angle is in radians. For row vectors a positive quarter turn takes the Y axis to the Z axis,
// which is why +s stands in M23 and -s in M32.
TransformMatrix TransformMatrix::RotationX(double angle) {
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  TransformMatrix result = Init();
  result.SetM11(1.0);
  result.SetM22(c);
  result.SetM23(s);
  result.SetM32(-s);
  result.SetM33(c);
  result.SetM44(1.0);
  return result;
}

// The signs look swapped against RotationX and RotationZ because the cyclic order runs from Z to
// X: a positive quarter turn takes Z to X, so +s stands in M31.
TransformMatrix TransformMatrix::RotationY(double angle) {
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  TransformMatrix result = Init();
  result.SetM11(c);
  result.SetM13(-s);
  result.SetM22(1.0);
  result.SetM31(s);
  result.SetM33(c);
  result.SetM44(1.0);
  return result;
}

TransformMatrix TransformMatrix::RotationZ(double angle) {
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  TransformMatrix result = Init();
  result.SetM11(c);
  result.SetM12(s);
  result.SetM21(-s);
  result.SetM22(c);
  result.SetM33(1.0);
  result.SetM44(1.0);
  return result;
}

// Splits space into the part along the axis (q) and the part across it (p): q is kept, p is scaled
// by the cosine, and the cross-product matrix k adds the sine part. The axis may have any nonzero
// length, as it is normalised here.
TransformMatrix TransformMatrix::RotationAxisAngle(const DoubleVector& axis, double angle) {
  DoubleVector v = axis.Resize(4);
  // A nonzero fourth component would change the length used for normalising and spill into the
  // fourth row and column of q.
  v.SetItem(3, 0.0);
  const DoubleVector u = v.Normalize();
  const TransformMatrix q = Multiply(u.ToColumnMatrix(), u.ToRowMatrix());
  const TransformMatrix p = Subtract(Identity(), q);
  const TransformMatrix a = Add(q, MultiplyScalar(p, std::cos(angle)));
  TransformMatrix k = Init();
  k.SetElement(0, 1, -u[2]);
  k.SetElement(0, 2, u[1]);
  k.SetElement(1, 0, u[2]);
  k.SetElement(1, 2, -u[0]);
  k.SetElement(2, 0, -u[1]);
  k.SetElement(2, 1, u[0]);
  // The negated angle turns k, written for column vectors, into the row-vector form. For the axis
  // (0, 0, 1), element (0, 1) becomes +sin, as in RotationZ.
  TransformMatrix r = Add(a, MultiplyScalar(k, std::sin(-angle)));
  // The sum leaves the cosine in this corner, since p has a 1 there and q a 0.
  r.SetElement(3, 3, 1.0);
  return r;
}

TransformMatrix TransformMatrix::RotationBetween(const DoubleVector& a, const DoubleVector& b) {
  // A vector of zero length has no direction to turn from or to, and could not be normalised.
  if (std::sqrt(a.LengthSquared()) == 0.0 || std::sqrt(b.LengthSquared()) == 0.0) return Identity();
  const DoubleVector nb = b.Normalize();
  const DoubleVector na = a.Normalize();
  // Rounding can put the cosine of (anti-)parallel unit vectors just outside [-1, 1].
  const double c = std::clamp((na * nb).Sum(), -1.0, 1.0);
  const double angle = std::acos(c);
  const DoubleVector w = DoubleVector::Cross(na, nb).MultiplyScalar(-1.0);
  // Both vectors are unit length, so the length of w is the sine of the angle between them. When
  // it is too small, the sign of the cosine tells equal directions from opposite ones.
  if (std::sqrt(w.LengthSquared()) > kParallelSine) return RotationAxisAngle(w, angle);
  if (c > 0.0) return Identity();
  // Opposite directions: half a turn about any axis perpendicular to a. Crossing a with the
  // coordinate axis it is least aligned with gives one that is far from zero.
  DoubleVector helper = DoubleVector::Zero3();
  const double ax = std::fabs(na[0]);
  const double ay = std::fabs(na[1]);
  const double az = std::fabs(na[2]);
  // Picks the index of the smallest component, the lower index winning a tie: for (1, 0, 0) the
  // helper is the Y axis.
  helper.SetItem(ax <= ay && ax <= az ? 0 : (ay <= az ? 1 : 2), 1.0);
  return RotationAxisAngle(DoubleVector::Cross(na, helper), std::numbers::pi);
}

TransformMatrix TransformMatrix::ScalingAbout(const DoubleVector& s, const DoubleVector& c) {
  // Moves c to the origin, scales, and moves back, read from left to right. With c = 10 and s = 2,
  // the coordinate 11 becomes 1, then 2, then 12.
  return Multiply(Multiply(Translation(c.MultiplyScalar(-1.0)), Scaling(s)), Translation(c));
}

// Shifts the source minimum to the origin, scales by the ratio of the extents and shifts to the
// target minimum. From 0..10 to 100..300 the factor is 20, so 5 maps to 200. The first two source
// extents must be nonzero.
TransformMatrix TransformMatrix::BoxMapping(const DoubleVector& srcMin, const DoubleVector& srcMax,
                                            const DoubleVector& dstMin, const DoubleVector& dstMax) {
  const DoubleVector extent = srcMax - srcMin;
  DoubleVector f = (dstMax - dstMin) / extent;
  // A flat source box has no third extent to divide by; a factor of 1 carries the third coordinate
  // over unscaled.
  if (extent.Checked(2) == 0.0) f.Checked(2) = 1.0;
  return Multiply(Multiply(Translation(srcMin.MultiplyScalar(-1.0)), Scaling(f)), Translation(dstMin));
}

namespace {

TransformMatrix IdentityWithColumn(const DoubleVector& v, int32_t column) {
  TransformMatrix result = TransformMatrix::Identity();
  // Replaces the first three rows of the column; the fourth row keeps its identity values. v needs
  // three components.
  for (int32_t i = 0; i < 3; ++i) result.SetElement(i, column, v.Checked(i));
  return result;
}

}  // namespace

TransformMatrix TransformMatrix::IdentityWithColumnX(const DoubleVector& v) { return IdentityWithColumn(v, 0); }
TransformMatrix TransformMatrix::IdentityWithColumnY(const DoubleVector& v) { return IdentityWithColumn(v, 1); }
TransformMatrix TransformMatrix::IdentityWithColumnZ(const DoubleVector& v) { return IdentityWithColumn(v, 2); }

// --- Application and decomposition ---

DoubleVector TransformMatrix::ApplyToPoint(const TransformMatrix& m, const DoubleVector& p) {
  // TransformPoint changes the vector it is called on, so it works on a clone and p stays as it
  // was.
  DoubleVector copy = p.Clone();
  copy.TransformPoint(m);
  return copy;
}

DoubleVector TransformMatrix::ApplyToDirection(const TransformMatrix& m, const DoubleVector& d) {
  DoubleVector copy = d.Clone();
  DoubleVector origin = DoubleVector::Zero3();
  copy.TransformPoint(m);
  origin.TransformPoint(m);
  // Subtracting the image of the origin cancels the translation: moved by (10, 0, 0), the
  // direction (1, 2, 0) becomes (11, 2, 0) and then (1, 2, 0) again.
  copy.SetItems((copy - origin).Items());
  return copy;
}

// Measures the image of a segment of length a along the X axis, so with unequal factors the X
// scale decides: scaling by (2, 5, 1) turns 3 into 6. The result is not negative even when a is.
double TransformMatrix::TransformLength(const TransformMatrix& m, double a) {
  DoubleVector end = DoubleVector::CreateXYZ(a, 0.0, 0.0);
  DoubleVector start = DoubleVector::Zero3();
  end.TransformPoint(m);
  start.TransformPoint(m);
  return std::sqrt((end - start).LengthSquared());
}

TransformMatrix TransformMatrix::TranslationPart(const TransformMatrix& m) {
  return Translation(DoubleVector::Zero3().Transform(m));
}

TransformMatrix TransformMatrix::ScalePart(const TransformMatrix& m) {
  const DoubleVector reference = DoubleVector::CreateXYZ(1.0, 1.0, 1.0);
  // Reads the factors from how far (1, 1, 1) lands from the image of the origin, which is valid
  // for a matrix that just scales and translates. A quarter turn about Z would give (-1, 1, 1).
  return Scaling(reference.Transform(m) - DoubleVector::Zero3().Transform(m));
}

// In m minus its transpose the symmetric part cancels and twice the sine times the axis remains.
// The angle must lie strictly between 0 and half a turn, since at both ends n is zero and the
// division has no meaning.
DoubleVector TransformMatrix::RotationAxis(const TransformMatrix& m) {
  const TransformMatrix d = Subtract(m, Transpose(m));
  const double w0 = d.Element(1, 2);
  const double w1 = d.Element(2, 0);
  const double w2 = d.Element(0, 1);
  const double n = std::sqrt((w0 * w0 + w1 * w1) + w2 * w2);
  return DoubleVector::CreateXYZ(w0 / n, w1 / n, w2 / n);
}

double TransformMatrix::RotationAngle(const TransformMatrix& m) {
  // A trace rounded just past 3 or -1 would otherwise give NaN.
  const double c = (((m.M11() + m.M22()) + m.M33()) + (-1.0)) * 0.5;
  return std::acos(std::clamp(c, -1.0, 1.0));
}

TransformMatrix TransformMatrix::RotationPart(const TransformMatrix& m) {
  // Removes the translation on the right, where it acts last. Scale is not removed, so m should
  // consist of a rotation and a translation.
  const TransformMatrix n = Divide(m, TranslationPart(m));
  return RotationAxisAngle(RotationAxis(n), RotationAngle(n));
}

bool operator==(const TransformMatrix& a, const TransformMatrix& b) {
  // Identity is tested first, so a matrix equals itself even if it holds NaN; in two separate
  // matrices a NaN makes them unequal.
  if (a.SameObject(b)) return true;
  if (a.IsAbsent() || b.IsAbsent()) return false;
  // Equal counts alone would let a 2x3 matrix match a 3x2 one, so the rows are compared too.
  if (a.Elements().Count() != b.Elements().Count() || a.RowCount() != b.RowCount()) return false;
  const double* pa = a.Elements().Data();
  const double* pb = b.Elements().Data();
  for (int32_t i = 0; i < a.Elements().Count(); ++i)
    if (pa[i] != pb[i]) return false;
  return true;
}

}  // namespace numeric
