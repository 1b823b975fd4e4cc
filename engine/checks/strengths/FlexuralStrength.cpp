// Flexural strength of I-shapes, channels and hollow sections (F2, F3, F6, F7, F8, F12), the
// section limits and Cb.
#include "engine/checks/strengths/FlexuralStrength.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/checks/strengths/FlexureCase.h"
#include "engine/checks/strengths/SectionKinds.h"
#include "engine/checks/strengths/detail/LimitStates.h"
#include "engine/checks/strengths/detail/Required.h"
#include "engine/records/SectionProperties.h"
#include "numeric/BoundedVector.h"
#include "services/guard/Exceptions.h"

namespace engine::checks {

namespace {

using detail::Empty;
using detail::kPiSquared;
using detail::Required;
using detail::ValueOf;
using records::FlexureResult;
using records::SectionProperties;

// Computes nominal bending moments per limit state, from the flexure case that SelectFlexureCase
// assigns to the section. Compute yields the limits (Mp, Mr, Lp, Lr) for cases that have them; the
// caller passes these with the unbraced length and Cb to ForCompactShapes, while ForOpenAndRound
// needs the section alone. Both fill a result whose entries are a moment, not applicable, or
// empty, using the LimitStateMoments functions. The limits must come from the same section,
// because the F3 limits carry a lowered Mp and a longer Lp than the F2 ones.
double SqrtEOverFy(const SectionProperties& s) { return std::sqrt(s.ElasticModulus / *s.YieldStrength); }

// YieldStrength must be present before this is called, since SqrtEOverFy dereferences it
// unchecked; the callers fetch it through Required first.
ElementSlenderness IShapeFlange(const SectionProperties& s) {
  const double r = SqrtEOverFy(s);
  return {Required(s.FlangeWidth, "FlangeWidth (b)") / Required(s.FlangeThickness, "FlangeThickness (tf)"), 0.38 * r,
          1.0 * r};
}

// The straight line from Mp at λp to `low` at λr.
double Interpolated(double mp, double low, double lambda, double lambdaP, double lambdaR) {
  // Halfway between the limits, mp = 500 and low = 350 give 425. Nothing is clamped, so a lambda
  // outside the range would extrapolate; callers pick the range first.
  return mp - (mp - low) * (lambda - lambdaP) / (lambdaR - lambdaP);
}

// Compute answers a section without a case with nothing; here the same section is an error,
// because a result cannot be filled without knowing its case.
FlexureCase CaseOf(const SectionProperties& s) {
  const auto flexureCase = SelectFlexureCase(s);
  if (!flexureCase) {
    throw services::InvalidOperationError("the section (" + std::string(ToText(ShapeKindOf(s))) +
                                          ") has no flexure case");
  }
  return *flexureCase;
}

// F3.1 refers lateral-torsional buckling to F2.2, with the section's own Lp: it does not apply at
// Lb <= Lp. The F3 limits cap the F2.2 line at the flange-local-buckling moment (their Mp) up to
// Lp' (their Lp), where the line reaches it; between Lp and Lp' the limit state applies with
// the F2.2 value of the F2 limits, which lies above that moment, so it does not govern.
records::SharedCheckResult NoncompactFlangeLateralTorsional(const SectionProperties& s, const FlexureLimits& limits,
                                                            double lb, double cb) {
  if (lb > limits.Lp) return ValueOf(LimitStateMoments::IShapeLateralTorsional(s, limits, lb, cb));
  // The F2 limits are rebuilt from the section because NoncompactFlange has overwritten Lp and Mp
  // in the limits passed in.
  const std::optional<FlexureLimits> doublySymmetric = FlexureLimitsOf::DoublySymmetric(s);
  if (!doublySymmetric || lb <= doublySymmetric->Lp) return detail::NotApplicable();
  return ValueOf(LimitStateMoments::IShapeLateralTorsional(s, *doublySymmetric, lb, cb));
}

// Being noreturn, it can end the default branch of a switch in a function that must return a
// result.
[[noreturn]] void WrongCase(FlexureCase flexureCase, const char* function, const char* allowed) {
  throw services::InvalidOperationError(std::string(function) + " does not handle case " +
                                        std::string(ToText(flexureCase)) + "; allowed: " + allowed);
}

}  // namespace

std::optional<FlexureLimits> FlexuralStrength::Compute(const SectionProperties& section,
                                                       const std::optional<BendingSigns>& signs) {
  const auto flexureCase = SelectFlexureCase(section);
  if (!flexureCase) return std::nullopt;
  // The signs matter only to F9. Cases that fall to the default, such as F6, F8 and F12, have no
  // length limits here, so an empty result does not by itself mean that the section has no case.
  switch (*flexureCase) {
    case FlexureCase::F2: return FlexureLimitsOf::DoublySymmetric(section);
    case FlexureCase::F3: return FlexureLimitsOf::NoncompactFlange(section);
    case FlexureCase::F7: return FlexureLimitsOf::RectangularHss(section);
    case FlexureCase::F9: return FlexureLimitsOf::Tee(section, signs);
    default: return std::nullopt;
  }
}

// Returns rts and J c/(Sx ho), the two quantities that both Lr and the elastic buckling stress
// need. Folding c into the second term means the callers need no distinction between I-shapes and
// channels.
std::optional<std::pair<double, double>> FlexureLimitsOf::TorsionTerms(const SectionProperties& s) {
  if (!s.WarpingConstant || !s.FlangeCentroidDistance || !s.TorsionConstant) return std::nullopt;
  const double cw = *s.WarpingConstant;
  const double ho = *s.FlangeCentroidDistance;
  const double rts = std::sqrt(std::sqrt(s.InertiaY * cw) / s.SectionModulusX);
  double c = 1;
  switch (ShapeKindOf(s)) {
    case ShapeKind::IShape: c = 1; break;
    // For a warping constant of Iy ho²/4 this formula gives 1, the value fixed for I-shapes above.
    case ShapeKind::Channel: c = ho / 2 * std::sqrt(s.InertiaY / cw); break;
    default:
      throw services::InvalidOperationError("the torsion terms of F2 are defined for I-shapes and channels, not a " +
                                            std::string(ToText(ShapeKindOf(s))));
  }
  return std::pair{rts, c * *s.TorsionConstant / (s.SectionModulusX * ho)};
}

std::optional<FlexureLimits> FlexureLimitsOf::DoublySymmetric(const SectionProperties& s) {
  if (!s.YieldStrength || !s.FlangeCentroidDistance) return std::nullopt;
  const auto terms = TorsionTerms(s);
  if (!terms) return std::nullopt;
  const double fy = *s.YieldStrength;
  const double e = s.ElasticModulus;
  const auto [rts, ratio] = *terms;
  const double stress = 0.7 * fy / e;
  FlexureLimits limits;
  limits.Mp = fy * s.PlasticModulusX;
  limits.Mr = 0.7 * fy * s.SectionModulusX;
  limits.Lp = 1.76 * s.RadiusOfGyrationY * SqrtEOverFy(s);
  // This is the length at which the elastic moment with Cb = 1 falls to about 0.7 Fy Sx, so the
  // straight line and the elastic curve in IShapeLateralTorsional meet here.
  limits.Lr = 1.95 * rts * e / (0.7 * fy) * std::sqrt(ratio + std::sqrt(ratio * ratio + 6.76 * stress * stress));
  return limits;
}

// Moves the start of the F2 line to the point where it meets the flange-local-buckling moment. Mr
// and Lr stay, so the line keeps its slope. The flange must not be compact, or IShapeFlangeLocal
// throws.
std::optional<FlexureLimits> FlexureLimitsOf::NoncompactFlange(const SectionProperties& s) {
  auto limits = DoublySymmetric(s);
  if (!limits) return std::nullopt;
  const double flb = LimitStateMoments::IShapeFlangeLocal(s);
  // Lp has to be changed before Mp, because the formula needs the plastic Mp. With Mp = 500, Mr =
  // 350, a flange moment of 440, Lp = 2 and Lr = 6, the new Lp is 2 + 4 · 60/150 = 3.6; with Mp
  // already lowered it would stay at 2.
  limits->Lp = limits->Lp + (limits->Lr - limits->Lp) * (limits->Mp - flb) / (limits->Mp - limits->Mr);
  limits->Mp = flb;
  return limits;
}

std::optional<FlexureLimits> FlexureLimitsOf::RectangularHss(const SectionProperties& s) {
  if (!s.YieldStrength || !s.TorsionConstant) return std::nullopt;
  const double fy = *s.YieldStrength;
  const double e = s.ElasticModulus;
  const double root = std::sqrt(*s.TorsionConstant * s.Area);
  FlexureLimits limits;
  limits.Mp = fy * s.PlasticModulusX;
  // HssLateralTorsional does not read Mr; it forms 0.7 Fy Sx itself.
  limits.Mr = 0;
  // Divides by limits.Mp, so Mp must be assigned first.
  limits.Lp = 0.13 * e * s.RadiusOfGyrationY * root / limits.Mp;
  limits.Lr = 2 * e * s.RadiusOfGyrationY * root / (0.7 * fy * s.SectionModulusX);
  return limits;
}

// Picks the plateau, the straight line or the elastic curve by comparing lb with Lp and Lr. Cb
// scales the last two without a cap: with Mp = 500, Mr = 350, Lp = 2, Lr = 6 and lb = 4 the line
// gives 425, and Cb = 1.3 raises it to 552.5. The ceiling comes from the separate yielding or
// flange entry of the result.
std::optional<double> LimitStateMoments::IShapeLateralTorsional(const SectionProperties& s, const FlexureLimits& limits,
                                                                double lb, double cb) {
  if (lb <= limits.Lp) return limits.Mp;
  const double fy = Required(s.YieldStrength, "YieldStrength (Fy)");
  if (lb <= limits.Lr) {
    return cb * (limits.Mp - (limits.Mp - 0.7 * fy * s.SectionModulusX) * (lb - limits.Lp) / (limits.Lr - limits.Lp));
  }
  const auto terms = FlexureLimitsOf::TorsionTerms(s);
  if (!terms) return std::nullopt;
  const auto [rts, ratio] = *terms;
  const double slenderness = lb / rts;
  const double fcr = cb * kPiSquared * s.ElasticModulus / (slenderness * slenderness) *
                     std::sqrt(1 + 0.078 * ratio * slenderness * slenderness);
  return s.SectionModulusX * fcr;
}

double LimitStateMoments::IShapeFlangeLocal(const SectionProperties& s) {
  const double fy = Required(s.YieldStrength, "YieldStrength (Fy)");
  const ElementSlenderness flange = IShapeFlange(s);
  switch (flange.Class()) {
    case ElementClass::Compact:
      // A compact flange has no local buckling moment, so only sections of a case with a
      // noncompact or slender flange may come here; for F3 both the limits and the result depend
      // on it.
      throw std::out_of_range("flange local buckling needs a noncompact or slender flange; b/tf = " +
                              std::to_string(flange.Ratio) + " is below λp = " + std::to_string(flange.LambdaP));
    case ElementClass::Noncompact:
      return Interpolated(fy * s.PlasticModulusX, 0.7 * fy * s.SectionModulusX, flange.Ratio, flange.LambdaP,
                          flange.LambdaR);
    case ElementClass::Slender: {
      // Web restraint of the flange: h/tw = 49 gives 4/7 = 0.57, and very slender webs are held at
      // 0.35.
      const double kc = std::clamp(
          4 / std::sqrt(Required(s.WebHeight, "WebHeight (h)") / Required(s.WebThickness, "WebThickness (tw)")), 0.35,
          0.76);
      return 0.9 * s.ElasticModulus * kc * s.SectionModulusX / (flange.Ratio * flange.Ratio);
    }
  }
  // Reached only if Class() gives something other than the three classes handled above.
  return 0;
}

std::optional<double> LimitStateMoments::MinorAxisFlangeLocal(const SectionProperties& s) {
  const double fy = Required(s.YieldStrength, "YieldStrength (Fy)");
  const ElementSlenderness flange = IShapeFlange(s);
  // The plastic moment is limited to 1.6 times first yield; a shape factor Zy/Sy of 1.5 keeps Fy
  // Zy, one of 1.7 is cut to 1.6 Fy Sy.
  const double mp = std::min(fy * s.PlasticModulusY, 1.6 * fy * s.SectionModulusY);
  // Nothing means a compact flange, which ForOpenAndRound reports as not applicable. A ratio equal
  // to λp goes on to the line below and gives mp.
  if (flange.Ratio < flange.LambdaP) return std::nullopt;
  if (flange.Ratio < flange.LambdaR) {
    return Interpolated(mp, 0.7 * fy * s.SectionModulusY, flange.Ratio, flange.LambdaP, flange.LambdaR);
  }
  return 0.69 * s.ElasticModulus / (flange.Ratio * flange.Ratio) * s.SectionModulusY;
}

// Treats the tube as plain rectangles with a full tension flange and a narrowed compression
// flange, finds the shifted neutral axis and returns the modulus at the compression face.
double LimitStateMoments::HssEffectiveSectionModulus(double outerWidth, double outerDepth, double tf, double tw,
                                                     double flatWidth, double effectiveFlatWidth) {
  const double b = outerWidth;                                 // tension flange
  // An outer width of 100 with 85 flat and 70 effective leaves 100 - 15 = 85.
  const double be = outerWidth - (flatWidth - effectiveFlatWidth);  // compression flange, less its lost width
  const double h = outerDepth;
  const double t = tf;
  const double area = b * t + be * t + 2 * tw * (h - 2 * t);
  // Distance of the centroid from the tension face. The webs are counted over the full depth, so
  // each flange contributes only its part between them. With b = 100, be = 85, h = 200 and both
  // thicknesses 5, it is 97.4, so y is 102.6: the lost width moves the axis away from the
  // compression face.
  const double yBar = (tw * h * h + (b - 2 * tw) * t * t / 2 + (be - 2 * tw) * t * (h - t / 2)) / area;
  const double y = h - yBar;
  // On each side of the axis a solid rectangle is taken (width times height cubed over 3) and the
  // hollow between the webs is subtracted.
  const double i = (b * yBar * yBar * yBar + be * y * y * y - (b - 2 * tw) * (yBar - t) * (yBar - t) * (yBar - t) -
                    (be - 2 * tw) * (y - t) * (y - t) * (y - t)) /
                   3;
  return i / y;
}

std::optional<double> LimitStateMoments::HssFlangeLocal(const SectionProperties& s) {
  const double fy = Required(s.YieldStrength, "YieldStrength (Fy)");
  const double r = SqrtEOverFy(s);
  const double b = Required(s.FlangeWidth, "FlangeWidth (b)");
  const double t = Required(s.FlangeThickness, "FlangeThickness (tf)");
  const ElementSlenderness flange(b / t, 1.12 * r, 1.40 * r);
  const double mp = fy * Required(s.BendingPlasticModulus, "BendingPlasticModulus (Z)");
  const double sModulus = Required(s.BendingSectionModulus, "BendingSectionModulus (S)");
  // The moduli are fetched before this test, so a missing one fails even for a compact flange.
  if (flange.Ratio < flange.LambdaP) return std::nullopt;
  if (flange.Ratio < flange.LambdaR) {
    return std::min(Interpolated(mp, fy * sModulus, flange.Ratio, flange.LambdaP, flange.LambdaR), mp);
  }
  // The effective width cannot exceed the flat width. With t = 10, r = 24 and b = 400 the ratio is
  // 40, above 1.40 r = 33.6, and be = 460.8 · (1 - 0.228) = 355.7.
  const double be = std::min(1.92 * t * r * (1 - 0.38 / flange.Ratio * r), b);
  const double tw = Required(s.WebThickness, "WebThickness (tw)");
  // FlangeWidth is the flat width here, and adding three wall thicknesses restores the outer width
  // that the modulus function expects.
  const double se =
      HssEffectiveSectionModulus(b + 3 * tw, Required(s.Depth, "Depth (d)"), t, tw, b, be);
  return fy * se;
}

// The flag tells whether the limit state applies, which the moment alone cannot: a compact web
// gives no moment and false, while a slender web with a slender flange gives no moment and true.
std::pair<std::optional<double>, bool> LimitStateMoments::HssWebLocal(const SectionProperties& s) {
  const double fy = Required(s.YieldStrength, "YieldStrength (Fy)");
  const double r = SqrtEOverFy(s);
  const double h = Required(s.WebHeight, "WebHeight (h)");
  const double tw = Required(s.WebThickness, "WebThickness (tw)");
  const ElementSlenderness web(h / tw, 2.42 * r, 5.70 * r);
  const double mp = fy * Required(s.BendingPlasticModulus, "BendingPlasticModulus (Z)");
  const double sModulus = Required(s.BendingSectionModulus, "BendingSectionModulus (S)");
  if (web.Ratio < web.LambdaP) return {std::nullopt, false};
  if (web.Ratio < web.LambdaR) {
    return {std::min(Interpolated(mp, fy * sModulus, web.Ratio, web.LambdaP, web.LambdaR), mp), true};
  }
  const double b = Required(s.FlangeWidth, "FlangeWidth (b)");
  const double tf = Required(s.FlangeThickness, "FlangeThickness (tf)");
  // 1.40 r is the limit at which HssFlangeLocal treats the flange as slender; the reduction below
  // is used only for flanges under it.
  if (b / tf >= 1.40 * r) return {std::nullopt, true};
  const double aw = 2 * h * tw / (b * tf);
  // At the slender limit the factor is 1, so the moment continues from Fy S, where the noncompact
  // line ends. With aw = 4 and a web ratio 10 above the limit it is 1 - 4/2400 · 10 = 0.983.
  const double rpg = std::min(1 - aw / (1200 + 300 * aw) * (web.Ratio - 5.70 * r), 1.0);
  return {rpg * fy * sModulus, true};
}

std::optional<double> LimitStateMoments::HssLateralTorsional(const SectionProperties& s, const FlexureLimits& limits,
                                                             double lb, double cb) {
  // Bending about the minor axis and square tubes have no lateral-torsional buckling, whatever the
  // length.
  if (!s.IsMajorAxisBending || s.IsSquare) return std::nullopt;
  if (lb <= limits.Lp) return std::nullopt;
  const double fy = Required(s.YieldStrength, "YieldStrength (Fy)");
  const double mp = fy * Required(s.BendingPlasticModulus, "BendingPlasticModulus (Z)");
  if (lb <= limits.Lr) {
    // Unlike the I-shape function, both branches are capped at mp, so a large Cb cannot lift the
    // moment above it.
    return std::min(cb * (mp - (mp - 0.7 * fy * s.SectionModulusX) * (lb - limits.Lp) / (limits.Lr - limits.Lp)), mp);
  }
  const double j = Required(s.TorsionConstant, "TorsionConstant (J)");
  // At lb = Lr with Cb = 1 this equals 0.7 Fy Sx, the end of the line above, which is how
  // RectangularHss defines Lr.
  return std::min(2 * s.ElasticModulus * cb * std::sqrt(j * s.Area) / (lb / s.RadiusOfGyrationY), mp);
}

std::optional<double> LimitStateMoments::RoundHssLocal(const SectionProperties& s) {
  const double fy = Required(s.YieldStrength, "YieldStrength (Fy)");
  const double e = s.ElasticModulus;
  const double dOverT = Required(s.OutsideDiameter, "OutsideDiameter (D)") / Required(s.WallThickness, "WallThickness (t)");
  const double sModulus = Required(s.BendingSectionModulus, "BendingSectionModulus (S)");
  // The limits of a round wall scale with E/Fy, not with its square root: E = 200000 and Fy = 345
  // MPa give 40.6 and 179.7.
  switch (ElementSlenderness(dOverT, 0.07 * e / fy, 0.31 * e / fy).Class()) {
    case ElementClass::Compact: return std::nullopt;
    // With the same steel and D/t = 60 the stress is 70 + 345 = 415 MPa.
    case ElementClass::Noncompact: return (0.021 * e / dOverT + fy) * sModulus;
    case ElementClass::Slender: return 0.33 * e / dOverT * sModulus;
  }
  throw services::InvalidOperationError("the wall of a round hollow section has no element class");
}

FlexureResult FlexureLimitStates::ForCompactShapes(const SectionProperties& s, const FlexureLimits& limits, double cb,
                                                   double lb) {
  FlexureResult result;
  const FlexureCase flexureCase = CaseOf(s);
  switch (flexureCase) {
    case FlexureCase::F2:
      // The missing yield strength is caught here and gives empty entries; further down, Required
      // would throw instead.
      if (!s.YieldStrength) {
        result.Yielding = Empty();
        result.LateralTorsionalBuckling = Empty();
        return result;
      }
      result.Yielding = ValueOf(*s.YieldStrength * s.PlasticModulusX);
      // F2.2(a): at Lb <= Lp lateral-torsional buckling does not apply (its formula would give Mp
      // and tie with yielding).
      result.LateralTorsionalBuckling = lb <= limits.Lp
                                            ? detail::NotApplicable()
                                            : ValueOf(LimitStateMoments::IShapeLateralTorsional(s, limits, lb, cb));
      return result;
    case FlexureCase::F3:
      if (!s.YieldStrength) {
        result.LateralTorsionalBuckling = Empty();
        result.CompressionFlangeLocalBuckling = Empty();
        return result;
      }
      result.LateralTorsionalBuckling = NoncompactFlangeLateralTorsional(s, limits, lb, cb);
      result.CompressionFlangeLocalBuckling = ValueOf(LimitStateMoments::IShapeFlangeLocal(s));
      return result;
    case FlexureCase::F7: {
      // Only these four absences give empty entries. A missing wall dimension still throws from
      // the local buckling functions.
      if (!s.YieldStrength || !s.TorsionConstant || !s.BendingSectionModulus || !s.BendingPlasticModulus) {
        result.Yielding = Empty();
        result.LateralTorsionalBuckling = Empty();
        result.FlangeLocalBuckling = Empty();
        result.WebLocalBuckling = Empty();
        return result;
      }
      result.Yielding = ValueOf(*s.YieldStrength * *s.BendingPlasticModulus);
      result.FlangeLocalBuckling = detail::ValueOrNotApplicable(LimitStateMoments::HssFlangeLocal(s));
      const auto [web, applies] = LimitStateMoments::HssWebLocal(s);
      // The flag is inverted: a compact web passes true, and a web that buckles but has no moment
      // passes false, which keeps the two apart.
      result.WebLocalBuckling = detail::Result(web, !applies);
      result.LateralTorsionalBuckling =
          detail::ValueOrNotApplicable(LimitStateMoments::HssLateralTorsional(s, limits, lb, cb));
      return result;
    }
    default: WrongCase(flexureCase, "the compact-shape flexure", "F2, F3, F7");
  }
}

FlexureResult FlexureLimitStates::ForOpenAndRound(const SectionProperties& s) {
  FlexureResult result;
  const FlexureCase flexureCase = CaseOf(s);
  switch (flexureCase) {
    case FlexureCase::F6:
      if (!s.YieldStrength) {
        result.Yielding = Empty();
        result.FlangeLocalBuckling = Empty();
        return result;
      }
      // The same bound as mp in MinorAxisFlangeLocal, so the noncompact flange line starts at the
      // yielding moment.
      result.Yielding =
          ValueOf(std::min(*s.YieldStrength * s.PlasticModulusY, 1.6 * *s.YieldStrength * s.SectionModulusY));
      result.FlangeLocalBuckling = detail::ValueOrNotApplicable(LimitStateMoments::MinorAxisFlangeLocal(s));
      return result;
    case FlexureCase::F8:
      if (!s.YieldStrength || !s.BendingSectionModulus || !s.BendingPlasticModulus) {
        result.Yielding = Empty();
        result.LocalBuckling = Empty();
        return result;
      }
      result.Yielding = ValueOf(*s.YieldStrength * *s.BendingPlasticModulus);
      result.LocalBuckling = detail::ValueOrNotApplicable(LimitStateMoments::RoundHssLocal(s));
      return result;
    case FlexureCase::F12:
      result.Yielding = s.YieldStrength ? ValueOf(*s.YieldStrength * s.SectionModulusX) : Empty();
      // Only the first-yield moment Fy Sx is computed for F12; the two buckling entries stay
      // empty, not marked as not applicable.
      result.LateralTorsionalBuckling = Empty();
      result.LocalBuckling = Empty();
      return result;
    default: WrongCase(flexureCase, "the open and round shape flexure", "F6, F8, F12");
  }
}

// Cb from the largest moment and those at the quarter points, all as magnitudes, so the sign of
// bending has no effect. The samples must be evenly spaced along the unbraced length, since
// position is taken from the index.
double MomentGradientFactor(const numeric::BoundedVector& moments, bool uniform) {
  if (uniform) return 1.0;
  const std::int32_t n = moments.Count();
  const double mMax = std::fabs(moments.MaxAbs().Value());
  const auto at = [&moments, n](double fraction) {
    // The index is truncated: 9 samples give 2, 4 and 6, the exact quarter points, while 10 give
    // 2, 5 and 7. For 9 samples rising linearly from 0 to M at midspan and back, Cb = 12.5/(2.5 +
    // 1.5 + 4 + 1.5) = 1.32.
    return std::fabs(moments[static_cast<std::int32_t>(fraction * n)].Value());
  };
  return 12.5 * mMax / (2.5 * mMax + 3 * at(0.25) + 4 * at(0.5) + 3 * at(0.75));
}

}  // namespace engine::checks
