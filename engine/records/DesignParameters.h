// DesignParameters: the user's overrides of one design, each optional (an empty field means the
// reader's default, for the factors the design code's value); and DesignParameterCheck, which
// names the overrides that cannot be used.
//
// The defaults are not stored: a record keeps a field empty until the user sets it, and each
// reader applies its default. The factors are exact decimals compared by numeric value (0.9
// equals 0.90 and hashes alike); the readers convert a present one to a double.
//
// Field numbers below (1 to 17) are the record order. The check code knows the factor fields by
// shorter names: ShearOmega/ShearPhi, FlexureOmega/FlexurePhi, TensionYieldOmega,
// TensionRuptureOmega, TensionYieldPhi, TensionRupturePhi, CompressionOmega/CompressionPhi,
// DeflectionDivisor (SegmentRatio), TensionRuptureFactor (EffectiveAreaRatio) and Kx/Ky/Kz.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/records/Record.h"
#include "numeric/Decimal.h"
#include "numeric/Quantity.h"

namespace engine::records {

struct DesignParameters : Record<DesignParameters> {
  static constexpr std::string_view kRecordName = "DesignParameters";

  // 1, 2: Ω and φ of web shear; default the shear strength's code pair, (1.50, 1.00) or
  // (1.67, 0.90).
  std::optional<numeric::Decimal> ShearSafetyFactor;
  std::optional<numeric::Decimal> ShearResistanceFactor;
  // 3, 4: Ω and φ of flexure; default 1.67 and 0.90.
  std::optional<numeric::Decimal> FlexureSafetyFactor;
  std::optional<numeric::Decimal> FlexureResistanceFactor;
  // 5 to 8: Ω of tensile yielding and rupture (default 1.67, 2.00), φ of tensile yielding and
  // rupture (default 0.90, 0.75).
  std::optional<numeric::Decimal> TensionYieldSafetyFactor;
  std::optional<numeric::Decimal> TensionRuptureSafetyFactor;
  std::optional<numeric::Decimal> TensionYieldResistanceFactor;
  std::optional<numeric::Decimal> TensionRuptureResistanceFactor;
  // 9, 10: Ω and φ of compression; default 1.67 and 0.90.
  std::optional<numeric::Decimal> CompressionSafetyFactor;
  std::optional<numeric::Decimal> CompressionResistanceFactor;
  // 11: the allowable-deflection divisor n of L/n, from which the check runners derive the
  // deflection limit of every segment; empty means no deflection limits. A new default design
  // stores 360.
  std::optional<numeric::Decimal> SegmentRatio;
  // 12: unbraced length Lb of the compression flange for lateral-torsional buckling. Present
  // only when the user gave one; 0 is the user's statement that the compression flange is
  // braced continuously (Lb = 0 <= Lp: no lateral-torsional buckling). Empty never means Lp:
  // every check segment then takes its own length as Lb.
  std::optional<numeric::Quantity> UnbracedLength;
  // 13: ratio of effective net area to gross area in tensile rupture; default 0.75.
  std::optional<numeric::Decimal> EffectiveAreaRatio;
  // 14: clear spacing a of transverse web stiffeners. Used only where stiffeners can raise kv
  // (a/h <= 3, see ShearFactorSet); empty means no stiffeners (kv = 5.34), never the limiting
  // spacing.
  std::optional<numeric::Quantity> StiffenerSpacing;
  // 15 to 17: effective-length factors K for flexural buckling about x and y and for torsional
  // buckling. Empty means the default K, which the results show as an assumption: 1.0 for a
  // single member and always for Z; for X and Y of a member of a frame, the factor the frame
  // gives, and where the frame gives none K stays empty and compression is not checked.
  std::optional<numeric::Decimal> EffectiveLengthFactorX;
  std::optional<numeric::Decimal> EffectiveLengthFactorY;
  std::optional<numeric::Decimal> EffectiveLengthFactorZ;

  static constexpr auto Fields() {
    using P = DesignParameters;
    return std::tuple{Field("ShearSafetyFactor", &P::ShearSafetyFactor),
                      Field("ShearResistanceFactor", &P::ShearResistanceFactor),
                      Field("FlexureSafetyFactor", &P::FlexureSafetyFactor),
                      Field("FlexureResistanceFactor", &P::FlexureResistanceFactor),
                      Field("TensionYieldSafetyFactor", &P::TensionYieldSafetyFactor),
                      Field("TensionRuptureSafetyFactor", &P::TensionRuptureSafetyFactor),
                      Field("TensionYieldResistanceFactor", &P::TensionYieldResistanceFactor),
                      Field("TensionRuptureResistanceFactor", &P::TensionRuptureResistanceFactor),
                      Field("CompressionSafetyFactor", &P::CompressionSafetyFactor),
                      Field("CompressionResistanceFactor", &P::CompressionResistanceFactor),
                      Field("SegmentRatio", &P::SegmentRatio),
                      Field("UnbracedLength", &P::UnbracedLength),
                      Field("EffectiveAreaRatio", &P::EffectiveAreaRatio),
                      Field("StiffenerSpacing", &P::StiffenerSpacing),
                      Field("EffectiveLengthFactorX", &P::EffectiveLengthFactorX),
                      Field("EffectiveLengthFactorY", &P::EffectiveLengthFactorY),
                      Field("EffectiveLengthFactorZ", &P::EffectiveLengthFactorZ)};
  }
};

// One override that cannot be used: the field's name, its value as text and what was allowed.
struct RejectedParameter {
  std::string Field;
  std::string Value;
  std::string Reason;

  friend bool operator==(const RejectedParameter&, const RejectedParameter&) = default;
};

// The rules an override must meet before a check uses it. A safety factor below 1 or a
// resistance factor of 0 would give a capacity above the nominal strength or an infinite one;
// the factor-set creators take a rejected override as absent (the code value) and report it, and
// the document reader refuses a document that holds one, naming the field.
class DesignParameterCheck {
 public:
  // The rejected fields in record order; empty when every present field is usable. Absent
  // fields are never rejected. The rules:
  //   safety factors (1, 3, 5, 6, 9): Ω >= 1;
  //   resistance factors (2, 4, 7, 8, 10): 0 < φ <= 1;
  //   EffectiveAreaRatio: 0 < r <= 1;
  //   EffectiveLengthFactorX/Y/Z: K > 0;
  //   SegmentRatio: n > 0;
  //   UnbracedLength: finite and >= 0 in SI;
  //   StiffenerSpacing: finite and > 0 in SI.
  // A length whose unit is not registered fails as Quantity::BaseValue does.
  [[nodiscard]] static std::vector<RejectedParameter> Validate(const DesignParameters& parameters);
};

}  // namespace engine::records
