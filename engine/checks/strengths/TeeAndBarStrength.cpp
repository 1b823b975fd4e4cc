// Flexural strength of tees (F9) and bars (F11), and the result shapes of F4, F5 and F10.
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/checks/strengths/FlexuralStrength.h"
#include "engine/checks/strengths/FlexureCase.h"
#include "engine/checks/strengths/SectionKinds.h"
#include "engine/checks/strengths/detail/LimitStates.h"
#include "engine/checks/strengths/detail/Required.h"
#include "engine/records/SectionProperties.h"
#include "services/guard/Exceptions.h"

namespace engine::checks {

namespace {

using detail::Empty;
using detail::Required;
using detail::ValueOf;
using detail::ValueOrNotApplicable;
using records::FlexureResult;
using records::SectionProperties;

// Computes the flexural limit states of tees and bars, and value-less results for three further
// cases. ForTeesAndOthers and ForBars are the entry points: they select the flexure case, reject
// one they do not handle, and fill the result from the formulas of TeeStrength and BarStrength.
// For a tee, the signs of the bending moment first become a stem state, which decides the formulas
// that apply; an unknown state takes the less favourable side. This helper dereferences Fy
// unchecked, so its callers test or require Fy first. WebPlastification, ElasticSectionModulus and
// SingleAngleYieldMoment work on plain numbers, outside that path.
double YieldMomentOf(const SectionProperties& s, StemState state) {
  return TeeStrength::YieldMoment(state, *s.YieldStrength, s.SectionModulusX, s.PlasticModulusX);
}

// Printed as a number because the messages report values that are none of the enumerators and so
// have no name.
std::string StateText(StemState state) { return std::to_string(static_cast<std::int32_t>(state)); }

}  // namespace

// Positive bending puts the stem of an upright tee in tension; a flipped one swaps the signs, so
// purely positive bending then means compression. Both signs together, or neither, leave the state
// Unknown.
StemState StemStateOf(const SectionProperties& s, const std::optional<BendingSigns>& signs) {
  if (!signs) return StemState::Unknown;
  bool positive = signs->HasPositive;
  bool negative = signs->HasNegative;
  if (s.IsFlipped) std::swap(positive, negative);
  if (positive && !negative) return StemState::Tension;
  if (negative && !positive) return StemState::Compression;
  return StemState::Unknown;
}

// The flange lies on the other side of the neutral axis, so its state is the stem's reversed, and
// Unknown stays Unknown.
StemState FlangeStateOf(const SectionProperties& s, const std::optional<BendingSigns>& signs) {
  switch (StemStateOf(s, signs)) {
    case StemState::Tension: return StemState::Compression;
    case StemState::Compression: return StemState::Tension;
    case StemState::Unknown: return StemState::Unknown;
  }
  return StemState::Unknown;
}

// With fy sx = 100 and fy z = 180, a stem in tension gets min(180, 160) = 160, while a stem in
// compression is held to first yield at 100. Unknown takes the smaller, 100.
double TeeStrength::YieldMoment(StemState state, double fy, double sx, double z) {
  const double my = fy * sx;
  const double mpt = std::min(fy * z, 1.6 * my);
  switch (state) {
    case StemState::Tension: return mpt;
    case StemState::Compression: return my;
    case StemState::Unknown: return std::min(mpt, my);
  }
  throw std::out_of_range("the stem state " + StateText(state) + " is not 0 (unknown), 1 (tension) or 2 (compression)");
}

std::pair<double, double> TeeStrength::LengthLimits(double fy, double e, double iy, double j, double sx, double ry,
                                                    double d) {
  const double lp = 1.76 * ry * std::sqrt(e / fy);
  // This is the length at which CriticalMoment with a positive b equals fy sx, so the inelastic
  // line in LateralTorsional meets the elastic curve there. The 2.36 is 2 · 2.3 / 1.95 from that
  // formula; the constants must change together.
  const double lr = 1.95 * (e / fy) * (std::sqrt(iy * j) / sx) * std::sqrt(2.36 * (fy / e) * (d * sx / j) + 1);
  return {lp, lr};
}

double TeeStrength::CriticalMoment(double e, double iy, double j, double d, double lb, bool positiveB) {
  // The sign of b carries the stem's state. For a magnitude of 1 the last factor below is 2.414
  // with the stem in tension but 0.414 in compression, nearly six times less.
  const double b = (positiveB ? 2.3 : -2.3) * (d / lb) * std::sqrt(iy / j);
  return 1.95 * (e / lb) * std::sqrt(iy * j) * (b + std::sqrt(1 + b * b));
}

double TeeStrength::LateralTorsional(const SectionProperties& s, const FlexureLimits& limits, StemState state,
                                     double lb) {
  const double fy = Required(s.YieldStrength, "YieldStrength (Fy)");
  const double j = Required(s.TorsionConstant, "TorsionConstant (J)");
  const double d = Required(s.Depth, "Depth (d)");
  const double e = s.ElasticModulus;
  const double my = fy * s.SectionModulusX;
  // Both states are lambdas so that just the formulas of the requested state run, while Unknown
  // can take the smaller of the two.
  const auto stemInTension = [&] {
    // Taken for tension explicitly, not from limits.Mp, which holds the yield moment of the actual
    // state and may be the lower one of Unknown.
    const double mp = YieldMomentOf(s, StemState::Tension);
    if (lb <= limits.Lp) return mp;
    // Falls linearly from mp at Lp to my at Lr: with mp = 160, my = 100, Lp = 2 and Lr = 10, a
    // length of 6 gives 130.
    if (lb <= limits.Lr) return mp - (mp - my) * (lb - limits.Lp) / (limits.Lr - limits.Lp);
    return CriticalMoment(e, s.InertiaY, j, d, lb, true);
  };
  const auto stemInCompression = [&] { return std::min(CriticalMoment(e, s.InertiaY, j, d, lb, false), my); };
  switch (state) {
    case StemState::Tension: return stemInTension();
    case StemState::Compression: return stemInCompression();
    case StemState::Unknown: return std::min(stemInTension(), stemInCompression());
  }
  throw services::InvalidOperationError("the stem state " + StateText(state) + " has no lateral-torsional rule");
}

std::optional<double> TeeStrength::FlangeLocal(const SectionProperties& s, StemState state) {
  const double fy = Required(s.YieldStrength, "YieldStrength (Fy)");
  const double r = std::sqrt(s.ElasticModulus / fy);
  const ElementSlenderness flange(
      Required(s.FlangeWidth, "FlangeWidth (b)") / Required(s.FlangeThickness, "FlangeThickness (tf)"), 0.38 * r,
      1.0 * r);
  const double sxc = s.SectionModulusXTop;
  // No value means a compact flange, for which local buckling does not apply; ForTeesAndOthers
  // turns it into not applicable. The strict comparisons put a ratio equal to a limit into the
  // class above, as ElementSlenderness::Class does.
  if (flange.Ratio < flange.LambdaP) return std::nullopt;
  if (flange.Ratio < flange.LambdaR) {
    const double mp = YieldMomentOf(s, state);
    // With E/Fy = 580 the limits are 9.15 and 24.08, so a ratio of 16.6 lies halfway: mp = 160 and
    // 0.7 fy sxc = 140 give 150, provided the cap of 1.6 times the yield moment is not lower.
    return std::min(mp - (mp - 0.7 * fy * sxc) * (flange.Ratio - flange.LambdaP) / (flange.LambdaR - flange.LambdaP),
                    1.6 * fy * s.SectionModulusX);
  }
  // At LambdaR the squared ratio is E/Fy, so this curve starts at 0.7 fy sxc, exactly where the
  // line above ends.
  return 0.7 * s.ElasticModulus * sxc / (flange.Ratio * flange.Ratio);
}

double TeeStrength::StemLocal(const SectionProperties& s) {
  const double fy = Required(s.YieldStrength, "YieldStrength (Fy)");
  const double e = s.ElasticModulus;
  const double r = std::sqrt(e / fy);
  const double ratio = Required(s.Depth, "Depth (d)") / Required(s.WebThickness, "WebThickness (tw)");
  double fcr = 0;
  // The stress drops from full yield through a line to elastic buckling. With E/Fy = 580 the
  // limits are 20.2 and 36.6: a ratio of 30 gives 0.788 fy, and 40 gives 0.551 fy.
  if (ratio <= 0.84 * r) {
    fcr = fy;
  } else if (ratio <= 1.52 * r) {
    fcr = (1.43 - 0.515 * ratio * std::sqrt(fy / e)) * fy;
  } else {
    fcr = 1.52 * e / (ratio * ratio);
  }
  return fcr * s.SectionModulusX;
}

double TeeStrength::ElasticSectionModulus(double bf, double tf, double tw, double stemDepth, double totalDepth) {
  const double stem = tw * stemDepth;
  // The centroid is measured from the outer face of the flange, with the stem ending at
  // totalDepth. A 100 by 10 flange on a 10 by 90 stem, 100 deep in total, gives 54500 / 1900 =
  // 28.7.
  const double yBar = (0.5 * bf * tf * tf + stem * (totalDepth - stemDepth / 2)) / (bf * tf + stem);
  const double i = bf * tf * tf * tf / 12 + bf * tf * (yBar - tf / 2) * (yBar - tf / 2) +
                   tw * stemDepth * stemDepth * stemDepth / 12 +
                   stem * (totalDepth - yBar - stemDepth / 2) * (totalDepth - yBar - stemDepth / 2);
  // Dividing by yBar gives the modulus at the flange face, not at the tip of the stem.
  return i / yBar;
}

std::pair<double, double> WebPlastification(const WebPlastificationInput& in) {
  const double ratio = in.Iyc / in.Iy;
  // A compression flange this small against the whole section earns no gain over first yield, so
  // the factor stays 1. The second member returned is the ratio itself.
  if (ratio <= 0.23) return {1.0, ratio};
  const double r = std::sqrt(in.E / in.Fy);
  const double lambdaRw = 5.70 * r;
  double lambdaPw = 3.76 * r;
  if (!in.DoublySymmetric) {
    const double shape = 0.54 * in.Mp / in.My - 0.09;
    // The cap keeps the compact limit from passing the noncompact one. With Mp/My = 1.12 and Hc =
    // Hp, shape is 0.515 and the limit 3.77 r, close to the 3.76 r of a symmetric section.
    lambdaPw = std::min((in.Hc / in.Hp) * r / (shape * shape), lambdaRw);
  }
  const double lambda = in.Hc / in.Tw;
  const double full = in.Mp / in.Myc;
  if (lambda <= lambdaPw) return {full, ratio};
  // Runs from Mp/Myc at lambdaPw down to 1 at lambdaRw: a full factor of 1.12 is 1.06 halfway.
  return {full - (full - 1) * (lambda - lambdaPw) / (lambdaRw - lambdaPw), ratio};
}

// Amounts to 1.2 fy s: 1.5 times a yield moment that is itself taken at 0.8 of fy s.
double SingleAngleYieldMoment(double fy, double s) { return 1.5 * 0.8 * fy * s; }

std::optional<FlexureLimits> FlexureLimitsOf::Tee(const SectionProperties& s, const std::optional<BendingSigns>& signs) {
  // Absent Fy or J means no limits, but an absent depth throws further down.
  if (!s.YieldStrength || !s.TorsionConstant) return std::nullopt;
  const auto [lp, lr] = TeeStrength::LengthLimits(*s.YieldStrength, s.ElasticModulus, s.InertiaY, *s.TorsionConstant,
                                                  s.SectionModulusX, s.RadiusOfGyrationY, Required(s.Depth, "Depth (d)"));
  FlexureLimits limits;
  limits.Mp = YieldMomentOf(s, StemStateOf(s, signs));
  // The tee formulas do not read Mr; LateralTorsional ends its inelastic line at fy times the
  // section modulus.
  limits.Mr = 0;
  limits.Lp = lp;
  limits.Lr = lr;
  return limits;
}

FlexureResult FlexureLimitStates::ForTeesAndOthers(const SectionProperties& s,
                                                   const std::optional<FlexureLimits>& limits,
                                                   const std::optional<BendingSigns>& signs, double lb) {
  FlexureResult result;
  const auto flexureCase = SelectFlexureCase(s);
  // A section without a case is mapped to F12, which has no label here, so it reaches the
  // exception at the end.
  switch (flexureCase.value_or(FlexureCase::F12)) {
    case FlexureCase::F4:
    case FlexureCase::F5:
      result.CompressionFlangeYielding = Empty();
      result.LateralTorsionalBuckling = Empty();
      result.CompressionFlangeLocalBuckling = Empty();
      result.TensionFlangeYielding = Empty();
      return result;
    case FlexureCase::F10:
      result.Yielding = Empty();
      result.LateralTorsionalBuckling = Empty();
      result.LegLocalBuckling = Empty();
      return result;
    case FlexureCase::F9: {
      // Tested before the limits are built: FlexureLimitsOf::Tee returns nothing under the same
      // condition, and its result is dereferenced below without a test.
      if (!s.TorsionConstant || !s.YieldStrength) {
        result.Yielding = Empty();
        result.LateralTorsionalBuckling = Empty();
        result.CompressionFlangeLocalBuckling = Empty();
        result.StemLocalBuckling = Empty();
        return result;
      }
      const StemState stem = StemStateOf(s, signs);
      const FlexureLimits teeLimits = limits ? *limits : *FlexureLimitsOf::Tee(s, signs);
      result.Yielding = ValueOf(YieldMomentOf(s, stem));
      // F9.2(a): with the stem in tension, at Lb <= Lp lateral-torsional buckling does not apply.
      result.LateralTorsionalBuckling = stem == StemState::Tension && lb <= teeLimits.Lp
                                            ? detail::NotApplicable()
                                            : ValueOf(TeeStrength::LateralTorsional(s, teeLimits, stem, lb));
      // A flange in tension cannot buckle. An Unknown one is still checked, as is the stem below,
      // because some of the bending may compress it.
      result.CompressionFlangeLocalBuckling = FlangeStateOf(s, signs) == StemState::Tension
                                                  ? detail::NotApplicable()
                                                  : ValueOrNotApplicable(TeeStrength::FlangeLocal(s, stem));
      result.StemLocalBuckling =
          stem == StemState::Tension ? detail::NotApplicable() : ValueOf(TeeStrength::StemLocal(s));
      return result;
    }
    default: break;
  }
  throw services::InvalidOperationError(
      "the tee and remaining-case flexure does not handle " +
      (flexureCase ? "case " + std::string(ToText(*flexureCase)) : std::string("a section without a case")) +
      "; allowed: F4, F5, F9, F10");
}

std::optional<double> BarStrength::Yielding(bool rectangularMajorAxis, bool round, double e, double fy, double sx,
                                            double z, double d, double t, double lb) {
  // Yielding and LateralTorsional share this threshold and divide the bars between them: exactly
  // one of the two has a value. With E/Fy = 580 the threshold is 46.4, so d = 200, t = 20 and lb =
  // 1000 give 500, which belongs to LateralTorsional.
  if (!rectangularMajorAxis || round || lb * d / (t * t) <= 0.08 * e / fy) return std::min(fy * z, 1.6 * fy * sx);
  return std::nullopt;
}

std::optional<double> BarStrength::LateralTorsional(bool rectangularMajorAxis, bool round, double e, double fy,
                                                    double sx, double z, double d, double t, double lb, double cb) {
  const double slenderness = lb * d / (t * t);
  if (!rectangularMajorAxis || round || slenderness <= 0.08 * e / fy) return std::nullopt;
  const double mp = fy * z;
  // For E/Fy = 580, cb = 1 and a slenderness of 500 the factor is 1.52 - 0.236 = 1.284 on fy sx.
  // Beyond 1.9 E/Fy = 1102 the elastic formula takes over; in both ranges the plastic moment caps
  // what cb can add.
  if (slenderness <= 1.9 * e / fy) return std::min(cb * (1.52 - 0.274 * slenderness * (fy / e)) * fy * sx, mp);
  return std::min(1.9 * e * cb / slenderness * sx, mp);
}

FlexureResult FlexureLimitStates::ForBars(const SectionProperties& s, double lb, double cb) {
  const auto flexureCase = SelectFlexureCase(s);
  // An empty optional also differs from F11, so a section without a case is refused here too.
  if (flexureCase != FlexureCase::F11) {
    throw services::InvalidOperationError(
        "the bar flexure does not handle " +
        (flexureCase ? "case " + std::string(ToText(*flexureCase)) : std::string("a section without a case")) +
        "; allowed: F11");
  }
  FlexureResult result;
  if (!s.YieldStrength || !s.BendingPlasticModulus) {
    result.Yielding = Empty();
    result.LateralTorsionalBuckling = Empty();
    return result;
  }
  const bool major = s.IsMajorAxisBending;
  const bool round = ShapeKindOf(s) == ShapeKind::RoundBar;
  // Both dimensions are read for round bars as well, so either one being absent throws whatever
  // the shape.
  const double d = Required(s.Depth, "Depth (d)");
  const double t = Required(s.FlangeWidth, "FlangeWidth (b)");
  const double fy = *s.YieldStrength;
  const double z = *s.BendingPlasticModulus;
  result.Yielding =
      ValueOrNotApplicable(BarStrength::Yielding(major, round, s.ElasticModulus, fy, s.SectionModulusX, z, d, t, lb));
  result.LateralTorsionalBuckling = ValueOrNotApplicable(
      BarStrength::LateralTorsional(major, round, s.ElasticModulus, fy, s.SectionModulusX, z, d, t, lb, cb));
  return result;
}

}  // namespace engine::checks
