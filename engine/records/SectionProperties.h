// SectionProperties: everything the steel checks know about the cross-section of one member in
// one calculation, made once by the section-properties builder and never changed.
//
// All values are SI doubles: metres, m², m³ (moduli), m⁴ (second moments, J), m⁶ (Cw), pascals,
// radians. An optional field is absent when the shape kind has no such property or it cannot be
// obtained. The check code knows the fields by their symbols (Ag, Ix, Sx, Zx, ry, J, Cw, ho, bf,
// tf, h, tw, t, ...), given beside each field.
//
// Invariants the builder keeps (the record does not): IsFlipped implies IsAxisAligned; the four
// auxiliary dimensions stay absent; IsSquare only for the two rectangular kinds, IsAngleSection
// exactly for the two angle kinds; FirstFlange and SecondFlange both present or both absent.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

#include "engine/records/Record.h"

namespace engine::records {

// Number of axes of symmetry; paired dimensions (two flanges, two legs) count as equal within a
// relative 1e-10.
enum class SectionSymmetry : std::int32_t { None = 0, Single = 1, Double = 2 };

// "None", "Single", "Double"; the number for any other value.
[[nodiscard]] std::string ToText(SectionSymmetry symmetry);

struct SectionProperties : Record<SectionProperties> {
  static constexpr std::string_view kRecordName = "SectionProperties";

  // 1 to 7: what the section is and how it is placed.
  std::optional<std::string> ShapeKind;  // Kind: the checks select their rules by it
  SectionSymmetry Symmetry = SectionSymmetry::None;
  bool IsAxisAligned = false;       // placed at 0° or 180°: its x axis is the bending axis
  bool IsMajorAxisBending = false;  // MajorAxisBending
  bool IsSquare = false;            // the two outer dimensions of a rectangular kind are equal
  bool IsFlipped = false;           // UpsideDown: placed at exactly 180°
  bool IsAngleSection = false;      // IsAngle: one of the two angle kinds
  // 8 to 12: area and the member's material.
  double Area = 0;                       // Ag
  double ElasticModulus = 0;             // E
  std::optional<double> ShearModulus;    // G
  std::optional<double> TensileStrength;  // Fu
  std::optional<double> YieldStrength;   // Fy
  // 13 to 20: second moments, moduli, torsion.
  double InertiaX = 0;                         // Ix
  double InertiaY = 0;                         // Iy
  std::optional<double> WarpingConstant;       // Cw
  double SectionModulusX = 0;                  // Sx
  double SectionModulusXTop = 0;               // Ix over the distance to the compression flange (tees)
  double SectionModulusY = 0;                  // Sy
  std::optional<double> BendingSectionModulus;  // S: about the axis of bending, round and rectangular tubes
  std::optional<double> TorsionConstant;       // J
  // 21 to 25.
  std::optional<double> FlangeCentroidDistance;  // ho = d - tf1/2 - tf2/2, two-flange kinds
  double PlasticModulusX = 0;                    // Zx
  double PlasticModulusY = 0;                    // Zy
  std::optional<double> BendingPlasticModulus;   // Z: about the axis of bending, rounds and rectangles
  std::optional<double> FlexuralConstant;        // H of flexural-torsional buckling
  // 26 to 30: radii of gyration.
  std::optional<double> PolarRadiusOfGyration;  // r̄o about the shear centre
  double RadiusOfGyrationX = 0;                 // rx
  double RadiusOfGyrationY = 0;                 // ry
  std::optional<double> PrincipalRadiusW;       // rw: angle sections, in place of ry
  std::optional<double> PrincipalRadiusZ;       // rz: angle sections, in place of rx
  // 31 to 42: plate dimensions of the width-to-thickness classification.
  std::optional<double> MinFlangeWidth;  // bf: the narrower flange (the builder's "flange width")
  // b: width of the flange element in b/t (bf/2 for I-shapes and tees, bf for channels, one leg
  // for angles); for a rectangular hollow section the flat width B - 3t, not the outer width.
  std::optional<double> FlangeWidth;
  std::optional<double> Depth;            // d; also the stem depth of tees
  std::optional<double> OutsideDiameter;  // D of the round kinds
  std::optional<double> FlangeThickness;  // tf
  std::optional<double> WebHeight;        // h
  std::optional<double> AuxiliaryDimensionA;  // never filled
  std::optional<double> AuxiliaryDimensionB;  // never filled
  std::optional<double> WebThickness;         // tw (web, stem or leg)
  std::optional<double> WallThickness;        // t of tubes, leg thickness of angles
  std::optional<double> AuxiliaryDimensionC;  // never filled
  std::optional<double> AuxiliaryDimensionD;  // never filled
  // 43 to 45: shear centre relative to the centroid, principal axes of angles.
  std::optional<double> ShearCenterX;    // xo
  std::optional<double> ShearCenterY;    // yo
  std::optional<double> PrincipalAngle;  // angle kinds only
  // 46, 47: (width, thickness) of the bottom and top flange of the kinds built of two flanges and
  // a web, which the shear strength reads as its compression and tension flange; the
  // single-flange kind repeats the first.
  std::optional<std::pair<double, double>> FirstFlange;
  std::optional<std::pair<double, double>> SecondFlange;

