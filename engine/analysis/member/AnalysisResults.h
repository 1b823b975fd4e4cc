// The sampled results of an analysis: the sampling positions chosen interval by interval
// between the breakpoints, the values of one piece's six functions at given positions, and the
// member-long vectors joined from the samples of all pieces (the result envelope), with the
// axial force split into its compression and tension parts.
//
// SI values throughout: positions in metres from the member start, forces in newtons, moments
// in newton-metres, slopes in radians, deflections in metres.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "numeric/BoundedVector.h"

namespace engine::records {
class ResolvedPiece;
struct AnalysisSeries;
}  // namespace engine::records

namespace engine::analysis {

// The values of one piece's functions at its sample positions; all seven of one length.
struct PieceSamples {
  numeric::BoundedVector Positions;
  numeric::BoundedVector Shear;
  numeric::BoundedVector Axial;
  numeric::BoundedVector Moment;
  numeric::BoundedVector Slope;
  numeric::BoundedVector Deflection;
  numeric::BoundedVector Extra;
};

// The member-long vectors, piece after piece; all nine of the length of Positions. Compression
// and Tension are the positive and negative parts of Axial (compression positive). The order is
// that of the analysis series, Extra before Deflection.
struct ResultEnvelope {
  numeric::BoundedVector Positions;
  numeric::BoundedVector Shear;
  numeric::BoundedVector Axial;
  numeric::BoundedVector Compression;
  numeric::BoundedVector Tension;
  numeric::BoundedVector Moment;
  numeric::BoundedVector Slope;
  numeric::BoundedVector Extra;
  numeric::BoundedVector Deflection;
};

class AnalysisResults {
 public:
  // The points of each interval on the base count per interval (before the extra points).
  static constexpr std::int32_t kPointsPerInterval = 4;

  // The sampling positions, one array per distinct breakpoint in ascending order; joined, they
  // are the positions of the member. Each interval [v, w] gets 4 points plus its share of the
  // points beyond the minimum 4n - 3 by its length (floored, the remainder to the first): v, then
  // evenly from v + u to w - u with u a hundredth of the mean spacing, so that both sides of
  // every breakpoint are sampled. The last breakpoint gets one point, or every point when it is
  // the only one (all copies of it). An empty or non-finite breakpoint is std::invalid_argument.
  [[nodiscard]] static std::vector<std::vector<double>> EnvelopePoints(std::span<const double> breakpoints,
                                                                       std::int32_t requested);

  // The piece's six functions at the positions (an absent function gives exact zeros; the
  // functions that are the exact zero at every position share one vector of zeros, as vectors
  // are not changed once made);
  // Positions is the given vector itself, not a copy. An absent piece or positions vector is a
  // services::NullReferenceError.
  [[nodiscard]] static PieceSamples EvaluatePiece(const numeric::BoundedVector& positions,
                                                  const std::shared_ptr<const records::ResolvedPiece>& piece);

  // The samples of the pieces joined in order; no samples give nine empty vectors. When no axial
  // force lies beyond its bound, Compression and Tension are one vector of zeros. An absent
  // vector among the samples is a services::NullReferenceError.
  [[nodiscard]] static ResultEnvelope ComputeEnvelopes(std::span<const PieceSamples> samples);

  // Per element: the element when it lies above zero beyond its bound (PositivePart) or below
  // it (NegativePart, staying negative), otherwise an exact 0. An absent v is a
  // services::NullReferenceError.
  [[nodiscard]] static numeric::BoundedVector PositivePart(const numeric::BoundedVector& v);
  [[nodiscard]] static numeric::BoundedVector NegativePart(const numeric::BoundedVector& v);

  // The envelope as the first nine series of an analysis series; the three scaled series stay
  // absent.
  [[nodiscard]] static records::AnalysisSeries ToSeries(const ResultEnvelope& envelope);
};

}  // namespace engine::analysis
