// The results of the member checks: one CheckResult per limit state, grouped per check kind
// (compression, flexure, shear, tension), and the outcome of each check with its governing
// design strength and its distribution along the member.
//
// Strengths are SI doubles: newtons for axial and shear strengths, newton metres for flexural
// ones. The strength computations fill the result records with nominal strengths; the check
// runners make copies scaled by the code's resistance multiplier (φ, or 1/Ω) with
// CheckResult::WithFactor and wrap them in the outcomes. An absent limit state and a present one
// with an empty Value both mean "no value" to every reader.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <tuple>

#include "engine/records/Record.h"
#include "engine/records/SharedArrays.h"
#include "numeric/BoundedDouble.h"
#include "numeric/BoundedVector.h"

namespace engine::records {

// One limit state (also known as the limit-state result). Three states: a Value (it governs with
// that strength); no Value with NotApplicable (evaluated, does not apply to the member); no Value
// without it (could not be evaluated: an input is missing, or a placeholder of a form that is not
// computed).
struct CheckResult : Record<CheckResult> {
  static constexpr std::string_view kRecordName = "CheckResult";

  std::optional<double> Value;
  bool NotApplicable = false;

  // A copy whose present Value is multiplied by the factor (also known as ScaledBy); an empty
  // Value stays empty and NotApplicable is kept. The record itself is unchanged.
  [[nodiscard]] CheckResult WithFactor(double factor) const;

  static constexpr auto Fields() {
    return std::tuple{Field("Value", &CheckResult::Value), Field("NotApplicable", &CheckResult::NotApplicable)};
  }
};

using SharedCheckResult = std::shared_ptr<const CheckResult>;

// Axial compression; made only when the compression classification gives a class.
struct CompressionResult : Record<CompressionResult> {
  static constexpr std::string_view kRecordName = "CompressionResult";

  SharedCheckResult FlexuralBucklingX;  // first effective length, first radius of gyration
  SharedCheckResult FlexuralBucklingY;
  SharedCheckResult TorsionalBuckling;  // torsional or flexural-torsional, third effective length

  static constexpr auto Fields() {
    using C = CompressionResult;
    return std::tuple{Field("FlexuralBucklingX", &C::FlexuralBucklingX),
                      Field("FlexuralBucklingY", &C::FlexuralBucklingY),
                      Field("TorsionalBuckling", &C::TorsionalBuckling)};
  }
};

// The ten limit states of bending; each flexure form sets its own and leaves the others absent.
struct FlexureResult : Record<FlexureResult> {
  static constexpr std::string_view kRecordName = "FlexureResult";

  SharedCheckResult Yielding;
  SharedCheckResult LateralTorsionalBuckling;
  SharedCheckResult LocalBuckling;                   // round hollow sections, unsymmetrical shapes
  SharedCheckResult FlangeLocalBuckling;             // minor axis; rectangular hollow sections
  SharedCheckResult CompressionFlangeLocalBuckling;  // I-shapes; tees and double angles
  SharedCheckResult WebLocalBuckling;                // rectangular hollow sections
  SharedCheckResult StemLocalBuckling;               // tee stems, double-angle web legs
  SharedCheckResult CompressionFlangeYielding;
  SharedCheckResult TensionFlangeYielding;
  SharedCheckResult LegLocalBuckling;  // single angles

  static constexpr auto Fields() {
    using F = FlexureResult;
    return std::tuple{Field("Yielding", &F::Yielding),
                      Field("LateralTorsionalBuckling", &F::LateralTorsionalBuckling),
                      Field("LocalBuckling", &F::LocalBuckling),
                      Field("FlangeLocalBuckling", &F::FlangeLocalBuckling),
                      Field("CompressionFlangeLocalBuckling", &F::CompressionFlangeLocalBuckling),
                      Field("WebLocalBuckling", &F::WebLocalBuckling),
                      Field("StemLocalBuckling", &F::StemLocalBuckling),
                      Field("CompressionFlangeYielding", &F::CompressionFlangeYielding),
                      Field("TensionFlangeYielding", &F::TensionFlangeYielding),
                      Field("LegLocalBuckling", &F::LegLocalBuckling)};
  }
};

struct ShearResult : Record<ShearResult> {
  static constexpr std::string_view kRecordName = "ShearResult";

  SharedCheckResult Governing;
  // Set only by the web computation that may develop tension field action, which derives
  // Governing from them (also known as WebShear and TensionField).
  SharedCheckResult WithoutTensionFieldAction;
  SharedCheckResult WithTensionFieldAction;

  static constexpr auto Fields() {
    using S = ShearResult;
    return std::tuple{Field("Governing", &S::Governing),
                      Field("WithoutTensionFieldAction", &S::WithoutTensionFieldAction),
                      Field("WithTensionFieldAction", &S::WithTensionFieldAction)};
  }
};

struct TensionResult : Record<TensionResult> {
  static constexpr std::string_view kRecordName = "TensionResult";

