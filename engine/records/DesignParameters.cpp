// The usability rules of the design parameter overrides.
#include "engine/records/DesignParameters.h"

#include "numeric/Numeric.h"

namespace engine::records {

namespace {

using numeric::Decimal;

// Holds each present override to one of five range rules and lists the ones that fail. Validate
// makes one Collector over its result vector and calls one rule for each field; a failed rule
// appends the field's name, the value's text and one of these reason texts. An absent value passes
// every rule, and a failure does not stop the calls after it, so one run reports all rejected
// fields.
constexpr std::string_view kAtLeastOne = "must be at least 1";
constexpr std::string_view kAboveZeroUpToOne = "must be greater than 0 and at most 1";
constexpr std::string_view kAboveZero = "must be greater than 0";
constexpr std::string_view kFiniteNotNegative = "must be finite and at least 0";
constexpr std::string_view kFiniteAboveZero = "must be finite and greater than 0";

// Holds a reference to the caller's vector, which must therefore outlive it; the rules return
// nothing and leave their findings there.
class Collector {
 public:
  explicit Collector(std::vector<RejectedParameter>& out) : out_(out) {}

  void AtLeastOne(std::string_view name, const std::optional<Decimal>& v) {
    if (v && *v < Decimal::One) Reject(name, v->ToString(), kAtLeastOne);
  }
  void AboveZeroUpToOne(std::string_view name, const std::optional<Decimal>& v) {
    // Excludes the lower bound and includes the upper one: 0 and 1.01 are rejected, 0.9 and 1
    // pass.
    if (v && (*v <= Decimal::Zero || *v > Decimal::One)) Reject(name, v->ToString(), kAboveZeroUpToOne);
  }
  void AboveZero(std::string_view name, const std::optional<Decimal>& v) {
    if (v && *v <= Decimal::Zero) Reject(name, v->ToString(), kAboveZero);
  }
  void FiniteNotNegative(std::string_view name, const std::optional<numeric::Quantity>& v) {
    // NaN fails the comparison as well as the finite test.
    if (v && !(Finite(*v) && v->BaseValue() >= 0)) Reject(name, v->ToString(), kFiniteNotNegative);
  }
  void FiniteAboveZero(std::string_view name, const std::optional<numeric::Quantity>& v) {
    // Differs from FiniteNotNegative only at 0, which is rejected here. The finite test is still
    // needed, because positive infinity is greater than 0.
    if (v && !(Finite(*v) && v->BaseValue() > 0)) Reject(name, v->ToString(), kFiniteAboveZero);
  }

 private:
  static bool Finite(const numeric::Quantity& q) { return numeric::Numeric::IsFinite(q.BaseValue()); }
  void Reject(std::string_view name, std::string value, std::string_view reason) {
    out_.push_back(RejectedParameter{std::string(name), std::move(value), std::string(reason)});
  }
  std::vector<RejectedParameter>& out_;
};

}  // namespace

// The result keeps the order of these calls, since each rule appends at the end, so the call for a
// new field belongs at its record position.
std::vector<RejectedParameter> DesignParameterCheck::Validate(const DesignParameters& p) {
  std::vector<RejectedParameter> rejected;
  Collector check(rejected);
  check.AtLeastOne("ShearSafetyFactor", p.ShearSafetyFactor);
  check.AboveZeroUpToOne("ShearResistanceFactor", p.ShearResistanceFactor);
  check.AtLeastOne("FlexureSafetyFactor", p.FlexureSafetyFactor);
  check.AboveZeroUpToOne("FlexureResistanceFactor", p.FlexureResistanceFactor);
  check.AtLeastOne("TensionYieldSafetyFactor", p.TensionYieldSafetyFactor);
  check.AtLeastOne("TensionRuptureSafetyFactor", p.TensionRuptureSafetyFactor);
  check.AboveZeroUpToOne("TensionYieldResistanceFactor", p.TensionYieldResistanceFactor);
  check.AboveZeroUpToOne("TensionRuptureResistanceFactor", p.TensionRuptureResistanceFactor);
  check.AtLeastOne("CompressionSafetyFactor", p.CompressionSafetyFactor);
  check.AboveZeroUpToOne("CompressionResistanceFactor", p.CompressionResistanceFactor);
  // A divisor such as 360 lies far above 1, so this rule sets no upper bound.
  check.AboveZero("SegmentRatio", p.SegmentRatio);
  check.FiniteNotNegative("UnbracedLength", p.UnbracedLength);
  check.AboveZeroUpToOne("EffectiveAreaRatio", p.EffectiveAreaRatio);
  check.FiniteAboveZero("StiffenerSpacing", p.StiffenerSpacing);
  check.AboveZero("EffectiveLengthFactorX", p.EffectiveLengthFactorX);
  check.AboveZero("EffectiveLengthFactorY", p.EffectiveLengthFactorY);
  check.AboveZero("EffectiveLengthFactorZ", p.EffectiveLengthFactorZ);
  return rejected;
}

}  // namespace engine::records
