// The sampled results of an analysis: sampling positions, piece samples and the result envelope.
#include "engine/analysis/member/AnalysisResults.h"

#include "engine/analysis/member/detail/Rejection.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <limits>
#include <optional>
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

// The most samples a vector holds inside its body (BoundedVector::FromBlock).
constexpr std::int32_t kSamplesInBody = 6;

// One block for several vectors, handed out part after part (a block too long for one array
// becomes one array per part).
class Block {
 public:
  // A block of `parts` parts of `count` elements each.
  Block(std::int64_t parts, std::int32_t count) : Block(parts * count) { count_ = count; }
  // A block of `total` elements, to be taken in parts of any length.
  explicit Block(std::int64_t total) {
    if (total <= std::numeric_limits<std::int32_t>::max()) {
      items_ = numeric::ItemArray<BoundedDouble>::CreateForOverwrite(static_cast<std::int32_t>(total));
    }
  }
  // Part k of equal parts.
  [[nodiscard]] numeric::ItemArray<BoundedDouble> Part(std::int32_t k) const {
    if (items_.IsAbsent()) return numeric::ItemArray<BoundedDouble>::CreateForOverwrite(count_);
    return items_.Part(k * count_, count_);
  }
  // The next `length` elements.
  [[nodiscard]] numeric::ItemArray<BoundedDouble> Take(std::int32_t length) {
    if (items_.IsAbsent()) return numeric::ItemArray<BoundedDouble>::CreateForOverwrite(length);
    auto part = items_.Part(taken_, length);
    taken_ += length;
    return part;
  }

 private:
  numeric::ItemArray<BoundedDouble> items_;
  std::int32_t count_ = 0;
  std::int32_t taken_ = 0;
};

// The summed length of one component of every sample set; an absent vector among them is a
// services::NullReferenceError, a length beyond one vector's std::length_error.
std::int32_t TotalLength(std::span<const PieceSamples> samples, BoundedVector PieceSamples::*component) {
  std::int64_t total = 0;
  for (const PieceSamples& s : samples) {
    const BoundedVector& v = s.*component;
    if (v.IsAbsent()) throw services::NullReferenceError("the samples of a piece hold an absent vector");
    total += v.Count();
  }
  if (total > std::numeric_limits<std::int32_t>::max()) throw std::length_error("concatenation too long");
  return static_cast<std::int32_t>(total);
}

// The one component of every sample set, joined in order into the given array.
BoundedVector JoinInto(std::span<const PieceSamples> samples, BoundedVector PieceSamples::*component,
                       numeric::ItemArray<BoundedDouble> into) {
  BoundedDouble* out = into.Data();
  for (const PieceSamples& s : samples) {
    const BoundedVector& v = s.*component;
    out = std::copy_n(v.Data(), v.Count(), out);
  }
  return BoundedVector(std::move(into));
}

// Per element of v: the element when it lies beyond its bound on the kept side, else an exact 0.
template <class Keep>
void KeepInto(const BoundedVector& v, Keep keep, BoundedDouble* out) {
  const auto in = v.View();
  for (std::int32_t i = 0; i < in.Count(); ++i) {
    const BoundedDouble x = in[i];
    out[i] = x.IsNonZero() && keep(x.Value()) ? x : BoundedDouble();
  }
}

template <class Keep>
BoundedVector KeepWhere(const BoundedVector& v, Keep keep, const char* what) {
  if (v.IsAbsent()) throw services::NullReferenceError(std::string("the ") + what + " of an absent vector was asked for");
  BoundedVector result = BoundedVector::ForOverwrite(v.Count());
  KeepInto(v, keep, result.Data());
  return result;
}