  SharedCheckResult Yielding;  // Fy Ag
  SharedCheckResult Rupture;   // Fu (Ae/Ag) Ag

  static constexpr auto Fields() {
    return std::tuple{Field("Yielding", &TensionResult::Yielding), Field("Rupture", &TensionResult::Rupture)};
  }
};

// The outcomes. Invariants the check runners keep: an outcome is made only when its governing
// design strength has a value (so DesignStrength is present in every compression, shear and
// tension outcome); SegmentStrengths has one entry per member segment and PositionStrengths one
// per sample position; Limits and SegmentResults hold design values, never nominal ones.
// SegmentStrengths and the other arrays compare by identity. The check runners' names for the
// fields: PerSegment = SegmentStrengths, PerSample = PositionStrengths, LimitStates = Limits,
// Capacity = DesignStrength, SampleSegments = PositionSegments, Yielding = YieldingStrength,
// Rupture = RuptureStrength.

struct CompressionOutcome : Record<CompressionOutcome> {
  static constexpr std::string_view kRecordName = "CompressionOutcome";

  // The smallest design value of the three limit states.
  std::optional<numeric::BoundedDouble> DesignStrength;
  SharedArray<numeric::BoundedDouble> SegmentStrengths;  // per segment, each DesignStrength
  numeric::BoundedVector PositionStrengths;              // per sample position, each DesignStrength
  std::shared_ptr<const CompressionResult> Limits;

  static constexpr auto Fields() {
    using C = CompressionOutcome;
    return std::tuple{Field("DesignStrength", &C::DesignStrength), Field("SegmentStrengths", &C::SegmentStrengths),
                      Field("PositionStrengths", &C::PositionStrengths), Field("Limits", &C::Limits)};
  }
};

// Flexure is evaluated segment by segment.
struct FlexureOutcome : Record<FlexureOutcome> {
  static constexpr std::string_view kRecordName = "FlexureOutcome";

  // Per segment, the governing design flexural strength: the smallest value among the first
  // seven limit states of that segment's result. Never 0 for "no value": an outcome is made only
  // when every segment has a governing strength; otherwise flexure is "not checked", a status
  // the runner's result and the run summary carry (so are the forms whose limit states are
  // placeholders).
  SharedArray<numeric::BoundedDouble> SegmentStrengths;
  // Per sample position, the entry of SegmentStrengths of the segment PositionSegments names.
  numeric::BoundedVector PositionStrengths;
  // One result per segment, in segment order, with design values.
  SharedArray<std::shared_ptr<const FlexureResult>> SegmentResults;
  // Per sample position, the index of the segment that holds it.
  SharedArray<std::int32_t> PositionSegments;

  static constexpr auto Fields() {
    using F = FlexureOutcome;
    return std::tuple{Field("SegmentStrengths", &F::SegmentStrengths),
                      Field("PositionStrengths", &F::PositionStrengths),
                      Field("SegmentResults", &F::SegmentResults),
                      Field("PositionSegments", &F::PositionSegments)};
  }
};

struct ShearOutcome : Record<ShearOutcome> {
  static constexpr std::string_view kRecordName = "ShearOutcome";

  // The design value of the Governing limit state.
  std::optional<numeric::BoundedDouble> DesignStrength;
  SharedArray<numeric::BoundedDouble> SegmentStrengths;
  numeric::BoundedVector PositionStrengths;
  std::shared_ptr<const ShearResult> Limits;

  static constexpr auto Fields() {
    using S = ShearOutcome;
    return std::tuple{Field("DesignStrength", &S::DesignStrength), Field("SegmentStrengths", &S::SegmentStrengths),
                      Field("PositionStrengths", &S::PositionStrengths), Field("Limits", &S::Limits)};
  }
};

struct TensionOutcome : Record<TensionOutcome> {
  static constexpr std::string_view kRecordName = "TensionOutcome";

  std::optional<double> YieldingStrength;  // design value of Limits.Yielding
  std::optional<double> RuptureStrength;   // design value of Limits.Rupture
  std::optional<double> DesignStrength;    // the smaller of the two present values
  SharedArray<numeric::BoundedDouble> SegmentStrengths;
  numeric::BoundedVector PositionStrengths;
  std::shared_ptr<const TensionResult> Limits;

  static constexpr auto Fields() {
    using T = TensionOutcome;
    return std::tuple{Field("YieldingStrength", &T::YieldingStrength),
                      Field("RuptureStrength", &T::RuptureStrength),
                      Field("DesignStrength", &T::DesignStrength),
                      Field("SegmentStrengths", &T::SegmentStrengths),
                      Field("PositionStrengths", &T::PositionStrengths),
                      Field("Limits", &T::Limits)};
  }
};

}  // namespace engine::records
