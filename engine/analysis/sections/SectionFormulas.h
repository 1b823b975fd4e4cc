// The closed-form geometry of sections beyond outline measurement: tolerant equality of
// dimensions, symmetry, the square test, shear-centre offsets, the polar radius of gyration
// about the shear centre and the flexural constant H (the thin-plate expressions of AISC 360
// section E4), the distance between flange mid-planes, the clear web height, the flat widths of
// rectangular hollow sections and the flange pairs of the two-flange kinds.
//
// Results are SI base values; an optional result is absent where the formula does not apply to
// the kind. Degenerate dimensions are not guarded (a zero divisor gives an infinite or NaN
// result). The analysis members these read (offsets, second moments, area, shear centre, polar
// radius) take a catalogue value first.
#pragma once

#include <optional>
#include <string_view>
#include <utility>

#include "engine/records/SectionProperties.h"

namespace numeric {
class Quantity;
}

namespace engine::codes {
class ParametricShape;
class RectangularHollowShape;
}  // namespace engine::codes

namespace engine::analysis {

class SectionAnalysis;

// (width, thickness) of one flange, in metres.
using FlangePair = std::pair<double, double>;

// Which flat width of a rectangular hollow section.
enum class FlatSide {
  AcrossWidth,   // Width - 3 WebThickness: the top and bottom walls' flat
  AcrossHeight,  // Height - 3 FlangeThickness: the side walls' flat
};

struct SectionFormulas {
  // Equal when both base values are 0 or when |a - b| <= 1e-10 max(|a|, |b|); a NaN is equal to
  // nothing. A zero against a non-zero dimension is not equal.
  [[nodiscard]] static bool QuantitiesEqual(const numeric::Quantity& a, const numeric::Quantity& b);
  // The number of axes of symmetry by kind (a point-symmetric Z counts 2); None for a kind name
  // that is none of the eleven.
  [[nodiscard]] static engine::records::SectionSymmetry SymmetryClass(std::string_view kindName,
                                                                      const engine::codes::ParametricShape& shape);
  // A rectangle or rectangular hollow section whose height equals its width.
  [[nodiscard]] static bool IsSquare(const SectionAnalysis& analysis);

  // x0: the horizontal distance from the centroid to the shear centre.
  [[nodiscard]] static std::optional<double> ShearCentreX(const SectionAnalysis& analysis);
  // The thin-walled channel: e = 3 tf b'² / (h' tw + 6 b' tf) from the web's mid-line,
  // b' = bf - tw/2, h' = h - tf, with the thinner and narrower flange.
  [[nodiscard]] static std::optional<double> ChannelShearCentreX(const SectionAnalysis& analysis);
  // The same with one thickness t; the lips take no part.
  [[nodiscard]] static std::optional<double> LippedChannelShearCentreX(const SectionAnalysis& analysis);
  // y0: the vertical distance from the centroid to the shear centre.
  [[nodiscard]] static std::optional<double> ShearCentreY(const SectionAnalysis& analysis);
  // r̄o = sqrt(x0² + y0² + (Ix + Iy) / A) with the analysis's shear-centre offsets (catalogue
  // first); absent when either offset is.
  [[nodiscard]] static std::optional<double> PolarRadiusOfGyration(const SectionAnalysis& analysis);
  // H = 1 for a doubly symmetric section, else 1 - (x0² + y0²) / r̄o² with the analysis's values;
  // absent when one of them is.
  [[nodiscard]] static std::optional<double> FlexuralConstantH(const SectionAnalysis& analysis);
  // ho = Height - BottomFlangeThickness/2 - TopFlangeThickness/2 of the two-flange kinds.
  [[nodiscard]] static std::optional<double> FlangeCentroidDistance(const engine::codes::ParametricShape& shape);
  // h: the catalogue's h/tw times tw when the row gives both, else the clear height between the
  // flanges less 2.6 root radii (two-flange kinds) or less two thicknesses (lipped channel).
  [[nodiscard]] static std::optional<double> WebHeight(const SectionAnalysis& analysis);
  // (bottom, top) flange pairs: the two-flange kinds' own, the lipped channel's (Width, Thickness)
  // twice; absent for the other kinds.
  [[nodiscard]] static std::optional<std::pair<FlangePair, FlangePair>> Flanges(const SectionAnalysis& analysis);
  // A flat width of the walls: the outer dimension less three wall thicknesses (the flat and its
  // two corner regions).
  [[nodiscard]] static double FlatWidth(const engine::codes::RectangularHollowShape& shape, FlatSide side);
  // FlatWidth of the other side.
  [[nodiscard]] static double OtherFlatWidth(const engine::codes::RectangularHollowShape& shape, FlatSide side);
};

}  // namespace engine::analysis