// KeepInto as a vector over the given array (of v's length).
template <class Keep>
BoundedVector KeptPart(const BoundedVector& v, Keep keep, numeric::ItemArray<BoundedDouble> into) {
  KeepInto(v, keep, into.Data());
  return BoundedVector(std::move(into));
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
      throw std::invalid_argument("a breakpoint of the sampling positions is " + detail::NumberText(b) + "; it must be finite");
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
  const records::PieceValues& values = piece->Values();
  const BoundedVector* functions[] = {&values.Polynomial0, &values.Polynomial1, &values.Polynomial2,
                                      &values.Polynomial3, &values.Polynomial4, &values.Polynomial5};
  // The functions that are zero at every position share one vector of zeros; the others and the
  // zeros are parts of one block.
  bool isZero[std::size(functions)];
  std::int64_t parts = 0;
  bool anyZero = false;
  for (std::size_t f = 0; f < std::size(functions); ++f) {
    isZero[f] = BoundedPolynomial::IsZeroAt(*functions[f], positions);
    anyZero = anyZero || isZero[f];
    if (!isZero[f]) ++parts;
  }
  if (anyZero) ++parts;
  const std::int32_t n = positions.Count();
  // A few samples (a piece among many, or one position) live inside their vectors' bodies, made in
  // one block of bodies; more share one array.
  const bool inBodies = n <= kSamplesInBody;
  BoundedVector::BodyBlock bodies(inBodies ? static_cast<std::int32_t>(parts) : 0);
  std::optional<Block> block;
  if (!inBodies) block.emplace(parts, n);
  std::int32_t next = 0;
  const auto evaluate = [&](const BoundedVector& p) {
    return inBodies ? BoundedPolynomial::EvaluateAt(p, positions, bodies)
                    : BoundedPolynomial::EvaluateAt(p, positions, block->Part(next++));
  };
  BoundedVector zeros;
  BoundedVector sampled[std::size(functions)];
  for (std::size_t f = 0; f < std::size(functions); ++f) {
    if (isZero[f]) {
      if (zeros.IsAbsent()) zeros = evaluate(*functions[f]);
      sampled[f] = zeros;
    } else {
      sampled[f] = evaluate(*functions[f]);
    }
  }
  PieceSamples out;
  out.Positions = positions;
  out.Shear = std::move(sampled[0]);
  out.Axial = std::move(sampled[1]);
  out.Moment = std::move(sampled[2]);
  out.Slope = std::move(sampled[3]);
  out.Deflection = std::move(sampled[4]);
  out.Extra = std::move(sampled[5]);
  return out;
}

ResultEnvelope AnalysisResults::ComputeEnvelopes(std::span<const PieceSamples> samples) {
  // The joined vectors are parts of one block, each as long as its pieces' vectors together.
  BoundedVector PieceSamples::*const joined[] = {&PieceSamples::Axial,  &PieceSamples::Positions,
                                                  &PieceSamples::Shear,  &PieceSamples::Moment,
                                                  &PieceSamples::Slope,  &PieceSamples::Deflection,
                                                  &PieceSamples::Extra};
  std::int32_t lengths[std::size(joined)] = {};
  for (std::size_t j = 0; j < std::size(joined); ++j) lengths[j] = TotalLength(samples, joined[j]);
  // Compression and Tension take the axial force's length each, or once when both are zeros.
  bool axialBeyondBound = false;
  for (const PieceSamples& s : samples) {
    const auto axial = s.Axial.View();
    axialBeyondBound = axialBeyondBound ||
                       std::any_of(axial.begin(), axial.end(), [](BoundedDouble x) { return x.IsNonZero(); });
  }
  std::int64_t total = 0;
  for (std::int32_t length : lengths) total += length;
  total += (axialBeyondBound ? 2 : 1) * lengths[0];
  Block block(total);
  BoundedVector out[std::size(joined)];
  for (std::size_t j = 0; j < std::size(joined); ++j) out[j] = JoinInto(samples, joined[j], block.Take(lengths[j]));
  ResultEnvelope envelope;
  envelope.Axial = out[0];
  envelope.Positions = out[1];
  envelope.Shear = out[2];
  if (!axialBeyondBound) {
    // Neither part keeps an element: both are the same zeros.
    auto zeros = block.Take(lengths[0]);
    std::fill(zeros.begin(), zeros.end(), BoundedDouble());
    envelope.Tension = BoundedVector(std::move(zeros));
    envelope.Compression = envelope.Tension;
  } else {
    envelope.Tension = KeptPart(envelope.Axial, [](double x) { return x < 0; }, block.Take(lengths[0]));
    envelope.Compression = KeptPart(envelope.Axial, [](double x) { return x > 0; }, block.Take(lengths[0]));
  }
  envelope.Moment = out[3];
  envelope.Slope = out[4];
  envelope.Deflection = out[5];
  envelope.Extra = out[6];
  return envelope;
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
