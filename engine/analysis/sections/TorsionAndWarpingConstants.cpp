// Torsion and warping constants of the shape kinds.
#include "engine/analysis/sections/TorsionAndWarpingConstants.h"

#include <algorithm>
#include <cmath>

#include "engine/analysis/sections/detail/ShapeCast.h"
#include "engine/codes/sections/ParametricShapes.h"
#include "engine/codes/sections/ShapeKinds.h"

namespace engine::analysis {

namespace {

using namespace engine::codes;
using detail::As;
using detail::Si;

// The coefficients c0 .. c4 of one junction set.
struct AlphaSet {
  double C0, C1, C2, C3, C4;

  // Only the ratios x/t and r/t count, so the unit of length cancels. For kRolledI with x/t = 0.5
  // and r/t = 1 the terms are -0.042 + 0.11 + 0.1355 - 0.04325 - 0.018125 = 0.142125.
  [[nodiscard]] double At(double x, double t, double r) const {
    return C0 + C1 * x / t + C2 * r / t + C3 * x * r / (t * t) + C4 * x * x / (t * t);
  }
};

// The values are positional, C0 to C4. This set serves I-sections and tees with parallel flanges,
// and is also the zero-slope end of the blend for tapered ones.
constexpr AlphaSet kRolledI{-0.042, 0.22, 0.1355, -0.0865, -0.0725};
constexpr AlphaSet kTaperedFlange{-0.0836, 0.2536, 0.1268, -0.0806, -0.0858};
constexpr AlphaSet kAngle{-0.0908, 0.2621, 0.1231, -0.0752, -0.0945};
// Differs from kAngle only in C1 (0.262 against 0.2621) and C2 (0.123 against 0.1231). Merging the
// two would shift the results of one kind slightly.
constexpr AlphaSet kParallelChannel{-0.0908, 0.262, 0.123, -0.0752, -0.0945};
constexpr AlphaSet kTaperedChannel{-0.1325, 0.3015, 0.14, -0.107, -0.0956};

constexpr double kPiTorsion = 3.141592653589793;
constexpr double kFourMinusPi = 0.8584073464102069;       // corner area of the rounded box, per R²
constexpr double kPiOver32 = 0.09817477042468103;
constexpr double kSqrt37 = 6.082762530298219;             // sqrt(1 + 1/s²) at s = 1/6
constexpr double kTwiceEdgeAtOneSixth = 0.2487489197530864;  // 2 V(1/6)

double Cube(double x) { return x * x * x; }
double Fourth(double x) { return x * x * x * x; }

// An absent radius counts as a sharp corner, so the r terms of alpha and of the inscribed circle
// drop out.
double RootRadiusOf(const std::optional<numeric::Quantity>& radius) { return radius ? Si(*radius) : 0.0; }

// The slope when it tapers the flange; none for an absent, zero or negative one.
std::optional<double> TaperOf(const std::optional<double>& slope) {
  // The comparison is strict, so a slope of exactly kLeastSlope is no taper; a NaN slope fails it
  // as well.
  if (slope && *slope > TorsionAndWarpingConstants::kLeastSlope) return slope;
  return std::nullopt;
}

// Takes the common base of the I-section and the channel, so one helper serves both. With unequal
// flanges the thinner one governs the terms built on it.
double ThinnerFlangeThickness(const TwoFlangeShape& shape) {
  return std::min(Si(shape.BottomFlangeThickness), Si(shape.TopFlangeThickness));
}

double NarrowerFlangeWidth(const TwoFlangeShape& shape) {
  return std::min(Si(shape.BottomFlangeWidth), Si(shape.TopFlangeWidth));
}

// Cw of a channel of flange thickness tf, web thickness tw and mid-line flange width b' and web
// height h'.
double ChannelWarping(double tf, double tw, double b, double h) {
  // e is the shear centre's distance from the web mid-line as a fraction of b. With tf = tw and h
  // = 3b it is 1 / (1 + 2) = 1/3; the first bracket below then vanishes and the result is tf h² b³
  // / 12.
  const double e = 1.0 / (h * tw / (3.0 * b * tf) + 2.0);
  return tf * (h * h) * Cube(b) * ((1.0 - 3.0 * e) / 6.0 + (e * e / 2.0) * (h * tw / (6.0 * b * tf) + 1.0));
}

// Cw of an angle of equal thickness t and legs a and b (mid-line lengths a - t/2, b - t/2).
double AngleWarping(double t, double height, double width) {
  // The legs are passed as full outer lengths and half the thickness comes off here, so a caller
  // must not shorten them first.
  return Cube(t) / 36.0 * (Cube(height - t / 2.0) + Cube(width - t / 2.0));
}

}  // namespace

// The public alpha functions expose the same sets that the torsion formulas below read directly,
// so a changed coefficient moves both.
double TorsionAndWarpingConstants::IBeamAlpha(double x, double t, double r) { return kRolledI.At(x, t, r); }
double TorsionAndWarpingConstants::TaperedFlangeAlpha(double x, double t, double r) {
  return kTaperedFlange.At(x, t, r);
}
double TorsionAndWarpingConstants::AngleAlpha(double x, double t, double r) { return kAngle.At(x, t, r); }
double TorsionAndWarpingConstants::ParallelChannelAlpha(double x, double t, double r) {
  return kParallelChannel.At(x, t, r);
}
double TorsionAndWarpingConstants::TaperedChannelAlpha(double x, double t, double r) {
  return kTaperedChannel.At(x, t, r);
}

double TorsionAndWarpingConstants::EdgeCoefficient(double s) {
  // At s = 0 this is 0.105, the correction for one square plate end. The parallel-flange formulas
  // write its multiples out: 0.21 for two ends, 0.42 for four. At s = 1/6 it is half of
  // kTwiceEdgeAtOneSixth.
  return 0.105 + 0.1 * s + 0.0848 * (s * s) + 0.0675 * Cube(s) + 0.0515 * Fourth(s);
}

double TorsionAndWarpingConstants::IBeamTorsion(const IBeamShape& shape) {
  const double r = RootRadiusOf(shape.RootRadius);
  const double tw = Si(shape.WebThickness);
  const double tf = ThinnerFlangeThickness(shape);
  const double tb = Si(shape.BottomFlangeThickness);
  const double tt = Si(shape.TopFlangeThickness);
  // The diameter of the circle inscribed where web and flange meet. Without a fillet, tf = 0.010
  // and tw = 0.008 give (0.0001 + 0.000016) / 0.010 = 0.0116.
  const double d = ((r + tf) * (r + tf) + tw * (r + tw / 4.0)) / (2.0 * r + tf);
  const double alpha = kRolledI.At(tw, tf, r);
  // Each flange enters with its own width and thickness, and the web with the clear height between
  // them. The junction term is doubled for the two junctions; it and the four end corrections use
  // the thinner flange throughout.
  return Si(shape.BottomFlangeWidth) * Cube(tb) / 3.0 + Si(shape.TopFlangeWidth) * Cube(tt) / 3.0 +
         (Si(shape.Height) - tb - tt) * Cube(tw) / 3.0 + 2.0 * alpha * Fourth(d) - 0.42 * Fourth(tf);
}

double TorsionAndWarpingConstants::TaperedIBeamTorsion(const IBeamShape& shape) {
  // TorsionConstant makes the same test, but this function can also be called directly, and the
  // terms below divide by s.
  const std::optional<double> taper = TaperOf(shape.FlangeSlope);
  if (!taper) return IBeamTorsion(shape);
  const double s = *taper;
  const double r = RootRadiusOf(shape.RootRadius);
  const double tw = Si(shape.WebThickness);
  const double tf = ThinnerFlangeThickness(shape);
  const double bf = NarrowerFlangeWidth(shape);
  // The nominal thickness tf holds halfway along the overhang, so the edge (t1) and the web face
  // (t2) each lie a quarter of bf - tw away. With bf - tw = 0.12, s = 0.1 and tf = 0.012 the shift
  // is 0.003, giving 0.009 and 0.015.
  const double t1 = tf - s * (bf - tw) / 4.0;
  const double t2 = tf + s * (bf - tw) / 4.0;
  // As s tends to zero, m tends to r and g to tf, so d passes into the parallel-flange expression
  // of IBeamTorsion.
  const double m = s * (r * std::sqrt(1.0 + 1.0 / (s * s)) - r - tw / 2.0);
  // The flange thickness carried on along the slope to the web's centre line, half the flange
  // width from the edge.
  const double g = s * bf / 2.0 + t1;
  const double d = ((m + g) * (m + g) + tw * (r + tw / 4.0)) / (g + r + m);
  const double alphaI = kRolledI.At(tw, tf, r);
  const double alphaT = kTaperedFlange.At(tw, t2, r);
  // Linear in the slope: s = 0 gives alphaI, s = 1/6 gives alphaT and s = 1/12 the mean of both.
  // Nothing clamps it, so a steeper slope extrapolates.
  const double alpha = alphaI + 6.0 * s * (alphaT - alphaI);
  // The first term sums t³/3 along the four tapering overhangs, and the second adds the two flange
  // pieces over the web. With t1 = t2 = t the first becomes 2/3 (bf - tw) t³, the parallel case.
  // Both flanges are taken as the narrower and thinner one.
  return (bf - tw) * (t1 + t2) * (t1 * t1 + t2 * t2) / 6.0 + (2.0 / 3.0) * tw * Cube(t2) +
         (Si(shape.Height) - 2.0 * t2) * Cube(tw) / 3.0 + 2.0 * alpha * Fourth(d) -
         4.0 * EdgeCoefficient(s) * Fourth(t1);
}

double TorsionAndWarpingConstants::ChannelTorsion(const ChannelShape& shape) {
  // No separate parallel formula is needed: nothing here divides by s, and at zero t1 and t2 both
  // equal tf.
  const double s = TaperOf(shape.FlangeSlope).value_or(0.0);
  const double r = RootRadiusOf(shape.RootRadius);
  const double tw = Si(shape.WebThickness);
  const double bf = NarrowerFlangeWidth(shape);
  const double tf = ThinnerFlangeThickness(shape);
  // The overhang lies on one side of the web and is the full bf - tw, so its midpoint is half of
  // that from each end, not a quarter as in the I-section.
  const double t1 = tf - s * (bf - tw) / 2.0;
  const double t2 = tf + s * (bf - tw) / 2.0;
  const double alphaP = kParallelChannel.At(tw, t2, r);
  const double alphaC = kTaperedChannel.At(tw, t2, r);
  const double alpha = alphaP + 6.0 * s * (alphaC - alphaP);
  // Algebraically this is s again. The division makes the result NaN when the flange is as narrow
  // as the web, even without a taper.
  const double edgeSlope = (t2 - t1) / (bf - tw);
  const double edge = EdgeCoefficient(edgeSlope);
  const double g = t2 - r * ((1.0 + edgeSlope) - std::sqrt(1.0 + edgeSlope));
  const double d = 2.0 * (3.0 * r + tw + g - std::sqrt(2.0 * (2.0 * r + tw) * (2.0 * r + g)));
  // Two tips taper and take the edge coefficient with t1; the two square ends at the back of the
  // web take 2 x 0.105 = 0.21 with t2.
  return (bf - tw) * (t1 + t2) * (t1 * t1 + t2 * t2) / 6.0 + (2.0 / 3.0) * tw * Cube(t2) +
         (Si(shape.Height) - 2.0 * t2) * Cube(tw) / 3.0 + 2.0 * alpha * Fourth(d) - 2.0 * edge * Fourth(t1) -
         0.21 * Fourth(t2);
}

double TorsionAndWarpingConstants::TeeTorsion(const TeeShape& shape) {
  const double r = RootRadiusOf(shape.RootRadius);
  const double tf = Si(shape.FlangeThickness);
  const double tw = Si(shape.WebThickness);
  const double bf = Si(shape.FlangeWidth);
  const double d = ((r + tf) * (r + tf) + tw * (r + tw / 4.0)) / (2.0 * r + tf);
  const double alpha = kRolledI.At(tw, tf, r);
  // There is one junction, so alpha is not doubled. Two flange ends take 0.21 and the free end of
  // the stem takes 0.105.
  return bf * Cube(tf) / 3.0 + (Si(shape.Height) - tf) * Cube(tw) / 3.0 + alpha * Fourth(d) - 0.21 * Fourth(tf) -
         0.105 * Fourth(tw);
}

double TorsionAndWarpingConstants::TaperedTeeTorsion(const TeeShape& shape) {
  const std::optional<double> taper = TaperOf(shape.FlangeSlope);
  if (!taper) return TeeTorsion(shape);
  const double s = *taper;
  const double r = RootRadiusOf(shape.RootRadius);
  const double tf = Si(shape.FlangeThickness);
  const double tw = Si(shape.WebThickness);
  const double bf = Si(shape.FlangeWidth);
  // A quarter of the overhangs times the fixed slope: 1/4 x 1/6 = 1/24. With bf - tw = 0.12 the
  // thickness changes by 0.005 each way.
  const double t1 = tf - (bf - tw) / 24.0;
  const double t2 = tf + (bf - tw) / 24.0;
  const double g = t1 + bf / 12.0;
  // The m of TaperedIBeamTorsion with s = 1/6 put in, where the square root becomes sqrt(1 + 36);
  // bf / 12 in g is likewise s bf / 2.
  const double m = (r * kSqrt37 - r - tw / 2.0) / 6.0;
  const double d = ((g + m) * (g + m) + tw * (r + tw / 4.0)) / (g + r + m);
  const double alphaI = kRolledI.At(tw, tf, r);
  const double alphaT = kTaperedFlange.At(tw, t2, r);
  const double alpha = alphaI + 6.0 * s * (alphaT - alphaI);
  // The first two terms are half of those in TaperedIBeamTorsion, for one flange instead of two.
  return tw * Cube(t2) / 3.0 + (t1 * t1 + t2 * t2) * (t1 + t2) * (bf - tw) / 12.0 +
         (Si(shape.Height) - 2.0 * t2) * Cube(tw) / 3.0 + alpha * Fourth(d) - kTwiceEdgeAtOneSixth * Fourth(t1) -
         0.105 * Fourth(tw);
}

double TorsionAndWarpingConstants::AngleTorsion(const AngleShape& shape) {
  const double r = RootRadiusOf(shape.RootRadius);
  const double th = Si(shape.HorizontalLegThickness);
  const double tv = Si(shape.VerticalLegThickness);
  // With sharp corners and equal legs of thickness t this gives 2 (2t - 1.4142t), about 1.17t.
  const double d = 2.0 * (3.0 * r + tv + th - std::sqrt(2.0 * (2.0 * r + th) * (2.0 * r + tv)));
  const double alpha = kAngle.At(tv, th, r);
  return Si(shape.Width) * Cube(th) / 3.0 + Cube(tv) * (Si(shape.Height) - th) / 3.0 + alpha * Fourth(d) -
         0.21 * Fourth(th) - 0.105 * Fourth(tv);
}

double TorsionAndWarpingConstants::RectangleTorsion(const RectangleShape& shape) {
  const double h = Si(shape.Height);
  const double w = Si(shape.Width);
  // Sorting the half sides makes the result the same whichever side is called the height. A square
  // of side 2 has a = b = 1 and gives 16/3 - 3.36 x 11/12 = 2.2533.
  const double a = std::max(h, w) / 2.0;
  const double b = std::min(h, w) / 2.0;
  return a * Cube(b) * (16.0 / 3.0 - 3.36 * (b / a) * (1.0 - Fourth(b) / (12.0 * Fourth(a))));
}

double TorsionAndWarpingConstants::RectangularHollowTorsion(const RectangularHollowShape& shape,
                                                           CornerRadiusSource radii) {
  const double h = Si(shape.Height);
  const double b = Si(shape.Width);
  const double tf = Si(shape.FlangeThickness);
  const double tw = Si(shape.WebThickness);
  const double t = std::min(tf, tw);
  // One radius alone is not enough; unless both are present the wall thickness sets r.
  const bool ownRadii = radii == CornerRadiusSource::Section && shape.OuterCornerRadius && shape.InnerCornerRadius;
  const double r = ownRadii ? (Si(*shape.OuterCornerRadius) + Si(*shape.InnerCornerRadius)) / 2.0 : 1.5 * t;
  // The wall mid-line: the top and bottom walls are tf thick, the side walls tw.
  const double midHeight = h - tf;
  const double midWidth = b - tw;
  // Rounding cuts (4 - pi) r² off the sharp-cornered area. Each corner also swaps 2r of straight
  // wall for an arc of pi r / 2, which over four corners shortens the perimeter by 2r (4 - pi).
  const double enclosed = midHeight * midWidth - kFourMinusPi * (r * r);
  const double perimeter = 2.0 * (midHeight + midWidth) - 2.0 * r * kFourMinusPi;
  return 4.0 * (enclosed * enclosed) * t / perimeter;
}

std::optional<double> TorsionAndWarpingConstants::TorsionConstant(const ParametricShape& shape,
                                                                  CornerRadiusSource radii) {
  // The kind name picks the class the shape is cast to, so the name and the class in each branch
  // must belong together.
  const std::string_view kind = shape.KindName();
  if (kind == ShapeKinds::IBeam) {
    const auto& beam = As<IBeamShape>(shape);
    return TaperOf(beam.FlangeSlope) ? TaperedIBeamTorsion(beam) : IBeamTorsion(beam);
  }
  if (kind == ShapeKinds::Channel) return ChannelTorsion(As<ChannelShape>(shape));
  if (kind == ShapeKinds::LippedChannel) {
    const auto& c = As<LippedChannelShape>(shape);
    const double t = Si(c.Thickness);
    return Cube(t) * (2.0 * (Si(c.Width) - t / 2.0) + (Si(c.Height) - t)) / 3.0;
  }
  if (kind == ShapeKinds::Angle) return AngleTorsion(As<AngleShape>(shape));
  if (kind == ShapeKinds::LippedAngle) {
    const auto& a = As<LippedAngleShape>(shape);
    const double t = Si(a.Thickness);
    // Two legs and two lips, each less half a thickness. Legs of 0.05, lips of 0.015 and t = 0.002
    // give a length of 0.049 + 0.049 + 0.028 = 0.126.
    return Cube(t) * ((Si(a.Height) - t / 2.0) + (Si(a.Width) - t / 2.0) + 2.0 * (Si(a.LipLength) - t / 2.0)) / 3.0;
  }
  if (kind == ShapeKinds::Tee) {
    const auto& tee = As<TeeShape>(shape);
    return TaperOf(tee.FlangeSlope) ? TaperedTeeTorsion(tee) : TeeTorsion(tee);
  }
  if (kind == ShapeKinds::CircularHollow) {
    const auto& tube = As<CircularHollowShape>(shape);
    return (Fourth(Si(tube.Diameter)) - Fourth(Si(tube.InnerDiameter))) * kPiTorsion / 32.0;
  }
  if (kind == ShapeKinds::RectangularHollow) return RectangularHollowTorsion(As<RectangularHollowShape>(shape), radii);
  if (kind == ShapeKinds::LippedZ) {
    const auto& z = As<LippedZShape>(shape);
    const double t = Si(z.Thickness);
    // The plate lengths are the outer ones here, not reduced by the thickness.
    return Cube(t) *
           (2.0 * std::min(Si(z.BottomFlangeWidth), Si(z.TopFlangeWidth)) + Si(z.Height) + 2.0 * Si(z.LipLength)) /
           3.0;
  }
  if (kind == ShapeKinds::RoundBar) return kPiOver32 * Fourth(Si(As<RoundBarShape>(shape).Diameter));
  if (kind == ShapeKinds::Rectangle) return RectangleTorsion(As<RectangleShape>(shape));
  return std::nullopt;
}

std::optional<double> TorsionAndWarpingConstants::WarpingConstant(const ParametricShape& shape) {
  const std::string_view kind = shape.KindName();
  if (kind == ShapeKinds::RectangularHollow || kind == ShapeKinds::CircularHollow || kind == ShapeKinds::RoundBar ||
      kind == ShapeKinds::Rectangle) {
    // A real zero, not an absent value, so a caller can tell a section taken as free of warping
    // from one without a formula.
    return 0.0;
  }
  if (kind == ShapeKinds::IBeam) {
    const auto& beam = As<IBeamShape>(shape);
    const double bb = Si(beam.BottomFlangeWidth);
    const double tb = Si(beam.BottomFlangeThickness);
    const double bt = Si(beam.TopFlangeWidth);
    const double tt = Si(beam.TopFlangeThickness);
    const double ho = Si(beam.Height) - (tb + tt) / 2.0;
    // With I1 and I2 the flanges' lateral second moments, this is ho² I1 I2 / (I1 + I2), arranged
    // so that only their ratio appears in the last factor. Equal flanges make that factor 1/2.
    return ho * ho * tb * Cube(bb) / 12.0 * (1.0 / (1.0 + (tb / tt) * Cube(bb / bt)));
  }
  if (kind == ShapeKinds::Channel) {
    const auto& channel = As<ChannelShape>(shape);
    const double tf = ThinnerFlangeThickness(channel);
    const double tw = Si(channel.WebThickness);
    // ChannelWarping expects mid-line lengths, so the outer sizes are reduced here: half a web
    // from the flange and one flange thickness from the height.
    return ChannelWarping(tf, tw, NarrowerFlangeWidth(channel) - tw / 2.0, Si(channel.Height) - tf);
  }
  if (kind == ShapeKinds::LippedChannel) {
    const auto& c = As<LippedChannelShape>(shape);
    const double t = Si(c.Thickness);
    return ChannelWarping(t, t, Si(c.Width) - t / 2.0, Si(c.Height) - t);
  }
  if (kind == ShapeKinds::Angle) {
    const auto& a = As<AngleShape>(shape);
    // The angle formula knows one thickness, so the thinner leg stands for both.
    const double t = std::min(Si(a.HorizontalLegThickness), Si(a.VerticalLegThickness));
    return AngleWarping(t, Si(a.Height), Si(a.Width));
  }
  if (kind == ShapeKinds::LippedAngle) {
    const auto& a = As<LippedAngleShape>(shape);
    return AngleWarping(Si(a.Thickness), Si(a.Height), Si(a.Width));
  }
  if (kind == ShapeKinds::Tee) {
    const auto& tee = As<TeeShape>(shape);
    const double bf = Si(tee.FlangeWidth);
    const double tf = Si(tee.FlangeThickness);
    const double tw = Si(tee.WebThickness);
    // The flange counts as two halves of bf / 2, each giving (bf/2)³ tf³ / 36, together bf³ tf³ /
    // 144. The stem is measured from the flange's mid-line.
    return Cube(bf) * Cube(tf) / 144.0 + Cube(Si(tee.Height) - tf / 2.0) * Cube(tw) / 36.0;
  }
  return std::nullopt;
}

}  // namespace engine::analysis
