// The section formulas of each shape kind, and their look-up by kind name.
#include "engine/analysis/sections/detail/KindFormulas.h"

#include <algorithm>
#include <array>

#include "engine/analysis/sections/SectionAnalysis.h"
#include "engine/analysis/sections/SectionFormulas.h"
#include "engine/analysis/sections/detail/ShapeCast.h"
#include "engine/codes/sections/ParametricShapes.h"
#include "engine/codes/sections/ShapeKinds.h"

namespace engine::analysis::detail {

namespace {

using namespace engine::codes;
using engine::records::SectionSymmetry;
using Optional = std::optional<double>;

// Answers questions about a cross-section, such as its widths, thicknesses, symmetry and shear
// centre, in the way that suits its kind. KindFormulas::Of at the end turns a kind name into one
// shared object without state. Templates hold what several kinds have in common, and a final class
// per kind adds the rest; a question a class does not override gets the base class's answer. Many
// answers ask the SectionAnalysis they are given for its rotation, symmetry or centroid, so
// results can differ between analyses of one shape.
double SmallerOf(const numeric::Quantity& a, const numeric::Quantity& b) { return std::min(Si(a), Si(b)); }

// The symmetry classes and the square tests compare through this one function, so they share one
// notion of equal sizes.
bool EqualQuantities(const numeric::Quantity& a, const numeric::Quantity& b) {
  return SectionFormulas::QuantitiesEqual(a, b);
}

// The formulas of one kind over its own shape class.
template <class Shape>
class FormulasOf : public KindFormulas {
 protected:
  // The cast fits only if the shape is of the kind whose name selected this object.
  static const Shape& Typed(const ParametricShape& shape) { return As<Shape>(shape); }
  // Dereferences the analysis's shape without a test, so the analysis must hold one.
  static const Shape& Typed(const SectionAnalysis& analysis) { return As<Shape>(*analysis.Shape()); }
};

// The I-section and the channel: a web between a bottom and a top flange.
template <class Shape>
class TwoFlangeFormulas : public FormulasOf<Shape> {
 public:
  Optional FlangeWidth(const SectionAnalysis& a) const override {
    // The this-> is required: the base depends on the template parameter, and a bare Typed would
    // not be found. The final classes below derive from concrete instantiations and can leave it
    // out.
    const Shape& s = this->Typed(a);
    return SmallerOf(s.BottomFlangeWidth, s.TopFlangeWidth);
  }
  Optional Depth(const SectionAnalysis& a) const override { return Si(this->Typed(a).Height); }
  Optional WebHeight(const SectionAnalysis& a) const override { return SectionFormulas::WebHeight(a); }
  Optional FlangeThickness(const SectionAnalysis& a) const override {
    const Shape& s = this->Typed(a);
    return SmallerOf(s.BottomFlangeThickness, s.TopFlangeThickness);
  }
  Optional WebThickness(const SectionAnalysis& a) const override { return Si(this->Typed(a).WebThickness); }
  Optional FlangeCentroidDistance(const ParametricShape& shape) const override {
    const Shape& s = this->Typed(shape);
    // Half of each flange comes off the height: 0.300 with flanges of 0.012 and 0.010 gives 0.300
    // - 0.006 - 0.005 = 0.289.
    return Si(s.Height) - Si(s.BottomFlangeThickness) / 2.0 - Si(s.TopFlangeThickness) / 2.0;
  }
  Optional ClearWebHeight(const ParametricShape& shape) const override {
    const Shape& s = this->Typed(shape);
    double h = Si(s.Height) - Si(s.BottomFlangeThickness) - Si(s.TopFlangeThickness);
    // The deduction covers both fillets together and is skipped when no radius is given. A height
    // of 0.300 with flanges of 0.010 and a radius of 0.015 gives 0.280 - 0.039 = 0.241. Nothing
    // stops the result from going negative for extreme sizes.
    if (s.RootRadius) h -= 2.6 * Si(*s.RootRadius);
    return h;
  }
  std::optional<std::pair<std::pair<double, double>, std::pair<double, double>>> Flanges(
      const ParametricShape& shape) const override {
    const Shape& s = this->Typed(shape);
    // Each pair is (width, thickness), and the bottom flange comes first; a reader has only this
    // order to tell them apart.
    return std::pair{std::pair{Si(s.BottomFlangeWidth), Si(s.BottomFlangeThickness)},
                     std::pair{Si(s.TopFlangeWidth), Si(s.TopFlangeThickness)}};
  }

