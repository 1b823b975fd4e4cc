// The calculation record of one cross-section's properties: the inputs (catalogue row, shape,
// rotation) and the measurements of the shape's outline, with every property the steel checks
// read offered as a member.
//
// Catalogue first: a member that names a property code takes the row's value under that code
// (converted to its SI base value) and computes the property only when the row is absent or has
// no value there; catalogue values are used as they are, never swapped for a rotated section.
// The outline is measured in the shape's own orientation, at resolution 1024; the rotation only
// chooses between the aligned and the rotated readings of the dimensions, the check moduli and
// the flags. Every member is computed again on each call from the stored fields.
//
// The outline and each of its measures (area sums, the two equal-area splits, the principal axes)
// are made on their first use and kept: a catalogue row that gives the values read needs few or
// none of them, and they are the costly part of an analysis. Each is made once even when several
// threads read one analysis. A copy takes the inputs and measures again on its own first use.
//
// The shape and its class matching its kind name are preconditions. Building fails with
// std::invalid_argument for a kind name that is none of the eleven (it has no outline).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/analysis/sections/PrincipalAxes.h"
#include "engine/records/SectionProperties.h"
#include "geometry/outlines/OutlineMeasures.h"

namespace engine::codes {
struct PropertySet;
enum class PropertyCode : std::int32_t;
class ParametricShape;
class IBeamShape;
class ChannelShape;
class LippedChannelShape;
class TeeShape;
class AngleShape;
class LippedAngleShape;
class CircularHollowShape;
class RoundBarShape;
class RectangleShape;
class RectangularHollowShape;
}  // namespace engine::codes

namespace engine::analysis {

namespace detail {
class KindFormulas;
}

// The plastic moduli of the outline about its two equal-area axes and where those axes lie.
struct PlasticProperties {
  // Zx, about the horizontal equal-area axis.
  double PlasticModulusX = 0.0;
  // That axis's height above the bottom of the outline's box.
  double PlasticAxisY = 0.0;
  // Zy, the same of the outline turned by 90°.
  double PlasticModulusY = 0.0;
  // The matching distance in the turned outline.
  double PlasticAxisX = 0.0;

  [[nodiscard]] std::string ToString() const;
  friend bool operator==(const PlasticProperties&, const PlasticProperties&) = default;
};

class SectionAnalysis {
 public:
  // The rotation is reduced to 0..359 degrees (-90 is 270, 725 is 5). The row may be absent.
  SectionAnalysis(std::shared_ptr<const engine::codes::PropertySet> properties,
                  std::shared_ptr<const engine::codes::ParametricShape> shape, std::int32_t rotation);
  SectionAnalysis(const SectionAnalysis& other);
  SectionAnalysis& operator=(const SectionAnalysis& other);
  ~SectionAnalysis();

  // ---- Stored fields.
  [[nodiscard]] std::int32_t Angle() const { return angle_; }
  [[nodiscard]] const std::shared_ptr<const engine::codes::PropertySet>& Properties() const { return properties_; }
  [[nodiscard]] const std::shared_ptr<const engine::codes::ParametricShape>& Shape() const { return shape_; }
  // The measures of the unturned outline at 1024.
  [[nodiscard]] const geometry::OutlineProperties& Outline() const;
  // Views on Outline: its second moments, moduli and radii, and its combined (area) measure.
  [[nodiscard]] const geometry::OutlineProperties& Inertia() const { return Outline(); }
  [[nodiscard]] const geometry::CombinedMeasure& AreaPart() const { return Outline().Combined; }
  [[nodiscard]] const engine::analysis::PlasticProperties& Plastic() const;
  // Present for the angle and the lipped angle only.
  [[nodiscard]] const std::optional<engine::analysis::PrincipalAxes>& PrincipalAxes() const;

  // ---- The shape as its class: null without a shape, services::InvalidCastError for a shape of
  // another class.
  [[nodiscard]] const engine::codes::IBeamShape* AsIBeam() const;
  [[nodiscard]] const engine::codes::ChannelShape* AsChannel() const;
  [[nodiscard]] const engine::codes::LippedChannelShape* AsLippedChannel() const;
  [[nodiscard]] const engine::codes::TeeShape* AsTee() const;
  [[nodiscard]] const engine::codes::AngleShape* AsAngle() const;
  [[nodiscard]] const engine::codes::LippedAngleShape* AsLippedAngle() const;
  [[nodiscard]] const engine::codes::CircularHollowShape* AsCircularHollow() const;
  [[nodiscard]] const engine::codes::RoundBarShape* AsRoundBar() const;
  [[nodiscard]] const engine::codes::RectangleShape* AsRectangle() const;
  [[nodiscard]] const engine::codes::RectangularHollowShape* AsRectangularHollow() const;

