// The sampled results of an analysis: sampling positions, piece samples and the result envelope.
#include "engine/analysis/member/AnalysisResults.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <stdexcept>
#include <string>

#include "engine/analysis/core/BoundedPolynomial.h"
#include "engine/records/AnalysisPieces.h"
#include "engine/records/AnalysisSetup.h"
#include "numeric/Culture.h"
#include "services/guard/Exceptions.h"

namespace engine::analysis {
namespace {

using numeric::BoundedDouble;
using numeric::BoundedVector;

std::string Number(double value) { return numeric::Culture::Invariant().FormatDouble(value); }

// The one component of every sample set, joined in order.
BoundedVector Join(std::span<const PieceSamples> samples, BoundedVector PieceSamples::*component,
                   std::vector<BoundedVector>& scratch) {
  scratch.clear();
  for (const PieceSamples& s : samples) {
    const BoundedVector& v = s.*component;
    if (v.IsAbsent()) throw services::NullReferenceError("the samples of a piece hold an absent vector");
    scratch.push_back(v);
  }
  return BoundedVector::Concat(scratch);
}

template <class Keep>
BoundedVector KeepWhere(const BoundedVector& v, Keep keep, const char* what) {
  if (v.IsAbsent()) throw services::NullReferenceError(std::string("the ") + what + " of an absent vector was asked for");
  const auto in = v.View();
  BoundedVector result(in.Count());
  BoundedDouble* out = result.Data();
  for (std::int32_t i = 0; i < in.Count(); ++i) {
    const BoundedDouble x = in[i];
    if (x.IsNonZero() && keep(x.Value())) out[i] = x;
  }
  return result;
}

}  // namespace

std::vector<std::vector<double>> AnalysisResults::EnvelopePoints(std::span<const double> breakpoints,
                                                                 std::int32_t requested) {
  if (breakpoints.empty()) {
    throw std::invalid_argument("the sampling positions need at least one breakpoint; none was given");
  }
  std::vector<double> x(breakpoints.begin(), breakpoints.end());
  for (double b : x) {
    if (!std::isfinite(b)) {
      throw std::invalid_argument("a breakpoint of the sampling positions is " + Number(b) + "; it must be finite");
    }
  }
  std::sort(x.begin(), x.end());
  x.erase(std::unique(x.begin(), x.end()), x.end());
  const std::size_t n = x.size();
  const double range = x.back() - x.front();

  const std::int64_t minimum = kPointsPerInterval * static_cast<std::int64_t>(n) - 3;
  const std::int64_t extra = requested - minimum;
  std::vector<std::int64_t> counts(n, 1);
  std::int64_t total = 0;
  for (std::size_t j = 0; j < n; ++j) {
    if (j + 1 < n) {
      const double share = std::floor((x[j + 1] - x[j]) / range * static_cast<double>(extra));
      counts[j] = kPointsPerInterval + std::max<std::int64_t>(0, static_cast<std::int64_t>(share));
    }
    total += counts[j];
  }
  counts[0] += std::max<std::int64_t>(requested, minimum) - total;

  std::vector<std::vector<double>> points(n);
  for (std::size_t j = 0; j < n; ++j) {
    const auto c = static_cast<std::size_t>(counts[j]);
    std::vector<double>& out = points[j];
    if (j + 1 == n) {
      // Every point of the last breakpoint is the breakpoint: padding with zeros would put
      // samples at the member start.
      out.assign(c, x[j]);
      continue;
    }
    out.assign(c, 0.0);
    const double v = x[j];
    const double w = x[j + 1];
    const double u = (w - v) * (1.0 / static_cast<double>(c)) * 0.01;
    if (c > 2) {
      out[0] = v;
      const double s = (1.0 / static_cast<double>(c - 2)) * (w - v - 2 * u);
      for (std::size_t k = 1; k < c; ++k) out[k] = v + u + s * static_cast<double>(k - 1);
    } else if (c == 2) {
      out[0] = v;
      out[1] = w - u;
    } else if (c == 1) {
      out[0] = v;
    }
  }
  return points;
}

PieceSamples AnalysisResults::EvaluatePiece(const BoundedVector& positions,
                                            const std::shared_ptr<const records::ResolvedPiece>& piece) {
  if (piece == nullptr) throw services::NullReferenceError("the samples of an absent analysis piece were asked for");
  if (positions.IsAbsent()) {
    throw services::NullReferenceError("the samples of an analysis piece were asked for at absent positions");
  }
  const records::PieceValues values = piece->Values();
  // The functions that are zero at every position share one vector of zeros.
  BoundedVector zeros;
  const auto sample = [&positions, &zeros](const BoundedVector& p) {
    if (!BoundedPolynomial::IsZeroAt(p, positions)) return BoundedPolynomial::EvaluateAt(p, positions);
    if (zeros.IsAbsent()) zeros = BoundedPolynomial::EvaluateAt(p, positions);
    return zeros;
  };
  PieceSamples out;
  out.Positions = positions;
  out.Shear = sample(values.Polynomial0);
  out.Axial = sample(values.Polynomial1);
  out.Moment = sample(values.Polynomial2);
  out.Slope = sample(values.Polynomial3);
  out.Deflection = sample(values.Polynomial4);
  out.Extra = sample(values.Polynomial5);
  return out;
}

ResultEnvelope AnalysisResults::ComputeEnvelopes(std::span<const PieceSamples> samples) {
  std::vector<BoundedVector> scratch;
  scratch.reserve(samples.size());
  ResultEnvelope out;
  out.Axial = Join(samples, &PieceSamples::Axial, scratch);
  out.Positions = Join(samples, &PieceSamples::Positions, scratch);
  out.Shear = Join(samples, &PieceSamples::Shear, scratch);
  const auto axial = out.Axial.View();
  if (std::none_of(axial.begin(), axial.end(), [](BoundedDouble x) { return x.IsNonZero(); })) {
    // Neither part keeps an element: both are the same zeros.
    out.Tension = BoundedVector(axial.Count());
    out.Compression = out.Tension;
  } else {
    out.Tension = NegativePart(out.Axial);
    out.Compression = PositivePart(out.Axial);
  }
  out.Moment = Join(samples, &PieceSamples::Moment, scratch);
  out.Slope = Join(samples, &PieceSamples::Slope, scratch);
  out.Deflection = Join(samples, &PieceSamples::Deflection, scratch);
  out.Extra = Join(samples, &PieceSamples::Extra, scratch);
  return out;
}

BoundedVector AnalysisResults::PositivePart(const BoundedVector& v) {
  return KeepWhere(v, [](double x) { return x > 0; }, "positive part");
}

BoundedVector AnalysisResults::NegativePart(const BoundedVector& v) {
  return KeepWhere(v, [](double x) { return x < 0; }, "negative part");
}

records::AnalysisSeries AnalysisResults::ToSeries(const ResultEnvelope& envelope) {
  records::AnalysisSeries series;
  series.Positions = envelope.Positions;
  series.Polynomial0 = envelope.Shear;
  series.Polynomial1 = envelope.Axial;
  series.Polynomial1Positive = envelope.Compression;
  series.Polynomial1Negative = envelope.Tension;
  series.Polynomial2 = envelope.Moment;
  series.Polynomial3 = envelope.Slope;
  series.Polynomial5 = envelope.Extra;
  series.Polynomial4 = envelope.Deflection;
  return series;
}

}  // namespace engine::analysis
