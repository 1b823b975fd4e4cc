// DoubleVector as a sampled curve: spacing, resampling, integrals, slopes, centroids and the
// simplification of a polyline before it is drawn.
#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "numeric/DoubleVector.h"
#include "numeric/PolylineBuffer.h"

namespace numeric {

namespace {

// The running extremes of a derived range: as DoubleVector::Range, Count 0.
struct RangeFold {
  // The starting values are reversed, so the first finite value added replaces both. If nothing is
  // added, the result keeps low above high.
  double low = std::numeric_limits<double>::max();
  double high = std::numeric_limits<double>::lowest();
  void Add(double value) {
    high = high > value ? high : value;
    low = low < value ? low : value;
  }
  [[nodiscard]] ValueRange Result() const { return ValueRange{low, high, 0}; }
};

}  // namespace

DoubleVector DoubleVector::Linspace(int32_t count, double a, double b) {
  DoubleVector result = DoubleVector::Create(count);
  double* out = result.Data();
  // There are count - 1 gaps between count samples: 5 samples from 0 to 1 are 0.25 apart.
  const double d = (b - a) / (count - 1);
  for (int32_t i = 0; i < count; ++i) {
    const double x = a + d * i;
    // Rounding in a + d * i can step slightly past an end; the two clamps pull it back and rely on
    // a not being above b.
    const double y = a > x ? a : x;
    out[i] = y > b ? b : y;
  }
  return result;
}

// Stretching interpolates between neighbours, while shrinking or keeping the length picks existing
// samples without averaging them.
DoubleVector DoubleVector::Resample(int32_t m) const {
  DoubleVector result = DoubleVector::Create(m);
  if (m == 0) return result;
  const int32_t n = Count();
  double* out = result.Data();
  if (n < m) {
    // Linear interpolation over positions spread so that the first and last samples land on
    // the first and last input samples.
    if (n == 0) (void)Checked(0);
    const double last = n - 1;
    for (int32_t j = 0; j < m; ++j) {
      // With n at least 1 and below m, m is at least 2 here, so the divisor is not zero. For n = 3
      // and m = 5 the positions are 0, 0.5, 1, 1.5 and 2.
      const double t = (static_cast<double>(j) / (m - 1)) * last;
      const double lo = std::max(std::floor(t), 0.0);
      const double hi = std::min(std::ceil(t), last);
      const double vlo = Checked(static_cast<int64_t>(lo));
      const double vhi = Checked(static_cast<int64_t>(hi));
      out[j] = vlo + (t - lo) * (vhi - vlo);
    }
    return result;
  }
  // A single output has no spacing, since m - 1 would be zero below, so it takes the first sample.
  if (m == 1) {
    out[0] = Checked(0);
    return result;
  }
  for (int32_t j = 0; j < m; ++j) {
    // Scaling by n rather than n - 1 gives the input samples nearly equal shares; the last
    // position is n itself and needs the clamp. For n = 10 and m = 4, positions 0, 3.33, 6.67 and
    // 10 pick samples 0, 3, 6 and 9.
    const double t = (static_cast<double>(j) / (m - 1)) * n;
    const int64_t k = std::min(static_cast<int64_t>(t), int64_t{n} - 1);
    out[j] = Checked(k);
  }
  return result;
}

double DoubleVector::ValueAt(double t) const {
  // NaN fails both range tests below and would reach the integer casts, where converting it is
  // undefined.
  if (std::isnan(t)) {
    (void)Checked(0);
    return t;
  }
  const double lo = std::floor(t);
  // Positions outside the samples hold the end values. Both tests compare doubles before any cast,
  // so huge or infinite positions are handled too.
  if (lo < 0.0) return Checked(0);
  const double hi = std::ceil(t);
  if (hi >= Count()) return Last();
  const double vlo = Checked(static_cast<int64_t>(lo));
  const double vhi = Checked(static_cast<int64_t>(hi));
  return vlo + (t - lo) * (vhi - vlo);
}

// An empty vector passes last = -1, which IntegralRange answers with 0.
double DoubleVector::Integral(double step) const { return IntegralRange(0, Count() - 1, step); }

// Trapezoid rule over samples first to last inclusive: inner samples count fully and the two ends
// half. Samples 1, 3, 5 with step 2 give (3 + 0.5 + 2.5) * 2 = 12.
double DoubleVector::IntegralRange(int32_t first, int32_t last, double step) const {
  const int64_t span = int64_t{last} - first;
  // A span of 0 is a single sample and -1 an empty range; neither encloses an area.
  if (span == 0 || span == -1) return 0.0;
  double s = 0.0;
  for (int64_t i = int64_t{first} + 1; i <= int64_t{last} - 1; ++i) s += Checked(i);
  s = (s + Checked(first) * 0.5) + Checked(last) * 0.5;
  return s * step;
}

// Trapezoid areas at unit spacing, starting from 0: samples 1, 3, 5 give 0, 2, 6.
DoubleVector DoubleVector::CumulativeIntegral() const {
  const int32_t n = Count();
  const double* pv = Data();
  DoubleVector result = DoubleVector::Create(n);
  double* out = result.Data();
  if (n == 0) return result;
  out[0] = 0.0;
  double sum = 0.0;
  for (int32_t i = 1; i < n; ++i) {
    sum = sum + (pv[i] + pv[i - 1]) * 0.5;
    out[i] = sum;
  }
  return result;
}

DoubleVector DoubleVector::CumulativeSum() const {
  const int32_t n = Count();
  const double* pv = Data();
  // One entry more than the input, led by 0, so the sum of samples i to j - 1 is entry j minus
  // entry i. Samples 1, 3, 5 give 0, 1, 4, 9.
  DoubleVector result = DoubleVector::Create(n + 1);
  double* out = result.Data();
  double sum = 0.0;
  out[0] = 0.0;
  for (int32_t i = 0; i < n; ++i) {
    sum += pv[i];
    out[i + 1] = sum;
  }
  return result;
}

DoubleVector DoubleVector::Differences() const {
  const int32_t n = Count();
  DoubleVector result = DoubleVector::Create(n - 1);
  const double* pv = Data();
  double* out = result.Data();
  for (int32_t i = 1; i < n; ++i) out[i - 1] = pv[i] - pv[i - 1];
  return result;
}

DoubleVector DoubleVector::TrapezoidDerivative() const {
  const int32_t n = Count();
  DoubleVector result = DoubleVector::Create(n - 1);
  const double* pv = Data();
  double* out = result.Data();
  double d = 0.0;
  for (int32_t i = 1; i < n; ++i) {
    // Inverts the trapezoid rule: the mean of the previous and new derivative must equal this
    // difference, starting from a derivative of 0 that is not stored. Samples 0, 1, 4 give 2, then
    // 3 * 2 - 2 = 4. Each value depends on the one before, so the loop must run in order.
    d = (pv[i] - pv[i - 1]) * 2.0 - d;
    out[i - 1] = d;
  }
  return result;
}

ValueRange DoubleVector::TrapezoidDerivativeRange() const {
  (void)Checked(0);
  const int32_t n = Count();
  const double* pv = Data();
  RangeFold fold;
  double d = 0.0;
  for (int32_t i = 1; i < n; ++i) {
    // Same recurrence as TrapezoidDerivative, folded as it goes so that no vector is allocated.
    d = (pv[i] - pv[i - 1]) * 2.0 - d;
    fold.Add(d);
  }
  return fold.Result();
}

DoubleVector DoubleVector::Slopes(const DoubleVector& a, const DoubleVector& b) {
  const int32_t n = a.Count();
  DoubleVector result = DoubleVector::Create(n - 1);
  (void)b.Checked(0);
  const double* pa = a.Data();
  const double* pb = b.DataCovering(n);
  double* out = result.Data();
  // The length comes from a alone, and b is read at the same indexes. Two equal neighbours in a
  // divide by zero, giving an infinity or NaN under IEEE rules.
  for (int32_t i = 1; i < n; ++i) out[i - 1] = (pb[i] - pb[i - 1]) / (pa[i] - pa[i - 1]);
  return result;
}

ValueRange DoubleVector::SlopeRange(const DoubleVector& a, const DoubleVector& b) {
  (void)a.Checked(0);
  (void)b.Checked(0);
  const int32_t n = a.Count();
  const double* pa = a.Data();
  const double* pb = b.DataCovering(n);
  RangeFold fold;
  for (int32_t i = 1; i < n; ++i) fold.Add((pb[i] - pb[i - 1]) / (pa[i] - pa[i - 1]));
  return fold.Result();
}

DoubleVector DoubleVector::RunningCentroid() const {
  const int32_t n = Count();
  const double* pv = Data();
  DoubleVector result = Create(n);
  double* out = result.Data();
  double area = 0.0;
  double moment = 0.0;
  for (int32_t i = 1; i < n; ++i) {
    const double mean = (pv[i] + pv[i - 1]) * 0.5;
    area = area + mean;
    // Each trapezoid's area is taken to act at the middle of its interval, i - 0.5.
    moment = moment + (i - 0.5) * mean;
    // Dividing by n - 1 turns the index position into a fraction of the whole length: samples 1,
    // 1, 1 give 0.25, then 0.5. While the area is zero, the entry stays as Create left it.
    if (area != 0.0) out[i] = moment / (area * (n - 1));
  }
  return result;
}

double DoubleVector::Centroid(double scale) const { return CentroidRange(0, Count() - 1, scale); }

double DoubleVector::CentroidRange(int32_t first, int32_t last, double scale) const {
  const int64_t span = int64_t{last} - first;
  if (span == 0 || span == -1) return 0.0;
  double area = 0.0;
  double moment = 0.0;
  for (int64_t k = 0; k < span; ++k) {
    const double mean = (Checked(first + k + 1) + Checked(first + k)) * 0.5;
    area = area + mean;
    // The lever arm is counted from first, not from index 0. Equal nonzero samples over indexes 2
    // to 6 give 8 / 4 = 2 before scaling.
    moment = moment + (static_cast<double>(k) + 0.5) * mean;
  }
  return (moment / area) * scale;
}

namespace {

// One pass over c points; writes the kept points into out and returns how many.
int32_t SimplifyOnce(const double* x, const double* y, int32_t c, double* outX, double* outY, double tolerance) {
  int32_t written = 0;
  auto write = [&](int32_t i) {
    outX[written] = x[i];
    outY[written] = y[i];
    ++written;
  };
  // Expects c to be at least 1. The first point, the last point and those at even indexes are
  // kept; only odd inner points can be dropped, so one pass at best roughly halves the line.
  const int32_t last = c - 1;
  if (last >= 2) {
    int32_t anchor = 0;
    for (int32_t i = 1; i < last; i += 2) {
      write(anchor);
      const double xa = x[anchor];
      const double ya = y[anchor];
      // Vertical distance of point i from the chord between the anchor and point i + 1.
      const double h = ya + (x[i] - xa) * (y[i + 1] - ya) / (x[i + 1] - xa) - y[i];
      if (std::fabs(h) > tolerance) write(i);
      anchor = i + 1;
    }
  }
  // With an even count the loop stops with its anchor at c - 2 still unwritten. For c = 6 it tests
  // points 1 and 3, then 4 and 5 are written here.
  if (c % 2 == 0) write(c - 2);
  write(c - 1);
  return written;
}

void CheckBuffer(const PolylineBuffer& buffer, int32_t count) {
  const auto size = static_cast<int64_t>(std::min(buffer.X.size(), buffer.Y.size()));
  if (size < count) {
    throw std::out_of_range("a polyline buffer of " + std::to_string(size) + " points cannot hold " +
                            std::to_string(count));
  }
}

}  // namespace

void DoubleVector::SimplifyPolyline(const DoubleVector& x, const DoubleVector& y, DoubleVector& xResult,
                                    DoubleVector& yResult, int32_t passes, PolylineBuffer& first,
                                    PolylineBuffer& second, double tolerance) {
  const int32_t n = x.Count();
  if (n != y.Count()) {
    throw std::invalid_argument("a polyline needs as many y values as x values, not " + std::to_string(y.Count()) +
                                " for " + std::to_string(n));
  }
  (void)x.Checked(0);
  if (passes < 1) {
    xResult = x.Clone();
    yResult = y.Clone();
    return;
  }
  // A pass never writes more points than it reads, so room for n points in each buffer is enough
  // for every pass.
  CheckBuffer(first, n);
  CheckBuffer(second, n);
  const double* sx = x.Data();
  const double* sy = y.Data();
  int32_t count = n;
  PolylineBuffer* target = &first;
  PolylineBuffer* other = &second;
  for (int32_t pass = 0; pass < passes; ++pass) {
    count = SimplifyOnce(sx, sy, count, target->X.data(), target->Y.data(), tolerance);
    sx = target->X.data();
    sy = target->Y.data();
    // The buffers alternate, so the next pass reads what this one wrote and fills the other.
    // Points kept now shift to new indexes, which lets a later pass test ones that were at even
    // positions before.
    std::swap(target, other);
  }
  // At least one pass has run, so sx and sy point into the buffer written last, and count is its
  // number of kept points.
  xResult = FromSequence(std::span<const double>(sx, static_cast<std::size_t>(count)));
  yResult = FromSequence(std::span<const double>(sy, static_cast<std::size_t>(count)));
}

}  // namespace numeric
