// The factors and limits the member checks prepare once per calculation and use for every
// segment: the compression factor set, the lateral-torsional buckling limits, the flexure set-up
// and the shear and tension factor sets.
//
// Lengths in metres, moments in newton metres; factors are plain numbers. Every factor below
// that comes from DesignParameters is the user's override converted to a double when present and
// accepted by DesignParameterCheck::Validate, else the code value (a rejected override is
// reported and treated as absent).
#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <tuple>

#include "engine/records/Record.h"

namespace engine::records {

// The compression factors (also known as CompressionFactors and the compression factor set).
// Each K multiplies the one length the compression check uses for it.
struct ResistanceFactorSet : Record<ResistanceFactorSet> {
  static constexpr std::string_view kRecordName = "ResistanceFactorSet";

  double Omega = 0;  // Ωc; the code value 1.67
  double Phi = 0;    // φc; the code value 0.90
  // Kx and Ky: 1.0 for a single member; for a member of a frame the frame's factor. Absent only
  // when the frame gives none, and then compression is not checked. A default K is shown in the
  // results as an assumption.
  std::optional<double> EffectiveLengthFactorX;
  std::optional<double> EffectiveLengthFactorY;
  double EffectiveLengthFactorZ = 0;  // Kz; default 1.0

  static constexpr auto Fields() {
    using R = ResistanceFactorSet;
    return std::tuple{Field("Omega", &R::Omega), Field("Phi", &R::Phi),
                      Field("EffectiveLengthFactorX", &R::EffectiveLengthFactorX),
                      Field("EffectiveLengthFactorY", &R::EffectiveLengthFactorY),
                      Field("EffectiveLengthFactorZ", &R::EffectiveLengthFactorZ)};
  }
};

// The limits of lateral-torsional buckling of one section (also known as the flexure limits).
// Made only for the flexure forms that have them and only when Fy and the section values they
// need are known; otherwise there are none.
struct LateralBucklingLimits : Record<LateralBucklingLimits> {
  static constexpr std::string_view kRecordName = "LateralBucklingLimits";

  double Mp = 0;  // plastic moment Fy Zx
  double Mr = 0;  // 0.7 Fy Sx (0 for the forms that do not use it)
  double Lp = 0;  // limiting unbraced length for yielding
  double Lr = 0;  // limiting unbraced length for inelastic lateral-torsional buckling

  static constexpr auto Fields() {
    using L = LateralBucklingLimits;
    return std::tuple{Field("Mp", &L::Mp), Field("Mr", &L::Mr), Field("Lp", &L::Lp), Field("Lr", &L::Lr)};
  }
};

// What the flexure check needs for every segment (also known as the flexure set-up).
struct FlexureCheckSetup : Record<FlexureCheckSetup> {
  static constexpr std::string_view kRecordName = "FlexureCheckSetup";

  double Omega = 0;  // Ωb; the code value 1.67
  double Phi = 0;    // φb; the code value 0.90
  // Absent when there is no section or the section's form has no limits.
  std::shared_ptr<const records::LateralBucklingLimits> LateralBucklingLimits;
  // Lb: present only when the user gave an unbraced length, as its SI value; never Lp by
  // default, which would check an unbraced beam as fully braced. A user value of 0 states that
  // the compression flange is braced continuously (Lb = 0 <= Lp: no lateral-torsional
  // buckling). Absent: every segment takes its own length as Lb.
  std::optional<double> UnbracedLength;
  // Cb; absent (the evaluation then takes 1.0).
  std::optional<double> MomentGradientFactor;
  // The section's flexure form has a length effect; false without a section.
  bool LateralBucklingApplies = false;
  bool HasLateralBucklingLimits = false;
  // Mp and Mr times the code's resistance multiplier (φb, or 1/Ωb); absent without limits.
  std::optional<double> DesignPlasticMoment;
  std::optional<double> DesignLimitingMoment;
  // The longest check segment, each length snapped to 0 within its bound; absent without
  // segments.
  std::optional<double> MaxSegmentLength;

  static constexpr auto Fields() {
    using F = FlexureCheckSetup;
    return std::tuple{Field("Omega", &F::Omega),
                      Field("Phi", &F::Phi),
                      Field("LateralBucklingLimits", &F::LateralBucklingLimits),
                      Field("UnbracedLength", &F::UnbracedLength),
                      Field("MomentGradientFactor", &F::MomentGradientFactor),
                      Field("LateralBucklingApplies", &F::LateralBucklingApplies),
                      Field("HasLateralBucklingLimits", &F::HasLateralBucklingLimits),
                      Field("DesignPlasticMoment", &F::DesignPlasticMoment),
                      Field("DesignLimitingMoment", &F::DesignLimitingMoment),
                      Field("MaxSegmentLength", &F::MaxSegmentLength)};
  }
};

// The factors of web shear (also known as the shear set-up).
struct ShearFactorSet : Record<ShearFactorSet> {
  static constexpr std::string_view kRecordName = "ShearFactorSet";

  double Omega = 0;  // Ωv: the user's, else the shear strength's code pair
  double Phi = 0;    // φv
  // a: the user's stiffener spacing in SI, present only when the user gave one and
  // StiffenersApply holds. With no user spacing there are no stiffeners (kv = 5.34); the
  // limiting spacing is advisory only and never stands in for a spacing.
  std::optional<double> StiffenerSpacing;
  // Holds only when a limiting spacing exists with √x <= 3 (a/h <= 3), where stiffeners can
  // raise kv (also known as HasComputedSpacing).
  bool StiffenersApply = false;

  static constexpr auto Fields() {
    using S = ShearFactorSet;
    return std::tuple{Field("Omega", &S::Omega), Field("Phi", &S::Phi),
                      Field("StiffenerSpacing", &S::StiffenerSpacing),
                      Field("StiffenersApply", &S::StiffenersApply)};
  }
};

// The factors of tensile yielding and rupture (also known as the tension factors).
struct TensionFactorSet : Record<TensionFactorSet> {
  static constexpr std::string_view kRecordName = "TensionFactorSet";

  double OmegaYielding = 0;       // code value 1.67
  double OmegaRupture = 0;        // code value 2.00
  double PhiYielding = 0;         // code value 0.90
  double PhiRupture = 0;          // code value 0.75
  double EffectiveAreaRatio = 0;  // Ae/Ag of rupture; code value 0.75

  static constexpr auto Fields() {
    using T = TensionFactorSet;
    return std::tuple{Field("OmegaYielding", &T::OmegaYielding), Field("OmegaRupture", &T::OmegaRupture),
                      Field("PhiYielding", &T::PhiYielding), Field("PhiRupture", &T::PhiRupture),
                      Field("EffectiveAreaRatio", &T::EffectiveAreaRatio)};
  }
};

}  // namespace engine::records
