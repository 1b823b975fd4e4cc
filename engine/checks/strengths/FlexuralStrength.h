// The nominal flexural strengths of AISC 360 Chapter F, limit state by limit state, with the
// section limits (Mp, Mr, Lp, Lr) the flexure check shows, and the moment gradient factor Cb.
//
// The case of SelectFlexureCase chooses the function: ForCompactShapes for F2, F3 and F7 (with
// the limits of FlexuralStrength::Compute), ForOpenAndRound for F6, F8 and F12, ForTeesAndOthers
// for F4, F5, F9 and F10 (F4, F5 and F10 report their limit states without value), ForBars for
// F11. A function called for a case it does not handle fails with
// services::InvalidOperationError. Missing Fy, J, S or Z leaves the limit states concerned
// without value; a plate dimension a formula reads unconditionally fails with
// MissingValueError. SI: N·m, m, Pa. A limit state's value is not bounded by Mp unless the
// formula says so: the Yielding limit state of the same result bounds the governing value.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>

#include "engine/records/CheckResults.h"
#include "engine/records/CheckSetup.h"

namespace engine::records {
struct SectionProperties;
}
namespace numeric {
class BoundedVector;
}

namespace engine::checks {

using FlexureLimits = records::LateralBucklingLimits;

// Whether the member has positive and negative bending moments (read by tees).
struct BendingSigns {
  bool HasPositive = false;
  bool HasNegative = false;
};

class FlexuralStrength {
 public:
  // The limits of F2, F3, F7 and F9; nothing for the other cases, for a section without a case
  // and where the values the limits need are absent.
  [[nodiscard]] static std::optional<FlexureLimits> Compute(const records::SectionProperties& section,
                                                            const std::optional<BendingSigns>& signs);
};

class FlexureLimitsOf {
 public:
  // F2: Mp = Fy Zx, Mr = 0.7 Fy Sx, Lp (F2-5), Lr (F2-6); nothing without Fy, ho, J or Cw.
  [[nodiscard]] static std::optional<FlexureLimits> DoublySymmetric(const records::SectionProperties& section);
  // F3: the F2 limits with Mp replaced by the flange-local-buckling moment and Lp by the length
  // at which the F2-2 line reaches it.
  [[nodiscard]] static std::optional<FlexureLimits> NoncompactFlange(const records::SectionProperties& section);
  // F7: Mp = Fy Zx, Lp (F7-12), Lr (F7-13), Mr = 0; nothing without Fy or J.
  [[nodiscard]] static std::optional<FlexureLimits> RectangularHss(const records::SectionProperties& section);
  // F9: Mp = the tee's yield moment for its stem state, Lp (F9-8), Lr (F9-9), Mr = 0; nothing
  // without Fy or J.
  [[nodiscard]] static std::optional<FlexureLimits> Tee(const records::SectionProperties& section,
                                                        const std::optional<BendingSigns>& signs);
  // (rts, c J/(Sx ho)) of F2-7 and F2-8; nothing without Cw, ho or J. c = 1 for I-shapes and
  // (ho/2)√(Iy/Cw) for channels; any other kind fails with services::InvalidOperationError.
  [[nodiscard]] static std::optional<std::pair<double, double>> TorsionTerms(const records::SectionProperties& section);
};

class FlexureLimitStates {
 public:
  // F2, F3, F7 with the limits FlexuralStrength::Compute gave for the same section.
  [[nodiscard]] static records::FlexureResult ForCompactShapes(const records::SectionProperties& section,
                                                               const FlexureLimits& limits, double cb, double lb);
  // F6, F8, F12.
  [[nodiscard]] static records::FlexureResult ForOpenAndRound(const records::SectionProperties& section);
  // F4, F5, F9, F10. For F9 the tee limits are made here when none are given.
  [[nodiscard]] static records::FlexureResult ForTeesAndOthers(const records::SectionProperties& section,
                                                               const std::optional<FlexureLimits>& limits,
                                                               const std::optional<BendingSigns>& signs, double lb);
  // F11.
  [[nodiscard]] static records::FlexureResult ForBars(const records::SectionProperties& section, double lb, double cb);
};

// The single limit states, for callers and tests that want one of them.
class LimitStateMoments {
 public:
  // F2.2 lateral-torsional buckling of I-shapes and channels with the given limits; nothing
  // beyond Lr when the torsion terms are absent.
  [[nodiscard]] static std::optional<double> IShapeLateralTorsional(const records::SectionProperties& section,
                                                                    const FlexureLimits& limits, double lb, double cb);
  // F3.2 flange local buckling (F3-1, F3-2); a compact flange fails with std::out_of_range.
  [[nodiscard]] static double IShapeFlangeLocal(const records::SectionProperties& section);
  // F6.2; nothing for a compact flange.
  [[nodiscard]] static std::optional<double> MinorAxisFlangeLocal(const records::SectionProperties& section);
  // F7.2; nothing for a compact flange. The slender flange's effective section takes the outer
  // flange width (flat width plus 3t) and the outer depth.
  [[nodiscard]] static std::optional<double> HssFlangeLocal(const records::SectionProperties& section);
  // F7.3: (Mn, applies); no value and applying when web and flange are both slender.
  [[nodiscard]] static std::pair<std::optional<double>, bool> HssWebLocal(const records::SectionProperties& section);
  // F7.4; nothing when not bent about the major axis, square, or Lb <= Lp.
  [[nodiscard]] static std::optional<double> HssLateralTorsional(const records::SectionProperties& section,
                                                                 const FlexureLimits& limits, double lb, double cb);
  // F8.2; nothing for a compact wall.
  [[nodiscard]] static std::optional<double> RoundHssLocal(const records::SectionProperties& section);
  // Se of a rectangular hollow section whose compression flange is reduced to the effective
  // width be (the flat width's effective part): outer width B, outer depth H, walls tf and tw.
  [[nodiscard]] static double HssEffectiveSectionModulus(double outerWidth, double outerDepth, double tf, double tw,
                                                         double flatWidth, double effectiveFlatWidth);
};

// Cb of F1-1 from moments sampled along the segment: 12.5 Mmax/(2.5 Mmax + 3 MA + 4 MB + 3 MC)
// with MA, MB, MC the samples at trunc(n/4), trunc(n/2), trunc(3n/4); 1.0 when `uniform`.
[[nodiscard]] double MomentGradientFactor(const numeric::BoundedVector& moments, bool uniform);

// The state of a tee's stem: in tension under positive bending only (negative only when the tee
// is flipped), in compression under the other sign only, Unknown under both or neither.
enum class StemState : std::int32_t { Unknown = 0, Tension = 1, Compression = 2 };

[[nodiscard]] StemState StemStateOf(const records::SectionProperties& section, const std::optional<BendingSigns>& signs);
// The flange's state, the complement of the stem's.
[[nodiscard]] StemState FlangeStateOf(const records::SectionProperties& section,
                                      const std::optional<BendingSigns>& signs);

class TeeStrength {
 public:
  // F9.1: Mpt = min(Fy Z, 1.6 My) with the stem in tension, My with it in compression, the
  // smaller when unknown.
  [[nodiscard]] static double YieldMoment(StemState state, double fy, double sx, double z);
  // (Lp, Lr) of F9-8 and F9-9.
  [[nodiscard]] static std::pair<double, double> LengthLimits(double fy, double e, double iy, double j, double sx,
                                                              double ry, double d);
  // Mcr of F9-10 with B = ±2.3 (d/Lb)√(Iy/J).
  [[nodiscard]] static double CriticalMoment(double e, double iy, double j, double d, double lb, bool positiveB);
  // F9.2 by stem state.
  [[nodiscard]] static double LateralTorsional(const records::SectionProperties& section, const FlexureLimits& limits,
                                               StemState state, double lb);
  // F9.3; nothing for a compact flange.
  [[nodiscard]] static std::optional<double> FlangeLocal(const records::SectionProperties& section, StemState state);
  // F9.4(a): Fcr Sx of the stem.
  [[nodiscard]] static double StemLocal(const records::SectionProperties& section);
  // The elastic section modulus of a tee to its flange side, from flange width and thickness,
  // stem thickness and depth and the total depth D (centroid measured from the flange face).
  [[nodiscard]] static double ElasticSectionModulus(double bf, double tf, double tw, double stemDepth,
                                                    double totalDepth);
};

// The web plastification factor of F4.2 for I-shapes with noncompact webs.
struct WebPlastificationInput {
  bool DoublySymmetric = true;
  double Iy = 0;
  double Iyc = 0;  // of the compression flange
  double E = 0;
  double Fy = 0;
  double Mp = 0;
  double My = 0;
  double Myc = 0;  // Fy Sxc
  double Hc = 0;   // twice the distance from the centroid to the compression flange's inner face
  double Hp = 0;   // twice the distance from the plastic neutral axis to it
  double Tw = 0;
};

// (Rpc, Iyc/Iy): 1.0 when Iyc/Iy <= 0.23; otherwise Mp/Myc up to λpw and the straight line to 1.0
// at λrw = 5.70 √(E/Fy), with λ = hc/tw and λpw = 3.76 √(E/Fy) (doubly symmetric) or
// (hc/hp) √(E/Fy)/(0.54 Mp/My - 0.09)², not above λrw (Table B4.1b case 16).
[[nodiscard]] std::pair<double, double> WebPlastification(const WebPlastificationInput& input);

// 1.5 · 0.8 Fy S: the single-angle yield moment of F10.1 on the geometric axis.
[[nodiscard]] double SingleAngleYieldMoment(double fy, double s);

class BarStrength {
 public:
  // F11.1: min(Fy Z, 1.6 Fy Sx) when the bar is not a rectangle bent about its major axis, is
  // round, or Lb d/t² <= 0.08 E/Fy; otherwise nothing.
  [[nodiscard]] static std::optional<double> Yielding(bool rectangularMajorAxis, bool round, double e, double fy,
                                                      double sx, double z, double d, double t, double lb);
  // F11.2, not above Fy Z; nothing where yielding governs alone.
  [[nodiscard]] static std::optional<double> LateralTorsional(bool rectangularMajorAxis, bool round, double e,
                                                              double fy, double sx, double z, double d, double t,
                                                              double lb, double cb);
};

}  // namespace engine::checks
