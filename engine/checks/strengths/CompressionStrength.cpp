// Compression strength of AISC 360 Chapter E.
#include "engine/checks/strengths/CompressionStrength.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/analysis/member/CheckValues.h"
#include "engine/checks/strengths/SectionKinds.h"
#include "engine/checks/strengths/detail/LimitStates.h"
#include "engine/checks/strengths/detail/Required.h"
#include "engine/loads/NewtonRootFinder.h"
#include "engine/records/SectionProperties.h"
#include "services/guard/Exceptions.h"

namespace engine::checks {

namespace {

using analysis::EffectiveLengths;
using analysis::RatioLimit;
using detail::Empty;
using detail::kPiSquared;
using detail::Required;
using detail::ValueOf;
using numeric::BoundedDouble;
using records::SectionProperties;
using records::SectionSymmetry;
using records::SharedCheckResult;

// Turns section properties and three effective lengths into compression strengths for buckling
// about x, about y and by torsion. Compute first classifies the section; both paths then find an
// elastic buckling stress, reduce it to a critical stress and multiply by an area, which on the
// slender path is itself reduced at that stress. The torsional stress depends on the symmetry of
// the section and comes from a closed form, a quadratic or a cubic. An elastic stress without
// limit, as at zero length, is carried as infinity, and the coupled formulas sort it out before
// they do arithmetic that would yield NaN.
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// The radii to pair with Lcx and Lcy, in that order.
struct Radii {
  double X;
  double Y;
};

// One pairing for single angles everywhere: x with the major principal radius rw, y with rz.
Radii FlexuralRadii(const SectionProperties& s) {
  // For an angle, Lcx and Lcy therefore count as lengths for bending about the principal axes w
  // and z, not the geometric ones.
  if (ShapeKindOf(s) == ShapeKind::SingleAngle) {
    return {Required(s.PrincipalRadiusW, "PrincipalRadiusW (rw)"), Required(s.PrincipalRadiusZ, "PrincipalRadiusZ (rz)")};
  }
  return {s.RadiusOfGyrationX, s.RadiusOfGyrationY};
}

// Euler stress. With e = 29000 and a slenderness of 100 it is 286219 / 10000 = 28.62. Zero length
// has no elastic limit and returns infinity before any division.
double ElasticStress(double e, double length, double radius) {
  if (length == 0) return kInfinity;
  const double slenderness = length / radius;
  return kPiSquared * e / (slenderness * slenderness);
}

// Fez of E4-9.
double TorsionalElasticStress(const SectionProperties& s, double lcz, double cw, double g, double j, double ag,
                              double ro) {
  // The length only enters through the warping term, so a zero length is unbounded only if there
  // is warping stiffness. With cw == 0 the term is dropped, which also avoids 0 / 0, and g * j
  // alone remains.
  if (lcz == 0 && cw != 0) return kInfinity;
  const double warping = cw == 0 ? 0.0 : kPiSquared * s.ElasticModulus * cw / (lcz * lcz);
  return (warping + g * j) / (ag * ro * ro);
}

// The lower root of E4-3 (and of E4-4 when one of its three stresses is unbounded): one of the
// two stresses unbounded leaves the other.
double CoupledStress(double fes, double fez, double h) {
  // Both tests must precede the formula, where an infinite sum would give infinity over infinity.
  if (std::isinf(fes)) return fez;
  if (std::isinf(fez)) return fes;
  const double sum = fes + fez;
  // For fes = 50, fez = 100 and h = 0.8 this is 93.75 * (1 - 0.5375) = 43.4, below both stresses.
  // With h = 1 there is no coupling and the result is the smaller of the two.
  return sum / (2 * h) * (1 - std::sqrt(1 - 4 * fes * fez * h / (sum * sum)));
}

BoundedDouble Bounded(double v) { return BoundedDouble::FromDouble(v); }

// Lets LowestPositiveCubicRoot test the leading coefficient with a plain comparison after a value
// that BoundedDouble counts as zero has been replaced by the default one.
BoundedDouble ZeroWithinBound(BoundedDouble v) { return v.IsZero() ? BoundedDouble() : v; }

// Coefficients run from the lowest power up, the reverse of the argument order of
// LowestPositiveCubicRoot, and both methods rely on that.
struct Cubic {
  std::array<BoundedDouble, 4> A;  // a0, a1, a2, a3

