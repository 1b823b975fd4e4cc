// Section records of the strength tests, built by hand from published shape rows (AISC Shapes
// Database v16.0, the rows the AISC Design Examples v16 use) or from plain plate dimensions, so
// that the strength formulas are checked apart from the section-properties builder.
#pragma once

#include <cmath>
#include <string>

#include "engine/records/SectionProperties.h"

namespace strengthtests {

using engine::records::SectionProperties;
using engine::records::SectionSymmetry;

inline constexpr double kInch = 0.0254;          // m
inline constexpr double kKsi = 6.894757293168361e6;  // Pa: 1000 lbf/in²
inline constexpr double kKip = 4448.2216152605;      // N
inline constexpr double kPi = 3.141592653589793;

// W18X50 in kips and inches: A 14.7, d 18.0, bf 7.50, tw 0.355, tf 0.570, Ix 800, Zx 101, Sx 88.9,
// Iy 40.1, Zy 16.6, Sy 10.7, rx 7.38, ry 1.65, J 1.24, Cw 3040, ho 17.4, h/tw 45.2; A992
// (Fy 50, Fu 65 ksi), E 29,000 ksi, G 11,200 ksi.
inline SectionProperties W18x50Us() {
  SectionProperties s;
  s.ShapeKind = "IBeam";
  s.Symmetry = SectionSymmetry::Double;
  s.IsAxisAligned = true;
  s.IsMajorAxisBending = true;
  s.Area = 14.7;
  s.ElasticModulus = 29000;
  s.ShearModulus = 11200;
  s.YieldStrength = 50;
  s.TensileStrength = 65;
  s.InertiaX = 800;
  s.InertiaY = 40.1;
  s.WarpingConstant = 3040;
  s.SectionModulusX = 88.9;
  s.SectionModulusXTop = 88.9;
  s.SectionModulusY = 10.7;
  s.TorsionConstant = 1.24;
  s.FlangeCentroidDistance = 17.4;
  s.PlasticModulusX = 101;
  s.PlasticModulusY = 16.6;
  s.RadiusOfGyrationX = 7.38;
  s.RadiusOfGyrationY = 1.65;
  s.MinFlangeWidth = 7.50;
  s.FlangeWidth = 3.75;
  s.Depth = 18.0;
  s.FlangeThickness = 0.570;
  s.WebHeight = 45.2 * 0.355;
  s.WebThickness = 0.355;
  s.FirstFlange = {7.50, 0.570};
  s.SecondFlange = {7.50, 0.570};
  return s;
}

// The same row in SI (m, Pa), each value converted by its exact unit factor.
inline SectionProperties W18x50Si() {
  SectionProperties s = W18x50Us();
  const double in2 = kInch * kInch;
  const double in3 = in2 * kInch;
  const double in4 = in3 * kInch;
  s.Area *= in2;
  s.ElasticModulus *= kKsi;
  *s.ShearModulus *= kKsi;
  *s.YieldStrength *= kKsi;
  *s.TensileStrength *= kKsi;
  s.InertiaX *= in4;
  s.InertiaY *= in4;
  *s.WarpingConstant *= in4 * in2;
  s.SectionModulusX *= in3;
  s.SectionModulusXTop *= in3;
  s.SectionModulusY *= in3;
  *s.TorsionConstant *= in4;
  *s.FlangeCentroidDistance *= kInch;
  s.PlasticModulusX *= in3;
  s.PlasticModulusY *= in3;
  s.RadiusOfGyrationX *= kInch;
  s.RadiusOfGyrationY *= kInch;
  *s.MinFlangeWidth *= kInch;
  *s.FlangeWidth *= kInch;
  *s.Depth *= kInch;
  *s.FlangeThickness *= kInch;
  *s.WebHeight *= kInch;
  *s.WebThickness *= kInch;
  s.FirstFlange = {7.50 * kInch, 0.570 * kInch};
  s.SecondFlange = s.FirstFlange;
  return s;
}

// W14X132 (Design Examples E.1A) in kips and inches: A 38.8, d 14.7, bf 14.7, tw 0.645, tf 1.03,
// bf/2tf 7.15, h/tw 17.7, Ix 1530, Iy 548, rx 6.28, ry 3.76, J 12.3, Cw 25,500; Fy 50 ksi.
inline SectionProperties W14x132Us() {
  SectionProperties s = W18x50Us();
  s.Area = 38.8;
  s.InertiaX = 1530;
  s.InertiaY = 548;
  s.WarpingConstant = 25500;
  s.SectionModulusX = 209;
  s.SectionModulusXTop = 209;
  s.SectionModulusY = 74.5;
  s.TorsionConstant = 12.3;
  s.FlangeCentroidDistance = 13.7;
  s.PlasticModulusX = 234;
  s.PlasticModulusY = 113;
  s.RadiusOfGyrationX = 6.28;
  s.RadiusOfGyrationY = 3.76;
  s.MinFlangeWidth = 14.7;
  s.FlangeWidth = 7.35;
  s.Depth = 14.7;
  s.FlangeThickness = 1.03;
  s.WebHeight = 17.7 * 0.645;
  s.WebThickness = 0.645;
  s.FirstFlange = {14.7, 1.03};
  s.SecondFlange = {14.7, 1.03};
  return s;
}

// A solid rectangle `width` (the thickness t) by `depth` in SI, bent about its major axis when
// depth > width.
inline SectionProperties RectangularBar(double width, double depth, double fy, double e = 200e9) {
  SectionProperties s;
  s.ShapeKind = "Rectangle";
  s.Symmetry = SectionSymmetry::Double;
  s.IsAxisAligned = true;
  s.IsMajorAxisBending = depth > width;
  s.IsSquare = depth == width;
  s.Area = width * depth;
  s.ElasticModulus = e;
  s.ShearModulus = e / 2.6;
  s.YieldStrength = fy;
  s.InertiaX = width * depth * depth * depth / 12;
  s.InertiaY = depth * width * width * width / 12;
  s.SectionModulusX = width * depth * depth / 6;
  s.SectionModulusY = depth * width * width / 6;
  s.PlasticModulusX = width * depth * depth / 4;
  s.PlasticModulusY = depth * width * width / 4;
  s.BendingSectionModulus = s.SectionModulusX;
  s.BendingPlasticModulus = s.PlasticModulusX;
  s.RadiusOfGyrationX = depth / std::sqrt(12.0);
  s.RadiusOfGyrationY = width / std::sqrt(12.0);
  s.FlangeWidth = width;
  s.Depth = depth;
  return s;
}

// A solid round of diameter d in SI.
inline SectionProperties RoundBar(double d, double fy, double e = 200e9) {
  SectionProperties s;
  s.ShapeKind = "RoundBar";
  s.Symmetry = SectionSymmetry::Double;
  s.IsAxisAligned = true;
  s.IsMajorAxisBending = true;
  s.Area = kPi * d * d / 4;
  s.ElasticModulus = e;
  s.ShearModulus = e / 2.6;
  s.YieldStrength = fy;
  s.InertiaX = kPi * d * d * d * d / 64;
  s.InertiaY = s.InertiaX;
  s.WarpingConstant = 0;
  s.TorsionConstant = 2 * s.InertiaX;
  s.SectionModulusX = kPi * d * d * d / 32;
  s.SectionModulusY = s.SectionModulusX;
  s.PlasticModulusX = d * d * d / 6;
  s.PlasticModulusY = s.PlasticModulusX;
  s.BendingSectionModulus = s.SectionModulusX;
  s.BendingPlasticModulus = s.PlasticModulusX;
  s.RadiusOfGyrationX = d / 4;
  s.RadiusOfGyrationY = d / 4;
  s.FlangeWidth = d;
  s.Depth = d;
  s.OutsideDiameter = d;
  return s;
}

// A square-cornered rectangular hollow section B wide and H deep with walls t, in SI, bent about
// its x axis; the element widths are the flat widths B - 3t and H - 3t. Section values are the
// plain plate sums (no corner radii).
inline SectionProperties RectangularHss(double outerWidth, double outerDepth, double t, double fy, double e = 200e9) {
  SectionProperties s;
  const double bi = outerWidth - 2 * t;
  const double hi = outerDepth - 2 * t;
  s.ShapeKind = "RectangularHollow";
  s.Symmetry = SectionSymmetry::Double;
  s.IsAxisAligned = true;
  s.IsMajorAxisBending = outerDepth >= outerWidth;
  s.IsSquare = outerDepth == outerWidth;
  s.Area = outerWidth * outerDepth - bi * hi;
  s.ElasticModulus = e;
  s.ShearModulus = e / 2.6;
  s.YieldStrength = fy;
  s.InertiaX = (outerWidth * std::pow(outerDepth, 3) - bi * std::pow(hi, 3)) / 12;
  s.InertiaY = (outerDepth * std::pow(outerWidth, 3) - hi * std::pow(bi, 3)) / 12;
  s.SectionModulusX = s.InertiaX / (outerDepth / 2);
  s.SectionModulusY = s.InertiaY / (outerWidth / 2);
  s.PlasticModulusX = (outerWidth * outerDepth * outerDepth - bi * hi * hi) / 4;
  s.PlasticModulusY = (outerDepth * outerWidth * outerWidth - hi * bi * bi) / 4;
  s.BendingSectionModulus = s.SectionModulusX;
  s.BendingPlasticModulus = s.PlasticModulusX;
  // Thin-walled closed section: J = 4 A0² t / perimeter of the mid-line.
  const double a0 = (outerWidth - t) * (outerDepth - t);
  s.TorsionConstant = 4 * a0 * a0 * t / (2 * ((outerWidth - t) + (outerDepth - t)));
  s.RadiusOfGyrationX = std::sqrt(s.InertiaX / s.Area);
  s.RadiusOfGyrationY = std::sqrt(s.InertiaY / s.Area);
  s.FlangeWidth = outerWidth - 3 * t;
  s.WebHeight = outerDepth - 3 * t;
  s.Depth = outerDepth;
  s.FlangeThickness = t;
  s.WebThickness = t;
  s.WallThickness = t;
  return s;
}

// A round hollow section of outside diameter D and wall t in SI.
inline SectionProperties RoundHss(double d, double t, double fy, double e = 200e9) {
  SectionProperties s;
  const double di = d - 2 * t;
  s.ShapeKind = "CircularHollow";
  s.Symmetry = SectionSymmetry::Double;
  s.IsAxisAligned = true;
  s.IsMajorAxisBending = true;
  s.Area = kPi * (d * d - di * di) / 4;
  s.ElasticModulus = e;
  s.ShearModulus = e / 2.6;
  s.YieldStrength = fy;
  s.InertiaX = kPi * (std::pow(d, 4) - std::pow(di, 4)) / 64;
  s.InertiaY = s.InertiaX;
  s.WarpingConstant = 0;
  s.TorsionConstant = 2 * s.InertiaX;
  s.SectionModulusX = s.InertiaX / (d / 2);
  s.SectionModulusY = s.SectionModulusX;
  s.PlasticModulusX = (d * d * d - di * di * di) / 6;
  s.PlasticModulusY = s.PlasticModulusX;
  s.BendingSectionModulus = s.SectionModulusX;
  s.BendingPlasticModulus = s.PlasticModulusX;
  s.RadiusOfGyrationX = std::sqrt(s.InertiaX / s.Area);
  s.RadiusOfGyrationY = s.RadiusOfGyrationX;
  s.OutsideDiameter = d;
  s.WallThickness = t;
  return s;
}

}  // namespace strengthtests