 protected:
  static bool BothFlangesEqual(const Shape& s) {
    // Width and thickness must both match; flanges of the same width but unequal thickness do not
    // count as equal.
    return EqualQuantities(s.BottomFlangeWidth, s.TopFlangeWidth) &&
           EqualQuantities(s.BottomFlangeThickness, s.TopFlangeThickness);
  }
};

class IBeamFormulas final : public TwoFlangeFormulas<IBeamShape> {
 public:
  Optional ElementWidth(const SectionAnalysis& a) const override {
    const IBeamShape& s = Typed(a);
    // The web stands in the middle, so the element is half a flange, measured from the web's
    // centre line: 0.150 gives 0.075.
    return SmallerOf(s.BottomFlangeWidth, s.TopFlangeWidth) / 2.0;
  }
  SectionSymmetry SymmetryClass(const ParametricShape& shape) const override {
    // Unequal flanges still leave the web's centre line as an axis of symmetry, hence Single
    // rather than None.
    return BothFlangesEqual(Typed(shape)) ? SectionSymmetry::Double : SectionSymmetry::Single;
  }
  // The shear centre lies on the web's axis of symmetry whatever the flanges are.
  Optional ShearCentreX(const SectionAnalysis&) const override { return 0.0; }
  Optional ShearCentreY(const SectionAnalysis& a) const override {
    // Only equal flanges put the shear centre at the centroid's height; otherwise the value is
    // left absent rather than reported as zero.
    if (a.SymmetryClass() == SectionSymmetry::Double) return 0.0;
    return std::nullopt;
  }
};

// Web on the left, flanges pointing right.
class ChannelFormulas final : public TwoFlangeFormulas<ChannelShape> {
 public:
  Optional ElementWidth(const SectionAnalysis& a) const override {
    const ChannelShape& s = Typed(a);
    // The whole flange, not half as in the I-section, because it projects from one side of the
    // web.
    return SmallerOf(s.BottomFlangeWidth, s.TopFlangeWidth);
  }
  SectionSymmetry SymmetryClass(const ParametricShape& shape) const override {
    // One step lower than the I-section: equal flanges give a channel its only axis of symmetry,
    // and unequal ones leave none.
    return BothFlangesEqual(Typed(shape)) ? SectionSymmetry::Single : SectionSymmetry::None;
  }
  Optional ShearCentreX(const SectionAnalysis& a) const override { return SectionFormulas::ChannelShearCentreX(a); }
  Optional ShearCentreY(const SectionAnalysis& a) const override {
    // Single here means equal flanges, so the shear centre lies on the horizontal axis through the
    // centroid.
    if (a.SymmetryClass() == SectionSymmetry::Single) return 0.0;
    return std::nullopt;
  }
};

// One thickness for web, flanges and lips.
class LippedChannelFormulas final : public FormulasOf<LippedChannelShape> {
 public:
  Optional FlangeWidth(const SectionAnalysis& a) const override { return Si(Typed(a).Width); }
  Optional ElementWidth(const SectionAnalysis& a) const override { return Si(Typed(a).Width); }
  Optional Depth(const SectionAnalysis& a) const override { return Si(Typed(a).Height); }
  Optional WebHeight(const SectionAnalysis& a) const override { return SectionFormulas::WebHeight(a); }
  Optional FlangeThickness(const SectionAnalysis& a) const override { return Si(Typed(a).Thickness); }
  Optional WebThickness(const SectionAnalysis& a) const override { return Si(Typed(a).Thickness); }
  // Both flanges share one Width and one Thickness, so they cannot differ and no comparison is
  // needed.
  SectionSymmetry SymmetryClass(const ParametricShape&) const override { return SectionSymmetry::Single; }
  Optional ShearCentreX(const SectionAnalysis& a) const override {
    return SectionFormulas::LippedChannelShearCentreX(a);
  }
  Optional ClearWebHeight(const ParametricShape& shape) const override {
    const LippedChannelShape& s = Typed(shape);
    return Si(s.Height) - 2.0 * Si(s.Thickness);
  }
  std::optional<std::pair<std::pair<double, double>, std::pair<double, double>>> Flanges(
      const ParametricShape& shape) const override {
    const LippedChannelShape& s = Typed(shape);
    // One pair serves as both the first and the second flange.
    const std::pair flange{Si(s.Width), Si(s.Thickness)};
    return std::pair{flange, flange};
  }
};

// The kinds with their Width along x and their Height along y: turned off their axes, the two
// swap.
template <class Shape, class Base = FormulasOf<Shape>>
class WidthAlongXFormulas : public Base {
 public:
  // A shape 0.1 wide and 0.2 high gives 0.1 here and 0.2 as Depth; turned, it gives 0.2 and 0.1.
  // The two methods must test the rotation alike, or both would return the same side.
  Optional ElementWidth(const SectionAnalysis& a) const override {
    return a.IsAxisAligned() ? Si(this->Typed(a).Width) : Si(this->Typed(a).Height);
  }
  Optional Depth(const SectionAnalysis& a) const override {
    return a.IsAxisAligned() ? Si(this->Typed(a).Height) : Si(this->Typed(a).Width);
  }
};

// The two angles: legs along x (Width) and y (Height), the upright leg the web.
template <class Shape>
class AngleKindFormulas : public WidthAlongXFormulas<Shape> {
 public:
  bool IsAngle() const override { return true; }
  // Goes through Depth, so the web height follows the rotation without a test of its own.
  Optional WebHeight(const SectionAnalysis& a) const override { return this->Depth(a); }
};

class AngleFormulas final : public AngleKindFormulas<AngleShape> {
 public:
  Optional WebThickness(const SectionAnalysis& a) const override {
    // Once turned, the leg that was horizontal is the upright one, so its thickness becomes the
    // web's. This has to swap together with Depth.
    return a.IsAxisAligned() ? Si(Typed(a).VerticalLegThickness) : Si(Typed(a).HorizontalLegThickness);
  }
  Optional WallThickness(const SectionAnalysis& a) const override {
    // The smaller of the two does not depend on which leg is upright, so the rotation is not
    // asked.
    return SmallerOf(Typed(a).HorizontalLegThickness, Typed(a).VerticalLegThickness);
  }
  SectionSymmetry SymmetryClass(const ParametricShape& shape) const override {
    const AngleShape& s = Typed(shape);
    // Equal legs of equal thickness leave the diagonal as the one axis of symmetry.
    return EqualQuantities(s.Width, s.Height) && EqualQuantities(s.HorizontalLegThickness, s.VerticalLegThickness)
               ? SectionSymmetry::Single
               : SectionSymmetry::None;
  }
  // The shear centre of an angle lies where the legs' mid-lines meet.
  Optional ShearCentreX(const SectionAnalysis& a) const override {
    // Moves from the centroid's offset to the mid-line of the upright leg: an offset of 0.030 and
    // a leg of 0.010 give 0.025. The thicknesses in this and the next method stay with their own
    // legs and are not swapped by rotation.
    return a.CentroidOffsetX() - Si(Typed(a).VerticalLegThickness) / 2.0;
  }
  Optional ShearCentreY(const SectionAnalysis& a) const override {
    return a.CentroidOffsetY() - Si(Typed(a).HorizontalLegThickness) / 2.0;
  }
  bool IsSymmetricAboutDiagonal(const ParametricShape& shape) const override {
    const AngleShape& s = Typed(shape);
    // Compares base values exactly, whereas SymmetryClass goes through EqualQuantities; a change
    // to one test does not carry over to the other.
    return Si(s.Width) == Si(s.Height) && Si(s.HorizontalLegThickness) == Si(s.VerticalLegThickness);
  }
};

class LippedAngleFormulas final : public AngleKindFormulas<LippedAngleShape> {
 public:
  Optional WebThickness(const SectionAnalysis& a) const override { return Si(Typed(a).Thickness); }
  Optional WallThickness(const SectionAnalysis& a) const override { return Si(Typed(a).Thickness); }
  SectionSymmetry SymmetryClass(const ParametricShape& shape) const override {
    const LippedAngleShape& s = Typed(shape);
    // There is only one thickness, so the legs' lengths alone decide.
    return EqualQuantities(s.Width, s.Height) ? SectionSymmetry::Single : SectionSymmetry::None;
  }
  bool IsSymmetricAboutDiagonal(const ParametricShape& shape) const override {
    const LippedAngleShape& s = Typed(shape);
    return Si(s.Width) == Si(s.Height);
  }
};

// Flange at the bottom, stem up.
class TeeFormulas final : public FormulasOf<TeeShape> {
 public:
  Optional FlangeWidth(const SectionAnalysis& a) const override { return Si(Typed(a).FlangeWidth); }
  // The stem stands at the middle of the flange, so the element is one half of it.
  Optional ElementWidth(const SectionAnalysis& a) const override { return Si(Typed(a).FlangeWidth) / 2.0; }
  Optional Depth(const SectionAnalysis& a) const override { return Si(Typed(a).Height); }
  // The full height, flange included; nothing is deducted for the flange or the fillets.
  Optional WebHeight(const SectionAnalysis& a) const override { return Si(Typed(a).Height); }
  Optional FlangeThickness(const SectionAnalysis& a) const override { return Si(Typed(a).FlangeThickness); }
  Optional WebThickness(const SectionAnalysis& a) const override { return Si(Typed(a).WebThickness); }
  SectionSymmetry SymmetryClass(const ParametricShape&) const override { return SectionSymmetry::Single; }
  Optional ShearCentreX(const SectionAnalysis&) const override { return 0.0; }
  Optional ShearCentreY(const SectionAnalysis& a) const override {
    // The shear centre of a tee lies where the flange's mid-line meets the stem. With the flange
    // at the bottom, an offset of 0.040 and a flange of 0.010 give 0.035.
    return a.CentroidOffsetY() - Si(Typed(a).FlangeThickness) / 2.0;
  }
};

// The doubly symmetric kinds: the shear centre is the centroid.
template <class Shape>
class DoublySymmetricFormulas : public FormulasOf<Shape> {
 public:
  SectionSymmetry SymmetryClass(const ParametricShape&) const override { return SectionSymmetry::Double; }
  Optional ShearCentreX(const SectionAnalysis&) const override { return 0.0; }
  Optional ShearCentreY(const SectionAnalysis&) const override { return 0.0; }
};

class RoundBarFormulas final : public DoublySymmetricFormulas<RoundBarShape> {
 public:
  Optional ElementWidth(const SectionAnalysis& a) const override { return Si(Typed(a).Diameter); }
  Optional Diameter(const SectionAnalysis& a) const override { return Si(Typed(a).Diameter); }
  Optional Depth(const SectionAnalysis& a) const override { return Si(Typed(a).Diameter); }
  // A round section has the same modulus about every axis through its centre, so X serves for any
  // rotation.
  Optional CheckPlasticModulus(const SectionAnalysis& a) const override { return a.PlasticModulusX(); }
};

class CircularHollowFormulas final : public DoublySymmetricFormulas<CircularHollowShape> {
 public:
  Optional Diameter(const SectionAnalysis& a) const override { return Si(Typed(a).Diameter); }
  Optional WallThickness(const SectionAnalysis& a) const override {
    // The wall is half the difference of the diameters: 0.100 and 0.090 give 0.005.
    return (Si(Typed(a).Diameter) - Si(Typed(a).InnerDiameter)) / 2.0;
  }
  Optional CheckSectionModulus(const SectionAnalysis& a) const override { return a.SectionModulusX(); }
  Optional CheckPlasticModulus(const SectionAnalysis& a) const override { return a.PlasticModulusX(); }
};

class RectangularHollowFormulas final : public DoublySymmetricFormulas<RectangularHollowShape> {
 public:
  bool IsRectangular() const override { return true; }
  Optional ElementWidth(const SectionAnalysis& a) const override {
    // The flat part of the side, while Depth below is the full outer size. Turning the section
    // exchanges the two sides.
    return SectionFormulas::FlatWidth(Typed(a), a.IsAxisAligned() ? FlatSide::AcrossWidth : FlatSide::AcrossHeight);
  }
  Optional Depth(const SectionAnalysis& a) const override {
    return a.IsAxisAligned() ? Si(Typed(a).Height) : Si(Typed(a).Width);
  }
  Optional WebHeight(const SectionAnalysis& a) const override {
    // Takes the side opposite to the one ElementWidth takes, in both positions.
    return SectionFormulas::FlatWidth(Typed(a), a.IsAxisAligned() ? FlatSide::AcrossHeight : FlatSide::AcrossWidth);
  }
  Optional FlangeThickness(const SectionAnalysis& a) const override {
    // The thicknesses swap on the same test as the widths, so each wall keeps its own thickness.
    // Changing one test alone would pair a wall with the other's thickness.
    return a.IsAxisAligned() ? Si(Typed(a).FlangeThickness) : Si(Typed(a).WebThickness);
  }
  Optional WebThickness(const SectionAnalysis& a) const override {
    return a.IsAxisAligned() ? Si(Typed(a).WebThickness) : Si(Typed(a).FlangeThickness);
  }
  Optional WallThickness(const SectionAnalysis& a) const override {
    return SmallerOf(Typed(a).FlangeThickness, Typed(a).WebThickness);
  }
  Optional CheckSectionModulus(const SectionAnalysis& a) const override {
    // A turned section bends about what is the shape's own Y axis, so the Y modulus is the one to
    // check; the plastic modulus follows the same choice.
    return a.IsAxisAligned() ? a.SectionModulusX() : a.SectionModulusY();
  }
  Optional CheckPlasticModulus(const SectionAnalysis& a) const override {
    return a.IsAxisAligned() ? a.PlasticModulusX() : a.PlasticModulusY();
  }
  bool IsSquare(const ParametricShape& shape) const override {
    // Only the outer sizes are compared, so unequal wall thicknesses do not stop a section from
    // being square.
    return EqualQuantities(Typed(shape).Height, Typed(shape).Width);
  }
};

// The symmetric base is passed in as the template's Base, which stacks the two sets of answers in
// a single line of inheritance.
class RectangleFormulas final
    : public WidthAlongXFormulas<RectangleShape, DoublySymmetricFormulas<RectangleShape>> {
 public:
  bool IsRectangular() const override { return true; }
  Optional CheckPlasticModulus(const SectionAnalysis& a) const override {
    return a.IsAxisAligned() ? a.PlasticModulusX() : a.PlasticModulusY();
  }
  bool IsSquare(const ParametricShape& shape) const override {
    return EqualQuantities(Typed(shape).Height, Typed(shape).Width);
  }
};

// Point-symmetric: with equal flanges it counts as doubly symmetric.
class LippedZFormulas final : public FormulasOf<LippedZShape> {
 public:
  SectionSymmetry SymmetryClass(const ParametricShape& shape) const override {
    const LippedZShape& s = Typed(shape);
    // Thickness and lip length are single values for the whole section, so the flange widths are
    // all that can differ. An unequal pair removes the point symmetry, so the result drops
    // straight to None.
    return EqualQuantities(s.BottomFlangeWidth, s.TopFlangeWidth) ? SectionSymmetry::Double : SectionSymmetry::None;
  }
};

// Stands in for a kind that was not found, so the look-up can return a reference and callers need
// no null test; they ask IsKnown instead.
class NoKindFormulas final : public KindFormulas {
 public:
  bool IsKnown() const override { return false; }
};

}  // namespace

// The objects are function-local statics: built once on the first call, even with several threads,
// and kept until the program ends. The reference returned may therefore be held for as long as
// needed.
const KindFormulas& KindFormulas::Of(std::string_view kindName) {
  static const IBeamFormulas iBeam{};
  static const ChannelFormulas channel{};
  static const LippedChannelFormulas lippedChannel{};
  static const AngleFormulas angle{};
  static const LippedAngleFormulas lippedAngle{};
  static const TeeFormulas tee{};
  static const RoundBarFormulas roundBar{};
  static const CircularHollowFormulas circularHollow{};
  static const RectangularHollowFormulas rectangularHollow{};
  static const RectangleFormulas rectangle{};
  static const LippedZFormulas lippedZ{};
  static const NoKindFormulas noKind{};
  // The size is fixed, so a new kind needs its object, its row and a higher count. A count above
  // the number of rows would leave an entry with an empty name and a null pointer, which an empty
  // kind name would match.
  static const std::array<std::pair<std::string_view, const KindFormulas*>, 11> byKindName = {{
      {ShapeKinds::IBeam, &iBeam},
      {ShapeKinds::Channel, &channel},
      {ShapeKinds::LippedChannel, &lippedChannel},
      {ShapeKinds::Angle, &angle},
      {ShapeKinds::LippedAngle, &lippedAngle},
      {ShapeKinds::Tee, &tee},
      {ShapeKinds::RoundBar, &roundBar},
      {ShapeKinds::CircularHollow, &circularHollow},
      {ShapeKinds::RectangularHollow, &rectangularHollow},
      {ShapeKinds::Rectangle, &rectangle},
      {ShapeKinds::LippedZ, &lippedZ},
  }};
  // A plain search in table order; the names must match exactly, including upper and lower case.
  for (const auto& [name, formulas] : byKindName) {
    if (name == kindName) return *formulas;
  }
  return noKind;
}

}  // namespace engine::analysis::detail