  BoundedDouble Value(BoundedDouble f) const { return ((A[3] * f + A[2]) * f + A[1]) * f + A[0]; }
  BoundedDouble Slope(BoundedDouble f) const {
    return (BoundedDouble(3) * A[3] * f + BoundedDouble(2) * A[2]) * f + A[1];
  }
};

// The one real root of a cubic without stationary points, by the cubic formula on the depressed
// cubic t³ + p t + q (p > 0 here).
double SingleRealRoot(double a3, double a2, double a1, double a0) {
  // Dividing by a3 requires it to be nonzero; the caller has ruled zero out. The substitution f =
  // t - b / 3 then removes the square term.
  const double b = a2 / a3;
  const double c = a1 / a3;
  const double d = a0 / a3;
  const double p = c - b * b / 3;
  const double q = 2 * b * b * b / 27 - b * c / 3 + d;
  // p > 0 keeps the radicand positive. For t³ + 3t - 4 it is 4 + 1, the two cube roots are 1.618
  // and -0.618, and their sum gives the root 1.
  const double root = std::sqrt(q * q / 4 + p * p * p / 27);
  // The second argument is negative whenever p > 0, so std::cbrt is needed; std::pow with a
  // fractional exponent would return NaN. Subtracting b / 3 undoes the shift.
  return std::cbrt(-q / 2 + root) + std::cbrt(-q / 2 - root) - b / 3;
}

// A root of the relaxed Newton search from `start`, searched again from where each search
// stopped until it no longer moves. One search stops once its growing error bound swamps its
// step, after narrowing the distance to the root by a factor of a few hundred; the restarts carry
// the root to full precision. Nothing when the first search finds no root.
std::optional<double> RefinedRoot(const loads::NewtonRootFinder::ScalarFunction& f,
                                  const loads::NewtonRootFinder::ScalarFunction& g, double start) {
  // The first search counts towards this cap, so at most eleven restarts follow.
  constexpr int kMaxSearches = 12;
  const auto first = loads::NewtonRootFinder::Solve(f, g, Bounded(start));
  if (!first) return std::nullopt;
  double root = first->Value();
  for (int i = 1; i < kMaxSearches; ++i) {
    // Only the plain value is passed on, so each restart begins without the error bound the
    // previous search built up.
    const auto next = loads::NewtonRootFinder::Solve(f, g, Bounded(root));
    // A restart that fails does not discard the result; the last root found stands.
    if (!next) break;
    const double moved = std::fabs(next->Value() - root);
    root = next->Value();
    // The tolerance is relative to the root. The comparison includes equality so that a root of
    // exactly zero that no longer moves also ends the loop.
    if (moved <= 1e-14 * std::fabs(root)) break;
  }
  return root;
}

double Ratio(const std::optional<double>& width, const char* widthName, const std::optional<double>& thickness,
             const char* thicknessName) {
  return Required(width, widthName) / Required(thickness, thicknessName);
}

// One element over its limit is enough to make the whole section slender.
bool AnyExceeds(std::initializer_list<RatioLimit> elements) {
  for (const RatioLimit& element : elements) {
    if (element.Exceeds()) return true;
  }
  return false;
}

RatioLimit Element(double ratio, double limit) {
  RatioLimit element;
  element.Ratio = ratio;
  element.Limit = limit;
  return element;
}

// The coefficient c1 of the effective-width formula. EffectiveArea passes 0 for the webs of
// I-shapes and channels and for lipped flanges, 1 for rectangular hollow walls and 2 for the other
// plates.
double C1Of(std::int32_t category) {
  switch (category) {
    case 0: return 0.18;
    case 1: return 0.20;
    case 2: return 0.22;
    default:
      throw std::out_of_range("the effective-width category " + std::to_string(category) +
                              " is not one of 0 (stiffened), 1 (hollow-section wall) and 2 (other)");
  }
}

}  // namespace

std::optional<records::CompressionResult> CompressionStrength::Compute(const SectionProperties& section, double lcx,
                                                                       double lcy, double lcz) {
  EffectiveLengths lengths;
  lengths.Lcx = lcx;
  lengths.Lcy = lcy;
  lengths.Lcz = lcz;
  const auto slender = CompressionClassification(section);
  // No classification means no result at all: the yield strength is absent or the section is a
  // general shape.
  if (!slender) return std::nullopt;
  return *slender ? Slender(section, lengths) : Nonslender(section, lengths);
}

records::CompressionResult CompressionStrength::Nonslender(const SectionProperties& s, const EffectiveLengths& lengths) {
  records::CompressionResult result;
  // Compute has already returned in this case, so the branch serves direct callers, who get three
  // empty entries instead of a missing result.
  if (!s.YieldStrength) {
    result.FlexuralBucklingX = Empty();
    result.FlexuralBucklingY = Empty();
    result.TorsionalBuckling = Empty();
    return result;
  }
  const double fy = *s.YieldStrength;
  const Radii r = FlexuralRadii(s);
  result.FlexuralBucklingX = ValueOf(s.Area * FlexuralBucklingStress(fy, s.ElasticModulus, lengths.Lcx / r.X));
  result.FlexuralBucklingY = ValueOf(s.Area * FlexuralBucklingStress(fy, s.ElasticModulus, lengths.Lcy / r.Y));
  // An angle whose legs are stocky enough skips the torsional limit state, which is reported as
  // empty and not as a zero strength.
  if (ShapeKindOf(s) == ShapeKind::SingleAngle && !SingleAngleTorsionCheck(s)) {
    result.TorsionalBuckling = Empty();
  } else {
    // The gross area serves both inside the elastic torsional stress and as the multiplier of the
    // critical stress.
    const auto fcr = CriticalCompressionStress(s, lengths, s.Area);
    result.TorsionalBuckling = fcr ? ValueOf(s.Area * *fcr) : Empty();
  }
  return result;
}

records::CompressionResult CompressionStrength::Slender(const SectionProperties& s, const EffectiveLengths& lengths) {
  records::CompressionResult result;
  if (!s.YieldStrength) {
    result.FlexuralBucklingX = Empty();
    result.FlexuralBucklingY = Empty();
    result.TorsionalBuckling = Empty();
    return result;
  }
  const double fy = *s.YieldStrength;
  const Radii r = FlexuralRadii(s);
  // The effective area depends on the critical stress, so each limit state gets its own area. A
  // lower stress leaves plate elements more effective, and one shared area would be wrong for the
  // other two states.
  const auto strength = [&s](std::optional<double> fcr) -> SharedCheckResult {
    if (!fcr) return Empty();
    const auto ae = EffectiveArea(s, *fcr);
    // EffectiveArea returns nothing for a round hollow section beyond the range of its formula,
    // and the entry is then empty.
    return ae ? ValueOf(*fcr * *ae) : Empty();
  };
  result.FlexuralBucklingX = strength(FlexuralBucklingStress(fy, s.ElasticModulus, lengths.Lcx / r.X));
  result.FlexuralBucklingY = strength(FlexuralBucklingStress(fy, s.ElasticModulus, lengths.Lcy / r.Y));
  if (ShapeKindOf(s) == ShapeKind::SingleAngle && !SingleAngleTorsionCheck(s)) {
    result.TorsionalBuckling = Empty();
  } else {
    // The elastic torsional stress is still found with the gross area; the reduction applies only
    // when the stress is turned into a strength.
    result.TorsionalBuckling = strength(CriticalCompressionStress(s, lengths, s.Area));
  }
  return result;
}

std::optional<bool> CompressionClassification(const SectionProperties& s) {
  if (!s.YieldStrength) return std::nullopt;
  const double e = s.ElasticModulus;
  const double fy = *s.YieldStrength;
  // The plate limits scale with this root. For E = 29000 and Fy = 50 it is 24.08, so an I-shape is
  // slender above 13.5 in the flange or 35.9 in the web.
  const double r = std::sqrt(e / fy);
  switch (ShapeKindOf(s)) {
    case ShapeKind::RoundHss:
      // Round walls are limited by E / Fy itself, not by its root: 0.11 * 580 = 63.8 for the same
      // steel.
      return AnyExceeds({Element(Ratio(s.OutsideDiameter, "OutsideDiameter (D)", s.WallThickness, "WallThickness (t)"),
                                 0.11 * e / fy)});
    case ShapeKind::RectangularHss:
      return AnyExceeds(
          {Element(Ratio(s.FlangeWidth, "FlangeWidth (b)", s.WallThickness, "WallThickness (t)"), 1.40 * r),
           Element(Ratio(s.WebHeight, "WebHeight (h)", s.WallThickness, "WallThickness (t)"), 1.40 * r)});
    case ShapeKind::IShape:
    case ShapeKind::Channel:
    case ShapeKind::LippedChannel:
      return AnyExceeds(
          {Element(Ratio(s.FlangeWidth, "FlangeWidth (b)", s.FlangeThickness, "FlangeThickness (tf)"), 0.56 * r),
           Element(Ratio(s.WebHeight, "WebHeight (h)", s.WebThickness, "WebThickness (tw)"), 1.49 * r)});
    case ShapeKind::Tee:
      return AnyExceeds(
          {Element(Ratio(s.FlangeWidth, "FlangeWidth (b)", s.FlangeThickness, "FlangeThickness (tf)"), 0.56 * r),
           Element(Ratio(s.WebHeight, "WebHeight (h)", s.WebThickness, "WebThickness (tw)"), 0.75 * r)});
    case ShapeKind::SingleAngle:
    case ShapeKind::DoubleAngle:
      return AnyExceeds(
          {Element(Ratio(s.FlangeWidth, "FlangeWidth (b)", s.WallThickness, "WallThickness (t)"), 0.45 * r),
           Element(Ratio(s.WebHeight, "WebHeight (h)", s.WallThickness, "WallThickness (t)"), 0.45 * r)});
    case ShapeKind::RoundBar:
    // Solid bars have no thin plate elements, so they take the nonslender path.
    case ShapeKind::RectangularBar: return false;
    case ShapeKind::GeneralShape: return std::nullopt;
  }
  return std::nullopt;
}

// Inelastic curve up to Fy / Fe = 2.25, reduced elastic stress beyond. The branches nearly meet
// there, at 0.390 Fy. For Fy = 50 and Fe = 28.62 the ratio is 1.747 and the result 24.1. An
// infinite Fe gives a ratio of 0 and hence the full yield stress.
double CriticalStress(double fy, double fe) {
  const double ratio = fy / fe;
  if (ratio <= 2.25) return std::pow(0.658, ratio) * fy;
  return 0.877 * fe;
}

double FlexuralBucklingStress(double fy, double e, double slenderness) {
  // Avoids dividing by zero and gives what CriticalStress would return for an unbounded stress.
  if (slenderness == 0) return fy;
  return CriticalStress(fy, kPiSquared * e / (slenderness * slenderness));
}

std::optional<double> CriticalCompressionStress(const SectionProperties& s, const EffectiveLengths& lengths,
                                                double ag) {
  // An absent input yields nothing here, while an unbounded elastic stress is a valid answer and
  // ends up as the yield stress.
  if (!s.YieldStrength) return std::nullopt;
  const auto fe = TorsionalBucklingStress(s, lengths, ag);
  if (!fe) return std::nullopt;
  return CriticalStress(*s.YieldStrength, *fe);
}

std::optional<double> TorsionalBucklingStress(const SectionProperties& s, const EffectiveLengths& lengths, double ag) {
  const double e = s.ElasticModulus;
  switch (s.Symmetry) {
    case SectionSymmetry::Double: {
      // An absent warping constant stops the calculation, but a stored zero is a real value and is
      // handled next.
      if (!s.WarpingConstant || !s.ShearModulus || !s.TorsionConstant) return std::nullopt;
      const double cw = *s.WarpingConstant;
      const double gj = *s.ShearModulus * *s.TorsionConstant;
      // Tested before the length, because without warping the torsional stress does not depend on
      // Lcz and stays finite even at zero length.
      if (cw == 0) return gj / (s.InertiaX + s.InertiaY);
      if (lengths.Lcz == 0) return kInfinity;
      // This branch divides by the sum of the inertias, so ag plays no part in it.
      return (kPiSquared * e * cw / (lengths.Lcz * lengths.Lcz) + gj) / (s.InertiaX + s.InertiaY);
    }
    case SectionSymmetry::Single: {
      double length = 0;
      double radius = 0;
      // Flexure about the axis of symmetry is what couples with torsion, so the kind decides which
      // length and radius enter: x for channels, y for tees and I-shapes.
      switch (ShapeKindOf(s)) {
        case ShapeKind::Channel:
        case ShapeKind::LippedChannel:
          length = lengths.Lcx;
          radius = s.RadiusOfGyrationX;
          break;
        case ShapeKind::Tee:
        case ShapeKind::IShape:
          length = lengths.Lcy;
          radius = s.RadiusOfGyrationY;
          break;
        case ShapeKind::SingleAngle:
          // The axis of symmetry of an equal-leg angle is its major principal axis w.
          if (!s.PrincipalRadiusW) return std::nullopt;
          // Same pairing of Lcx with rw as in FlexuralRadii.
          length = lengths.Lcx;
          radius = *s.PrincipalRadiusW;
          break;
        default:
          throw std::invalid_argument("a singly symmetric " + std::string(ToText(ShapeKindOf(s))) +
                                      " has no axis of symmetry for flexural-torsional buckling; allowed: IShape, "
                                      "Channel, LippedChannel, Tee, SingleAngle");
      }
      if (!s.WarpingConstant || !s.ShearModulus || !s.TorsionConstant || !s.FlexuralConstant ||
          !s.PolarRadiusOfGyration) {
        return std::nullopt;
      }
      const double fes = ElasticStress(e, length, radius);
      const double fez = TorsionalElasticStress(s, lengths.Lcz, *s.WarpingConstant, *s.ShearModulus,
                                                *s.TorsionConstant, ag, *s.PolarRadiusOfGyration);
      if (std::isinf(fes) && std::isinf(fez)) return kInfinity;
      return CoupledStress(fes, fez, *s.FlexuralConstant);
    }
    default: return UnsymmetricBucklingStress(s, lengths, ag);
  }
}

std::optional<double> UnsymmetricBucklingStress(const SectionProperties& s, const EffectiveLengths& lengths,
                                                double ag) {
  if (!s.ShearModulus || !s.TorsionConstant || !s.WarpingConstant || !s.PolarRadiusOfGyration) return std::nullopt;
  const bool angle = ShapeKindOf(s) == ShapeKind::SingleAngle;
  std::optional<double> xo = s.ShearCenterX;
  std::optional<double> yo = s.ShearCenterY;
  double rx = s.RadiusOfGyrationX;
  double ry = s.RadiusOfGyrationY;
  // An angle needs its shear centre in principal coordinates, since the stresses below are taken
  // about w and z.
  if (angle) {
    // Principal axes: x' (w) with rw and Lcx, y' (z) with rz and Lcy.
    rx = Required(s.PrincipalRadiusW, "PrincipalRadiusW (rw)");
    ry = Required(s.PrincipalRadiusZ, "PrincipalRadiusZ (rz)");
    if (!xo || !yo || !s.PrincipalAngle) return std::nullopt;
    const double c = std::cos(*s.PrincipalAngle);
    const double sn = std::sin(*s.PrincipalAngle);
    // Rotates by the principal angle, in radians. A centre at (1, 1) and an angle of 45 degrees
    // gives xo = 1.414 and yo = 0, that is, on the w axis. Both lines read from s because xo is
    // already overwritten when yo is computed.
    xo = *s.ShearCenterX * c + *s.ShearCenterY * sn;
    yo = *s.ShearCenterY * c - *s.ShearCenterX * sn;
  }
  // Other shapes reach this with the stored coordinates, and either one missing ends the
  // calculation.
  if (!xo || !yo) return std::nullopt;
  const double e = s.ElasticModulus;
  const double fex = ElasticStress(e, lengths.Lcx, rx);
  const double fey = ElasticStress(e, lengths.Lcy, ry);
  const double ro = *s.PolarRadiusOfGyration;
  const double fez =
      TorsionalElasticStress(s, lengths.Lcz, *s.WarpingConstant, *s.ShearModulus, *s.TorsionConstant, ag, ro);
  const double x = (*xo / ro) * (*xo / ro);
  const double y = (*yo / ro) * (*yo / ro);
  // An unbounded stress divides out of E4-4 and leaves the quadratic of the other two, which is
  // E4-3 with H = 1 - (the other axis's shear-centre term).
  const int unbounded = int(std::isinf(fex)) + int(std::isinf(fey)) + int(std::isinf(fez));
  // With two stresses unbounded the equation reduces to a single linear factor, so the remaining
  // stress is the answer and the shear-centre terms vanish.
  if (unbounded >= 2) {
    if (!std::isinf(fex)) return fex;
    if (!std::isinf(fey)) return fey;
    if (!std::isinf(fez)) return fez;
    return kInfinity;
  }
  // Without a torsional limit both shear-centre terms drop out, and the lower flexural stress
  // governs.
  if (std::isinf(fez)) return std::min(fex, fey);
  if (std::isinf(fex)) return CoupledStress(fey, fez, 1 - y);
  if (std::isinf(fey)) return CoupledStress(fex, fez, 1 - x);
  const BoundedDouble bx = Bounded(fex);
  const BoundedDouble by = Bounded(fey);
  const BoundedDouble bz = Bounded(fez);
  const BoundedDouble cx = Bounded(x);
  const BoundedDouble cy = Bounded(y);
  // E4-4 multiplied out by powers of the stress. With the shear centre at the centroid, x and y
  // are 0, the cubic factors into the three separate stresses and its lowest root is the smallest
  // of them.
  const BoundedDouble a3 = BoundedDouble(1) - cx - cy;
  const BoundedDouble a2 = -bx - by - bz + by * cx + bx * cy;
  const BoundedDouble a1 = bx * by + bx * bz + by * bz;
  const BoundedDouble a0 = -(bx * by * bz);
  return LowestPositiveCubicRoot(a3, a2, a1, a0);
}

std::optional<double> LowestPositiveCubicRoot(BoundedDouble a3, BoundedDouble a2, BoundedDouble a1, BoundedDouble a0) {
  const Cubic cubic{{ZeroWithinBound(a0), ZeroWithinBound(a1), ZeroWithinBound(a2), ZeroWithinBound(a3)}};
  // A vanishing leading coefficient leaves no cubic, and the divisions below would fail.
  if (cubic.A[3].Value() == 0) return std::nullopt;
  const double a = 3 * cubic.A[3].Value();
  const double b = 2 * cubic.A[2].Value();
  const double c = cubic.A[1].Value();
  // Discriminant of the derivative, whose roots are the stationary points. When it is negative the
  // cubic is monotonic and has exactly one real root.
  const double discriminant = b * b - 4 * a * c;
  if (discriminant < 0) {
    const double root = SingleRealRoot(cubic.A[3].Value(), cubic.A[2].Value(), cubic.A[1].Value(), cubic.A[0].Value());
    return root > 0 ? std::optional(root) : std::nullopt;
  }
  // For a positive leading coefficient s1 lies below s2, and three real roots are separated by
  // these two points.
  const double s1 = (-b - std::sqrt(discriminant)) / (2 * a);
  const double s2 = (-b + std::sqrt(discriminant)) / (2 * a);
  const loads::NewtonRootFinder::ScalarFunction f = [&cubic](BoundedDouble v) { return cubic.Value(v); };
  const loads::NewtonRootFinder::ScalarFunction g = [&cubic](BoundedDouble v) { return cubic.Slope(v); };
  std::optional<double> lowest;
  // One start below, one between and one above positive stationary points. For the roots 1, 2 and
  // 3 the points are 1.423 and 2.577 and the starts 0.711, 2 and 3.866, one near each root.
  for (const double start : {0.5 * s1, s1 + 0.5 * (s2 - s1), 1.5 * s2}) {
    const auto root = RefinedRoot(f, g, start);
    // Searches may meet at the same root or find none, so the smallest positive result is kept
    // whatever the start it came from.
    if (root && *root > 0 && (!lowest || *root < *lowest)) lowest = root;
  }
  return lowest;
}

std::optional<double> EffectiveArea(const SectionProperties& s, double fcr) {
  const double e = s.ElasticModulus;
  const double fy = Required(s.YieldStrength, "YieldStrength (Fy)");
  const double r = std::sqrt(e / fy);
  // Returns the lost fraction of a plate's width at this stress; the cases multiply it by the
  // plate's area and subtract that from the gross area.
  const auto lost = [fy, fcr](std::int32_t category, double ratio, double limit) {
    return EffectiveWidthLoss(category, ratio, limit, fy, fcr);
  };
  switch (ShapeKindOf(s)) {
    case ShapeKind::RectangularHss: {
      const double t = Required(s.WallThickness, "WallThickness (t)");
      const double b = Required(s.FlangeWidth, "FlangeWidth (b)");
      const double h = Required(s.WebHeight, "WebHeight (h)");
      return s.Area - 2 * lost(1, b / t, 1.40 * r) * b * t - 2 * lost(1, h / t, 1.40 * r) * h * t;
    }
    case ShapeKind::RoundHss:
      return RoundHssEffectiveArea(e, fy, Ratio(s.OutsideDiameter, "OutsideDiameter (D)", s.WallThickness,
                                                "WallThickness (t)"),
                                   s.Area);
    case ShapeKind::Tee: {
      const double bf = Required(s.MinFlangeWidth, "MinFlangeWidth (bf)");
      const double b = Required(s.FlangeWidth, "FlangeWidth (b)");
      const double tf = Required(s.FlangeThickness, "FlangeThickness (tf)");
      const double h = Required(s.WebHeight, "WebHeight (h)");
      const double tw = Required(s.WebThickness, "WebThickness (tw)");
      const double d = Required(s.Depth, "Depth (d)");
      // The flange loss is taken over the flange clear of the stem, and the stem loss over the
      // full depth d, although the stem's slenderness uses h.
      return s.Area - lost(2, b / tf, 0.56 * r) * (bf - tw) * tf - lost(2, h / tw, 0.75 * r) * d * tw;
    }
    case ShapeKind::SingleAngle:
    case ShapeKind::DoubleAngle: {
      const double t = Required(s.WallThickness, "WallThickness (t)");
      const double b = Required(s.FlangeWidth, "FlangeWidth (b)");
      const double h = Required(s.WebHeight, "WebHeight (h)");
      return s.Area - lost(2, b / t, 0.45 * r) * b * t - lost(2, h / t, 0.45 * r) * h * t;
    }
    case ShapeKind::IShape:
    case ShapeKind::Channel:
    case ShapeKind::LippedChannel: {
      // A lip stiffens the flange edge, which moves it from category 2 to 0; its slenderness limit
      // stays that of an unlipped flange.
      const std::int32_t flangeCategory = ShapeKindOf(s) == ShapeKind::LippedChannel ? 0 : 2;
      const double bf = Required(s.MinFlangeWidth, "MinFlangeWidth (bf)");
      const double b = Required(s.FlangeWidth, "FlangeWidth (b)");
      const double tf = Required(s.FlangeThickness, "FlangeThickness (tf)");
      const double h = Required(s.WebHeight, "WebHeight (h)");
      const double tw = Required(s.WebThickness, "WebThickness (tw)");
      // The flange ratio uses b, but the lost area is counted over bf for each of the two flanges.
      return s.Area - 2 * lost(flangeCategory, b / tf, 0.56 * r) * bf * tf - lost(0, h / tw, 1.49 * r) * h * tw;
    }
    case ShapeKind::RoundBar:
    case ShapeKind::RectangularBar:
    case ShapeKind::GeneralShape: break;
  }
  // Compute does not get here, since bars classify as nonslender and general shapes as unknown; a
  // direct call to EffectiveArea or Slender can.
  throw services::InvalidOperationError("a " + std::string(ToText(ShapeKindOf(s))) +
                                        " has no effective-area rule; allowed: hollow sections, tees, angles, "
                                        "I-shapes and channels");
}

// Smaller root of c1 * c² - c + 1 = 0, which makes the loss start from zero at the slenderness
// limit. It is 1.31, 1.38 and 1.49 for categories 0, 1 and 2, and is real only while c1 does not
// exceed 0.25.
double EffectiveWidthC2(std::int32_t category) {
  const double c1 = C1Of(category);
  return (1 - std::sqrt(1 - 4 * c1)) / (2 * c1);
}

double EffectiveWidthLoss(std::int32_t category, double lambda, double lambdaR, double fy, double fcr) {
  // Looked up before the early return, so an unknown category throws even for a plate that loses
  // nothing.
  const double c1 = C1Of(category);
  // The limit rises as fcr drops below fy, so a member that buckles at a low stress keeps more of
  // its width. fcr must be positive.
  if (lambda <= lambdaR * std::sqrt(fy / fcr)) return 0;
  const double c2 = EffectiveWidthC2(category);
  const double elastic = (c2 * lambdaR / lambda) * (c2 * lambdaR / lambda) * fy / fcr;  // Fel/Fcr
  // For category 2, a ratio of 20, a limit of 13.49 and fcr = fy, elastic is 1.004 and about 22
  // percent of the width is lost.
  return 1 - std::sqrt(elastic) + c1 * elastic;
}

std::optional<double> RoundHssEffectiveArea(double e, double fy, double dOverT, double ag) {
  if (dOverT <= 0.11 * e / fy) return ag;
  // With E / Fy = 580 and D/t = 100 the factor is 0.220 + 0.667 = 0.887. The formula ends at D/t =
  // 261, and from there on no area is returned.
  if (dOverT < 0.45 * e / fy) return (0.038 * e / (fy * dOverT) + 2.0 / 3.0) * ag;
  return std::nullopt;
}

bool SingleAngleTorsionCheck(const SectionProperties& s) {
  if (!s.WallThickness || !s.YieldStrength) return false;
  // Takes the longer leg, an absent dimension counting as zero. With Fy = 50 and E = 29000 the
  // limit is 17.1, so a leg of 5 at a thickness of 0.25, a ratio of 20, needs the torsional check.
  const double leg = std::max(s.FlangeWidth.value_or(0), s.Depth.value_or(0));
  return leg / *s.WallThickness > 0.71 * std::sqrt(s.ElasticModulus / *s.YieldStrength);
}

std::optional<double> EffectiveLengthFactor(const EndRestraint& restraint) {
  // The order of the enumerators matters: the swap below sorts the two ends by it, so each pair
  // needs testing in one order only.
  enum End { Fixed, Pinned, Guided, Free };
  // True means the movement is restrained, so an end with both flags set is fixed and one with
  // neither is free.
  const auto endOf = [](bool translation, bool rotation) {
    if (translation && rotation) return Fixed;
    if (translation) return Pinned;
    if (rotation) return Guided;
    return Free;
  };
  End a = endOf(restraint.StartTranslation, restraint.StartRotation);
  End b = endOf(restraint.EndTranslation, restraint.EndRotation);
  if (a > b) std::swap(a, b);
  if (a == Fixed && b == Fixed) return 0.65;
  if (a == Fixed && b == Pinned) return 0.80;
  if (a == Fixed && b == Guided) return 1.2;
  if (a == Pinned && b == Pinned) return 1.0;
  if (a == Fixed && b == Free) return 2.1;
  if (a == Pinned && b == Guided) return 2.0;
  // Four pairs remain: pinned-free, guided-guided, guided-free and free-free. Each can move as a
  // rigid body without bending, so no finite factor exists.
  return std::nullopt;
}

}  // namespace engine::checks