  static constexpr auto Fields() {
    using S = SectionProperties;
    return std::tuple{Field("ShapeKind", &S::ShapeKind),
                      Field("Symmetry", &S::Symmetry),
                      Field("IsAxisAligned", &S::IsAxisAligned),
                      Field("IsMajorAxisBending", &S::IsMajorAxisBending),
                      Field("IsSquare", &S::IsSquare),
                      Field("IsFlipped", &S::IsFlipped),
                      Field("IsAngleSection", &S::IsAngleSection),
                      Field("Area", &S::Area),
                      Field("ElasticModulus", &S::ElasticModulus),
                      Field("ShearModulus", &S::ShearModulus),
                      Field("TensileStrength", &S::TensileStrength),
                      Field("YieldStrength", &S::YieldStrength),
                      Field("InertiaX", &S::InertiaX),
                      Field("InertiaY", &S::InertiaY),
                      Field("WarpingConstant", &S::WarpingConstant),
                      Field("SectionModulusX", &S::SectionModulusX),
                      Field("SectionModulusXTop", &S::SectionModulusXTop),
                      Field("SectionModulusY", &S::SectionModulusY),
                      Field("BendingSectionModulus", &S::BendingSectionModulus),
                      Field("TorsionConstant", &S::TorsionConstant),
                      Field("FlangeCentroidDistance", &S::FlangeCentroidDistance),
                      Field("PlasticModulusX", &S::PlasticModulusX),
                      Field("PlasticModulusY", &S::PlasticModulusY),
                      Field("BendingPlasticModulus", &S::BendingPlasticModulus),
                      Field("FlexuralConstant", &S::FlexuralConstant),
                      Field("PolarRadiusOfGyration", &S::PolarRadiusOfGyration),
                      Field("RadiusOfGyrationX", &S::RadiusOfGyrationX),
                      Field("RadiusOfGyrationY", &S::RadiusOfGyrationY),
                      Field("PrincipalRadiusW", &S::PrincipalRadiusW),
                      Field("PrincipalRadiusZ", &S::PrincipalRadiusZ),
                      Field("MinFlangeWidth", &S::MinFlangeWidth),
                      Field("FlangeWidth", &S::FlangeWidth),
                      Field("Depth", &S::Depth),
                      Field("OutsideDiameter", &S::OutsideDiameter),
                      Field("FlangeThickness", &S::FlangeThickness),
                      Field("WebHeight", &S::WebHeight),
                      Field("AuxiliaryDimensionA", &S::AuxiliaryDimensionA),
                      Field("AuxiliaryDimensionB", &S::AuxiliaryDimensionB),
                      Field("WebThickness", &S::WebThickness),
                      Field("WallThickness", &S::WallThickness),
                      Field("AuxiliaryDimensionC", &S::AuxiliaryDimensionC),
                      Field("AuxiliaryDimensionD", &S::AuxiliaryDimensionD),
                      Field("ShearCenterX", &S::ShearCenterX),
                      Field("ShearCenterY", &S::ShearCenterY),
                      Field("PrincipalAngle", &S::PrincipalAngle),
                      Field("FirstFlange", &S::FirstFlange),
                      Field("SecondFlange", &S::SecondFlange)};
  }
};

}  // namespace engine::records
