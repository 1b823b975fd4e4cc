// The envelope of a load case's combinations: per series and sample the signed value farthest
// from zero (drawn on the result screens), the largest and the smallest value (used by the checks,
// so that a moment of +10 in one combination and -9 in another are both checked), and for each
// of the three the combination that supplied every sample.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/records/AnalysisSetup.h"

namespace numeric {
class BoundedVector;
class DoubleVector;
}  // namespace numeric

namespace engine::checks {

// The eleven value series of an analysis series record, in its field order after Positions:
// shear, axial, compression, tension, moment, slope, extra, deflection and the three derived.
inline constexpr std::size_t kEnvelopeSeriesCount = 11;
using EnvelopeSeriesMember = numeric::BoundedVector records::AnalysisSeries::*;
inline constexpr std::array<EnvelopeSeriesMember, kEnvelopeSeriesCount> kEnvelopeSeries{
    &records::AnalysisSeries::Polynomial0,         &records::AnalysisSeries::Polynomial1,
    &records::AnalysisSeries::Polynomial1Positive, &records::AnalysisSeries::Polynomial1Negative,
    &records::AnalysisSeries::Polynomial2,         &records::AnalysisSeries::Polynomial3,
    &records::AnalysisSeries::Polynomial5,         &records::AnalysisSeries::Polynomial4,
    &records::AnalysisSeries::ScaledPolynomial0,   &records::AnalysisSeries::ScaledPolynomial2B,
    &records::AnalysisSeries::ScaledPolynomial2C};

// The index of the combination that supplied each sample of one envelope series, read-only.
// Copies share the indices; an envelope keeps all its series' indices in one block, which lives
// while any copy does.
class SampleSources {
 public:
  // None: a series no combination has.
  SampleSources() = default;
  // The count indices from first on, kept alive by first.
  SampleSources(std::shared_ptr<const int[]> first, std::size_t count) : first_(std::move(first)), count_(count) {}

  [[nodiscard]] std::size_t size() const { return count_; }
  [[nodiscard]] bool empty() const { return count_ == 0; }
  [[nodiscard]] const int* data() const { return first_.get(); }
  // Unchecked, as a vector's.
  const int& operator[](std::size_t i) const { return first_[i]; }
  [[nodiscard]] const int* begin() const { return first_.get(); }
  [[nodiscard]] const int* end() const { return first_.get() + count_; }
  [[nodiscard]] std::span<const int> Span() const { return {first_.get(), count_}; }

 private:
  std::shared_ptr<const int[]> first_;
  std::size_t count_ = 0;
};

// Per series (kEnvelopeSeries order) the sources of its samples; empty for a series no
// combination has.
using EnvelopeSources = std::array<SampleSources, kEnvelopeSeriesCount>;

struct CombinationEnvelopeSets {
  records::AnalysisSeries Extremes;
  records::AnalysisSeries Maximum;
  records::AnalysisSeries Minimum;
  EnvelopeSources ExtremeSources;
  EnvelopeSources MaximumSources;
  EnvelopeSources MinimumSources;
};

class CombinationEnvelope {
 public:
  // Absent for no sets. Positions are those of the first set; each series is merged over the
  // sets that have it (a series no set has stays absent). One set gives three copies of it.
  // The sources name each set by its place in `sets`, or by names[place] when names are given
  // (a subset of a longer list named by its places there); names shorter than sets fail
  // (std::invalid_argument).
  [[nodiscard]] static std::optional<CombinationEnvelopeSets> Build(std::span<const records::AnalysisSeries> sets,
                                                                    std::span<const int> names = {});

  // The signed value farthest from zero per sample, starting from exact zeros: of two values of
  // one sign the later wins a tie, of opposite signs the earlier. Absent for no vectors; a
  // vector shorter than the first fails (std::invalid_argument). When sources is given it
  // receives the index of the vector that supplied each sample.
  [[nodiscard]] static numeric::BoundedVector Merge(std::span<const numeric::BoundedVector> vectors,
                                                    std::vector<int>* sources = nullptr);
  // The largest (smallest) value per sample over the vectors, no zero start; ties keep the
  // earlier vector. Values are compared snapped to zero within their bounds.
  [[nodiscard]] static numeric::BoundedVector Maximum(std::span<const numeric::BoundedVector> vectors,
                                                      std::vector<int>* sources = nullptr);
  [[nodiscard]] static numeric::BoundedVector Minimum(std::span<const numeric::BoundedVector> vectors,
                                                      std::vector<int>* sources = nullptr);
};

// The deflected shape scaled to the drawing height: the element of largest magnitude becomes
// 22 drawing units with its sign reversed; a zero series is multiplied by -1.
class DiagramScale {
 public:
  static constexpr double kDrawingHeight = 22;
  [[nodiscard]] static numeric::DoubleVector Apply(const numeric::DoubleVector& v);
};

}  // namespace engine::checks