  // ---- What the section is and how it is placed.
  [[nodiscard]] std::string_view KindName() const;
  // The formulas of the shape's kind, looked up once when the analysis is made.
  [[nodiscard]] const detail::KindFormulas& Formulas() const { return *formulas_; }
  [[nodiscard]] engine::records::SectionSymmetry SymmetryClass() const;
  [[nodiscard]] bool IsSquare() const;
  // Placed at 0° or 180°.
  [[nodiscard]] bool IsAxisAligned() const { return angle_ == 0 || angle_ == 180; }
  [[nodiscard]] bool IsFlipped() const { return angle_ == 180; }

  // ---- Element dimensions for the width-to-thickness ratios, by kind and placement.
  // The narrower flange's width.
  [[nodiscard]] std::optional<double> FlangeWidth() const;
  // The width b of the flange element (half a flange of I-sections and tees, the leg of angles,
  // the flat width of rectangular hollow sections).
  [[nodiscard]] std::optional<double> ElementWidth() const;
  [[nodiscard]] std::optional<double> Diameter() const;
  [[nodiscard]] std::optional<double> Depth() const;
  [[nodiscard]] std::optional<double> WebHeight() const;
  [[nodiscard]] std::optional<double> FlangeThickness() const;
  [[nodiscard]] std::optional<double> WebThickness() const;
  [[nodiscard]] std::optional<double> WallThickness() const;

  // ---- The centroid from the lower-left corner of the box (codes 46 / 51, else 40).
  [[nodiscard]] double CentroidOffsetX() const;
  [[nodiscard]] double CentroidOffsetY() const;

  // ---- Shear centre and principal axes.
  // Code 59, else the computed x0.
  [[nodiscard]] std::optional<double> ShearCentreX() const;
  [[nodiscard]] std::optional<double> ShearCentreY() const;
  [[nodiscard]] std::optional<double> PrincipalAngle() const;

  // ---- Properties.
  [[nodiscard]] double SecondMomentX() const;  // code 41
  [[nodiscard]] double SecondMomentY() const;  // code 47
  [[nodiscard]] double Area() const;           // code 14
  // Code 85, else about the shear centre.
  [[nodiscard]] std::optional<double> PolarRadiusOfGyration() const;
  [[nodiscard]] double RadiusOfGyrationY() const;  // code 50, else 39
  [[nodiscard]] double RadiusOfGyrationX() const;  // code 45, else 39
  // About the major principal axis (w).
  [[nodiscard]] std::optional<double> PrincipalRadiusU() const;
  // About the minor principal axis (z): code 54 first.
  [[nodiscard]] std::optional<double> PrincipalRadiusV() const;
  [[nodiscard]] double SectionModulusX() const;  // code 44, else 38
  // The plastic axis's height above the bottom (code 73).
  [[nodiscard]] double PlasticAxisDistance() const;
  [[nodiscard]] double SectionModulusY() const;  // code 49, else 38
  // The modulus about the axis of bending of the hollow kinds.
  [[nodiscard]] std::optional<double> CheckSectionModulus() const;
  [[nodiscard]] double PlasticModulusX() const;  // code 43
  [[nodiscard]] double PlasticModulusY() const;  // code 48
  // The plastic modulus about the axis of bending of the hollow kinds and bars.
  [[nodiscard]] std::optional<double> CheckPlasticModulus() const;
  [[nodiscard]] std::optional<double> FlexuralConstantH() const;  // code 86
  [[nodiscard]] std::optional<double> TorsionConstant() const;    // code 61
  [[nodiscard]] std::optional<double> WarpingConstant() const;    // code 63

  // The row's value under the code as an SI base value; absent without a row or a value.
  [[nodiscard]] std::optional<double> CatalogueValue(engine::codes::PropertyCode code) const;

  // Equal when the stored fields are: the angle, the rows (by value), the very same shape, the
  // outline measures, the plastic values and the principal axes.
  friend bool operator==(const SectionAnalysis& a, const SectionAnalysis& b);
  [[nodiscard]] std::size_t GetHashCode() const;
  [[nodiscard]] std::string ToString() const;

 private:
  // The outline and its measures, each made on first use (defined with the members).
  struct Measures;

  // The equal-area split about the horizontal axis (plastic modulus x and its axis).
  [[nodiscard]] const geometry::EqualAreaSplitResult& SplitAboutX() const;
  // The same of the outline turned by 90°.
  [[nodiscard]] const geometry::EqualAreaSplitResult& SplitAboutY() const;

  std::int32_t angle_ = 0;
  std::shared_ptr<const engine::codes::PropertySet> properties_;
  std::shared_ptr<const engine::codes::ParametricShape> shape_;
  // Never null: the formulas of the shape's kind.
  const detail::KindFormulas* formulas_;
  // Never null; its parts are made under its own lock.
  std::unique_ptr<Measures> measures_;
};

}  // namespace engine::analysis
