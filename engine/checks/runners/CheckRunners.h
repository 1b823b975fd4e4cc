// The four check runs of a calculation (flexure, tension, compression, shear) and the limits laid
// along the member and across the section: available strengths per segment and per sample, the
// allowable deflection per sample, and the user's member stress limits.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/checks/runners/CheckStatus.h"
#include "engine/checks/strengths/FlexuralStrength.h"
#include "engine/records/CheckResults.h"
#include "engine/records/CheckSetup.h"
#include "engine/records/MemberSegments.h"
#include "numeric/BoundedDouble.h"
#include "numeric/BoundedVector.h"

namespace engine::records {
struct SectionProperties;
struct MemberModel;
struct DesignParameters;
}  // namespace engine::records

namespace engine::checks {

// The factor sets and set-ups the design checks of a member make once (also known as the
// design check set). Every entry but Section may be absent.
struct DesignCheckSet {
  std::shared_ptr<const records::SectionProperties> Section;
  std::optional<records::TensionFactorSet> Tension;
  std::optional<records::ResistanceFactorSet> Compression;
  std::optional<records::ShearFactorSet> Shear;
  std::optional<records::FlexureCheckSetup> Flexure;
};

struct SegmentLimits {
  std::vector<numeric::BoundedDouble> PerSegment;
  numeric::BoundedVector PerSample;
};

struct CheckRunResults {
  numeric::BoundedVector DeflectionLimits;  // null without a usable deflection divisor
  std::optional<SegmentLimits> FirstLimits;
  std::optional<SegmentLimits> SecondLimits;
  std::optional<SegmentLimits> ThirdLimits;
  numeric::BoundedVector SectionFirstLimits;  // null without a section vector or a first limit
  numeric::BoundedVector SectionSecondLimits;
  numeric::BoundedVector SectionThirdLimits;
  std::optional<records::FlexureOutcome> Flexure;
  std::optional<records::TensionOutcome> Tension;
  std::optional<records::CompressionOutcome> Compression;
  std::optional<records::ShearOutcome> Shear;
  // Why each absent run is absent (empty when the run is present).
  std::optional<CheckAbsence> FlexureAbsence;
  std::optional<CheckAbsence> TensionAbsence;
  std::optional<CheckAbsence> CompressionAbsence;
  std::optional<CheckAbsence> ShearAbsence;
};

struct CheckRunInputs {
  const DesignCheckSet* Checks = nullptr;
  std::span<const records::BoundedSegment> Segments;
  // (level − centroid) / I per point of the section diagram; null when there is none. Limits are
  // chosen by its sign, so that an outline whose origin is not its centroid is read right.
  numeric::BoundedVector SectionVector;
  const records::MemberModel* Model = nullptr;
  const records::DesignParameters* Parameters = nullptr;
  // The largest and the smallest moment per sample (the combination envelope's Maximum and
  // Minimum; the same series twice without combinations).
  numeric::BoundedVector LargestMoments;
  numeric::BoundedVector SmallestMoments;
  std::span<const std::int32_t> SampleSegments;
  std::string_view DesignCode;
  double Length = 0;
};

class CheckRunners {
 public:
  // The detail texts of the failure reports of the four runs.
  static constexpr std::string_view kFlexureDetail = "flexure check";
  static constexpr std::string_view kTensionDetail = "tension check";
  static constexpr std::string_view kCompressionDetail = "compression check";
  static constexpr std::string_view kShearDetail = "shear check";

  // The limits are not guarded (a sample index outside the segments fails the call,
  // std::out_of_range); each run is: a failure is reported through the application sink and
  // leaves the run absent with RunFailed. A run that reads a missing section value is absent with
  // MissingSectionData and reports nothing.
  [[nodiscard]] static CheckRunResults Run(const CheckRunInputs& inputs);

  [[nodiscard]] static std::optional<SegmentLimits> ApplyPerSegment(std::span<const records::BoundedSegment> segments,
                                                                    std::optional<numeric::BoundedDouble> value,
                                                                    std::span<const std::int32_t> sampleSegments);
  // l / divisor per segment, 2l / divisor for a segment with a free end; per sample the limit
  // of its segment. Absent for a divisor that is not finite or not above 0.
  [[nodiscard]] static numeric::BoundedVector DeflectionLimits(std::span<const records::BoundedSegment> segments,
                                                               std::span<const std::int32_t> sampleSegments,
                                                               double divisor);

  // The smallest present value of the entries (compression), of the first seven slots (flexure),
  // the Governing value (shear).
  [[nodiscard]] static std::optional<double> GoverningValue(const records::CompressionResult& result);
  [[nodiscard]] static std::optional<double> GoverningValue(const records::FlexureResult& result);
  [[nodiscard]] static std::optional<double> GoverningValue(const records::ShearResult& result);
};

}  // namespace engine::checks
