// The downhill simplex minimiser.
#include "numeric/SimplexMinimizer.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace numeric {

namespace {

// The function's own magnitude at the start scales the step search. It is floored so that a
// zero value gives a finite ratio instead of 0 / 0.
constexpr double kScaleFloor = std::numeric_limits<double>::min();

}  // namespace

// Replaces the stored function and leaves it in place afterwards. Minimize stores its own function
// and goes straight to the private overload.
double SimplexMinimizer::InitialStep(Function f, std::span<const double> start) {
  function_ = std::move(f);
  return InitialStep(start);
}

double SimplexMinimizer::InitialStep(std::span<const double> start) {
  const auto n = static_cast<int32_t>(start.size());
  std::vector<double> work(start.begin(), start.end());
  const double f0 = function_(work);
  // The sign of f(start) says nothing about the function's scale: a negative value would make
  // the ratio negative and grow the step without end.
  const double scale = std::max(std::fabs(f0), kScaleFloor);
  // For f = x * x from 3, f0 is 9. A step of 1 gives 7 / 9, below 1, so s becomes 10; that gives
  // 160 / 9, above 10, so s returns to 1. After 50 passes s is 1 and the result 0.01.
  double s = 1.0;
  for (int pass = 0; pass < 50; ++pass) {
    double sum = 0.0;
    for (int32_t j = 0; j < n; ++j) {
      work[j] = start[j] + s;
      sum += std::fabs(function_(work) - f0);
      work[j] = start[j] - s;
    }
    const double r = (sum / n) / scale;
    // A ratio from 1 to 10, or NaN, leaves s as it is.
    if (r < 1.0) {
      s = s * 10.0;
    } else if (r > 10.0) {
      s = s / 10.0;
    }
  }
  return s / 100.0;
}

// Vertex 0 is the start and vertex i is moved by step along coordinate i - 1, so the simplex spans
// all n directions. From (3, 5) with step 0.01: (3, 5), (3.01, 5), (3, 5.01).
void SimplexMinimizer::BuildSimplex(std::span<const double> start, double step) {
  const int32_t n = n_;
  p_.assign(static_cast<std::size_t>(n + 1) * n, 0.0);
  y_.assign(static_cast<std::size_t>(n + 1), 0.0);
  point_.assign(start.begin(), start.end());
  for (int32_t i = 0; i <= n; ++i) {
    for (int32_t j = 0; j < n; ++j) p_[i * n + j] = start[j];
    if (i > 0) p_[i * n + (i - 1)] = start[i - 1] + step;
    for (int32_t j = 0; j < n; ++j) point_[j] = p_[i * n + j];
    y_[i] = function_(point_);
  }
}

void SimplexMinimizer::ComputeColumnSums() {
  const int32_t n = n_;
  psum_.assign(static_cast<std::size_t>(n), 0.0);
  for (int32_t j = 0; j < n; ++j) {
    double sum = 0.0;
    for (int32_t i = 0; i <= n; ++i) sum += p_[i * n + j];
    psum_[j] = sum;
  }
}

// Tries the point centroid * (1 - factor) + worst * factor, the centroid being that of the other
// vertices. psum_ includes the worst vertex, which fac2 corrects for: with n = 2 and factor -1 the
// point is psum - 2 * worst, the mirror image.
double SimplexMinimizer::TryPoint(int32_t worst, double factor) {
  const int32_t n = n_;
  const double fac1 = (1.0 - factor) / n;
  const double fac2 = fac1 - factor;
  double* vertex = &p_[static_cast<std::size_t>(worst) * n];
  for (int32_t j = 0; j < n; ++j) point_[j] = psum_[j] * fac1 - vertex[j] * fac2;
  const double yt = function_(point_);
  if (yt < y_[worst]) {
    y_[worst] = yt;
    for (int32_t j = 0; j < n; ++j) {
      // The sum needs the old coordinate, so it is updated before the vertex is overwritten.
      psum_[j] = psum_[j] + (point_[j] - vertex[j]);
      vertex[j] = point_[j];
    }
  }
  return yt;
}

std::optional<std::vector<double>> SimplexMinimizer::Minimize(Function f, std::span<const double> start) {
  if (start.empty()) throw std::out_of_range("the simplex needs a start point of at least one coordinate");
  function_ = std::move(f);
  const std::vector<double> x0(start.begin(), start.end());
  n_ = static_cast<int32_t>(x0.size());
  const int32_t n = n_;
  const double step = InitialStep(x0);
  BuildSimplex(x0, step);
  ComputeColumnSums();
  counter_ = 0;
  for (;;) {
    int32_t ilo = 0;
    // Vertices 0 and 1 both exist because an empty start was refused.
    int32_t ihi = y_[0] > y_[1] ? 0 : 1;
    int32_t inhi = y_[0] > y_[1] ? 1 : 0;
    for (int32_t i = 0; i <= n; ++i) {
      if (y_[i] <= y_[ilo]) ilo = i;
      if (y_[i] > y_[ihi]) {
        inhi = ihi;
        ihi = i;
      } else if (y_[i] > y_[inhi] && i != ihi) {
        inhi = i;
      }
    }
    const double rtol = (y_[ihi] == 0.0 && y_[ilo] == 0.0)
                            ? 0.0
                            : 2.0 * std::fabs(y_[ihi] - y_[ilo]) / (std::fabs(y_[ihi]) + std::fabs(y_[ilo]));
    // Tested before convergence, so a simplex that converges just as the limit is reached still
    // yields nothing.
    if (counter_ >= maxEvaluations_) return std::nullopt;
    if (rtol < tolerance_) {
      const auto first = p_.begin() + static_cast<std::ptrdiff_t>(ilo) * n;
      return std::vector<double>(first, first + n);
    }
    // Charges two evaluations in advance; the last branch gives one back when the reflection
    // stands alone.
    counter_ += 2;
    double yt = TryPoint(ihi, reflection_);
    if (yt <= y_[ilo]) {
      // An accepted reflection has already replaced the worst vertex, so this stretches further
      // the same way.
      TryPoint(ihi, expansion_);
    } else if (yt >= y_[inhi]) {
      const double ysave = y_[ihi];
      yt = TryPoint(ihi, contraction_);
      if (yt >= ysave) {
        // Shrinks the simplex by halving each vertex's distance to the best one, which keeps its
        // place and value.
        for (int32_t i = 0; i <= n; ++i) {
          if (i == ilo) continue;
          for (int32_t j = 0; j < n; ++j) {
            p_[i * n + j] = 0.5 * (p_[i * n + j] + p_[ilo * n + j]);
            point_[j] = p_[i * n + j];
          }
          y_[i] = function_(point_);
        }
        counter_ += n;
        ComputeColumnSums();
      }
    } else {
      counter_ -= 1;
    }
  }
}

std::optional<double> SimplexMinimizer::MinimizeScalar(const std::function<double(double)>& g, double x0) {
  const double start[1] = {x0};
  // function_ still refers to g after the return; the public entry points store a new function
  // before calling it.
  auto result = Minimize([&g](std::span<const double> x) { return g(x[0]); }, start);
  if (!result) return std::nullopt;
  return result->front();
}

}  // namespace numeric
