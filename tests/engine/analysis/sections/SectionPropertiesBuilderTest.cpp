// The section property record: catalogue values first, else measured on the outline or computed.
//
// References:
// - Closed forms of plates (A, I = b h³ / 12 with the parallel-axis theorem, Z = b tf (h - tf) +
//   tw (h - 2 tf)² / 4 of an I), of circles and of the thin-walled channel (shear centre
//   e = 3 tf b'² / (6 b' tf + h' tw) from the web's mid-line; Cw as in TorsionAndWarpingConstants).
// - European rolled sections IPE 300 and HEB 200 as tabulated in the eu-profiles tables (Paulo
//   Cachim, MIT licence): A, Iy, Iz, Wel,y, Wpl,y, Wpl,z (the tables' y-y axis is our x axis).
//   Published to four figures; their fillets are exact arcs while the outline samples each with
//   11 points, so 0.2 %.
// - AISC Shapes Database v16.0 (American Institute of Steel Construction): W18X50 and W14X132,
//   dimensions converted with the exact inch (25.4 mm), root radius r = 0.75 (kdes - tf). The
//   database computes its properties with its own fillet, hence 1 %.
#include "engine/analysis/sections/SectionPropertiesBuilder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/analysis/sections/PrincipalAxes.h"
#include "engine/analysis/sections/SectionAnalysis.h"
#include "engine/analysis/sections/SectionFormulas.h"
#include "engine/analysis/sections/TorsionAndWarpingConstants.h"
#include "engine/codes/catalogue/PropertySet.h"
#include "engine/codes/sections/ParametricShapes.h"
#include "engine/codes/sections/ShapeFactory.h"
#include "engine/codes/sections/ShapeOutlines.h"
#include "geometry/outlines/SectionOutline.h"
#include "engine/records/MemberModel.h"
#include "numeric/UnitDefinitions.h"
#include "services/guard/Exceptions.h"
#include "tests/support/Quantities.h"
#include "tests/support/TestSupport.h"
#include "tests/engine/analysis/sections/SectionTestValues.h"

namespace engine::analysis {
namespace {

using namespace engine::codes;
using engine::records::SectionProperties;
using engine::records::SectionSymmetry;
using numeric::Quantity;
using numeric::UnitDefinitions;
using P = PropertyCode;

using testsupport::In;
using testsupport::Mm;
using testvalues::IBeam;
using testvalues::kCm2;
using testvalues::kCm3;
using testvalues::kCm4;
using testvalues::kCm6;
using testvalues::kIn;
using testvalues::kIn2;
using testvalues::kIn3;
using testvalues::kIn4;
using testvalues::kIn6;
using testvalues::kMm2;
using testvalues::kMm3;
using testvalues::kMm4;
using testvalues::kMm6;
using testvalues::kPi;

// The member material shared by the builds below. Shear modulus and tensile strength stay unset on
// purpose of the rectangle test, which expects both to be absent from the record; giving them a
// value here would break it.
engine::records::MemberModel Steel() {
  engine::records::MemberModel model;
  model.ElasticModulus = Quantity(UnitDefinitions::Gigapascal().Key, 200);
  model.UnitWeight = Quantity(UnitDefinitions::NewtonPerCubicMetre().Key, 77000);
  model.YieldStrength = Quantity(UnitDefinitions::Megapascal().Key, 355);
  return model;
}

// A catalogue row of (code, value, unit) cells.
struct Cell {
  PropertyCode code;
  double value;
  // Row passes on only this unit's key, so the value has to be written in this unit: 7000 with
  // QuarticCentimetre means 7000 cm⁴, which the builder returns as 7e-5 m⁴.
  numeric::UnitDefinition unit;
};

// Makes a property set in memory with one column and one text per cell, tied together by the
// column's index. A code must have a key in PropertyCodes, since the lookup is dereferenced
// without a test.
std::shared_ptr<const PropertySet> Row(std::string_view kind, const std::vector<Cell>& cells) {
  auto columns = std::make_shared<PropertyColumns>();
  std::vector<std::string> texts;
  for (const Cell& cell : cells) {
    // The index is the number of texts so far, which is the place the next push_back fills. Adding
    // the text first would make the column point one past its own value.
    columns->Add(*PropertyCodes::KeyOf(cell.code), CatalogueColumn{cell.unit.Key, std::nullopt, false, false},
                 static_cast<int>(texts.size()));
    // Values are held as text and parsed again when read. The exact comparisons of J and Cw
    // further down hold only if the text gives back the same double.
    texts.push_back(services::DoubleText(cell.value));
  }
  auto set = std::make_shared<PropertySet>();
  set->KindName = std::string(kind);
  set->Regions = std::make_shared<const std::vector<std::string>>(std::vector<std::string>{"EU"});
  // Both containers are handed over here, so no cell can be added through the local names
  // afterwards.
  set->Properties = std::make_shared<const PropertyRegistry>(std::move(columns), std::move(texts));
  set->Attributes = std::make_shared<const AttributeMap>();
  return set;
}

// Copies the shape under its concrete type and returns it as a shared constant base pointer. Later
// changes to the caller's shape do not reach the copy, so a test that edits a dimension has to
// call this again.
template <class Shape>
std::shared_ptr<const ParametricShape> Share(const Shape& shape) {
  return std::make_shared<const Shape>(shape);
}

// Builds the record for the Steel member. Shape comes first because the row is optional here; with
// a null row every value has to come from the outline or a formula.
SectionProperties Build(std::shared_ptr<const ParametricShape> shape, int rotation = 0,
                        std::shared_ptr<const PropertySet> row = nullptr) {
  return SectionPropertiesBuilder::Build(Steel(), std::move(row), std::move(shape), rotation);
}

// Height comes first, then width, both in millimetres: Rectangle(200, 100) stands on its short
// side and has its larger inertia about x.
RectangleShape Rectangle(double h, double b) {
  RectangleShape bar;
  bar.Height = Mm(h);
  bar.Width = Mm(b);
  return bar;
}

TEST(SectionPropertiesBuilder, ARectangleWithoutCatalogueValues) {
  const auto bar = Share(Rectangle(200, 100));
  const SectionProperties p = Build(bar);
  EXPECT_EQ("Rectangle", p.ShapeKind);
  EXPECT_NEAR_REL(0.02, p.Area, 1e-12);
  EXPECT_NEAR_REL(0.1 * 0.2 * 0.2 * 0.2 / 12, p.InertiaX, 1e-12);
  EXPECT_NEAR_REL(6.6667e-5, p.InertiaX, 1e-4);
  EXPECT_NEAR_REL(1.6667e-5, p.InertiaY, 1e-4);
  EXPECT_NEAR_REL(6.6667e-4, p.SectionModulusX, 1e-4);
  EXPECT_NEAR_REL(0.1 * 0.2 * 0.2 / 4, p.PlasticModulusX, 1e-9);  // bisection within 2⁻²¹ of h
  EXPECT_NEAR_REL(0.2 * 0.1 * 0.1 / 4, p.PlasticModulusY, 1e-9);
  EXPECT_EQ(p.PlasticModulusX, p.BendingPlasticModulus);
  // A solid rectangle reports only the plastic modulus for bending; the hollow sections further
  // down report the elastic one as well.
  EXPECT_FALSE(p.BendingSectionModulus.has_value());
  // The top fibre lies half the height from the centroid: 6.6667e-5 / 0.1 = 6.6667e-4 m³.
  EXPECT_NEAR_REL(p.InertiaX / 0.1, p.SectionModulusXTop, 1e-6);
  // From a b³ (1/3 - 0.21 (b/a) (1 - b⁴ / (12 a⁴))) with a = 0.2 and b = 0.1: 2e-4 x (0.333333 -
  // 0.104453) = 4.5776e-5 m⁴.
  EXPECT_NEAR_REL(4.577604166666668e-05, *p.TorsionConstant, 1e-12);
  EXPECT_EQ(0.0, p.WarpingConstant);
  EXPECT_EQ(SectionSymmetry::Double, p.Symmetry);
  EXPECT_EQ(0.0, p.ShearCenterX);
  EXPECT_EQ(0.0, p.ShearCenterY);
  EXPECT_EQ(1.0, p.FlexuralConstant);
  EXPECT_FALSE(p.IsSquare);
  EXPECT_TRUE(p.IsAxisAligned);
  EXPECT_TRUE(p.IsMajorAxisBending);
  EXPECT_FALSE(p.IsFlipped);
  EXPECT_FALSE(p.IsAngleSection);
  EXPECT_EQ(0.2, p.Depth);
  EXPECT_EQ(0.1, p.FlangeWidth);
  // With the shear centre at the centroid the polar radius is sqrt((Ix + Iy) / A) = sqrt(8.3333e-5
  // / 0.02), about 0.0645 m; no offset term enters.
  EXPECT_NEAR_REL(std::sqrt((0.1 * 0.1 * 0.1 * 0.2 / 12 + 0.2 * 0.2 * 0.2 * 0.1 / 12) / 0.02),
                  *p.PolarRadiusOfGyration, 1e-12);
  EXPECT_FALSE(p.PrincipalRadiusW.has_value());
  EXPECT_FALSE(p.FirstFlange.has_value());
  // The member's material, in SI.
  EXPECT_EQ(2e11, p.ElasticModulus);
  EXPECT_EQ(355e6, p.YieldStrength);
  EXPECT_FALSE(p.ShearModulus.has_value());
  EXPECT_FALSE(p.TensileStrength.has_value());

  // Turned by 90°: the outline is still measured upright; only the readings change.
  const SectionProperties turned = Build(bar, 90);
  EXPECT_FALSE(turned.IsMajorAxisBending);
  EXPECT_FALSE(turned.IsAxisAligned);
  EXPECT_EQ(0.1, turned.Depth);
  EXPECT_EQ(0.2, turned.FlangeWidth);
  // InertiaX keeps the axes of the upright section, while Depth and FlangeWidth swap and the
  // bending modulus moves to the y axis: 0.2 x 0.1² / 4 = 5e-4 m³ in place of 1e-3.
  EXPECT_EQ(p.InertiaX, turned.InertiaX);
  EXPECT_EQ(p.PlasticModulusY, turned.BendingPlasticModulus);
}

TEST(SectionPropertiesBuilder, RotationsAreReducedToOneTurn) {
  const auto bar = Share(Rectangle(200, 100));
  struct Case {
    std::int32_t rotation, angle;
    bool aligned, flipped;
  };
  // The reduced angle lies from 0 to below 360: 725 - 720 = 5, and -90 needs a turn added to give
  // 270, because the % operator of C++ keeps the sign. Aligned holds at 0 and 180, flipped at 180
  // alone.
  const Case cases[] = {{-90, 270, false, false}, {360, 0, true, false}, {540, 180, true, true},
                        {725, 5, false, false},  {180, 180, true, true}, {-180, 180, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rotation);
    const SectionAnalysis analysis(nullptr, bar, c.rotation);
    EXPECT_EQ(c.angle, analysis.Angle());
    const SectionProperties p = Build(bar, c.rotation);
    EXPECT_EQ(c.aligned, p.IsAxisAligned);
    EXPECT_EQ(c.flipped, p.IsFlipped);
  }
}

TEST(SectionPropertiesBuilder, CatalogueValuesComeFirstAndAreNeverSwapped) {
  const auto bar = Share(Rectangle(200, 100));
  const SectionProperties measured = Build(bar);

  // Code 41 without 44 and 38: Ix from the row, Sx from the outline.
  const SectionProperties ix = Build(bar, 0, Row("Rectangle", {{P::SecondMomentX, 7000, UnitDefinitions::QuarticCentimetre()}}));
  EXPECT_NEAR_REL(7000 * kCm4, ix.InertiaX, 1e-12);
  // The row's Ix must not leak into Sx. Dividing 7000 cm⁴ by the half height of 10 cm would give
  // 700 cm³, but the outline's own 666.7 cm³ is expected, to the last bit.
  EXPECT_EQ(measured.SectionModulusX, ix.SectionModulusX);
  EXPECT_EQ(measured.InertiaY, ix.InertiaY);

  // Code 38 alone serves both elastic moduli; 39 both radii; 40 both centroid offsets.
  const SectionProperties shared = Build(bar, 0,
                                         Row("Rectangle", {{P::SectionModulus, 500, UnitDefinitions::CubicCentimetre()},
                                                           {P::RadiusOfGyration, 4, UnitDefinitions::Centimetre()}}));
  EXPECT_NEAR_REL(500 * kCm3, shared.SectionModulusX, 1e-12);
  EXPECT_NEAR_REL(500 * kCm3, shared.SectionModulusY, 1e-12);
  EXPECT_NEAR_REL(0.04, shared.RadiusOfGyrationX, 1e-12);
  EXPECT_NEAR_REL(0.04, shared.RadiusOfGyrationY, 1e-12);

  // J and Cw exactly as the row gives them, and the row's values unswapped when turned.
  const auto row = Row("Rectangle", {{P::TorsionConstant, 4000, UnitDefinitions::QuarticCentimetre()},
                                     {P::WarpingConstant, 12, UnitDefinitions::SexticCentimetre()},
                                     {P::SecondMomentX, 6667, UnitDefinitions::QuarticCentimetre()},
                                     {P::SecondMomentY, 1667, UnitDefinitions::QuarticCentimetre()},
                                     {P::SectionModulusX, 667, UnitDefinitions::CubicCentimetre()},
                                     {P::PlasticModulusX, 1000, UnitDefinitions::CubicCentimetre()}});
  for (const int rotation : {0, 90}) {
    SCOPED_TRACE(rotation);
    const SectionProperties p = Build(bar, rotation, row);
    // Compared without a tolerance: the expected side takes the same unit conversion as the row,
    // so any recomputing or rounding on the way would show.
    EXPECT_EQ(Quantity(UnitDefinitions::QuarticCentimetre().Key, 4000).BaseValue(), p.TorsionConstant);
    EXPECT_EQ(Quantity(UnitDefinitions::SexticCentimetre().Key, 12).BaseValue(), p.WarpingConstant);
    EXPECT_NEAR_REL(6667 * kCm4, p.InertiaX, 1e-12);
    EXPECT_NEAR_REL(1667 * kCm4, p.InertiaY, 1e-12);
    EXPECT_NEAR_REL(667 * kCm3, p.SectionModulusX, 1e-12);
    EXPECT_NEAR_REL(1000 * kCm3, p.PlasticModulusX, 1e-12);
  }
  EXPECT_NEAR_REL(1000 * kCm3, *Build(bar, 0, row).BendingPlasticModulus, 1e-12);
  // Turned, bending is about y, and the row has no plastic modulus for that axis. The outline's
  // 500 cm³ is used then, not the row's 1000 cm³ for x.
  EXPECT_EQ(measured.PlasticModulusY, Build(bar, 90, row).BendingPlasticModulus);
}

TEST(SectionPropertiesBuilder, PublishedRolledSectionsWithoutCatalogueValues) {
  struct Case {
    const char* source;
    IBeamShape beam;
    // Factors from the table's units to SI. They are held per case because two sources are in
    // centimetres and two in inches, while the record is in metres.
    double unit2, unit3, unit4, unit6, unitLength;
    double area, ix, iy, sx, zx, zy, ry;  // tabulated; 0 where the case does not check it
    double tolerance;
  };
  const Case cases[] = {
      {"IPE 300, eu-profiles", IBeam(Mm(300), Mm(150), Mm(7.1), Mm(10.7), Mm(15)), kCm2, kCm3, kCm4, kCm6, 0.01,
       53.81, 8356, 603.8, 557.1, 628.4, 125.2, 3.35, 2e-3},
      {"HEB 200, eu-profiles", IBeam(Mm(200), Mm(200), Mm(9), Mm(15), Mm(18)), kCm2, kCm3, kCm4, kCm6, 0.01, 78.08,
       5696, 2003, 569.6, 642.5, 305.8, 5.07, 2e-3},
      {"W18X50, AISC v16.0", IBeam(In(18.0), In(7.5), In(0.355), In(0.570), In(0.75 * (0.972 - 0.570))), kIn2, kIn3,
       kIn4, kIn6, kIn, 14.7, 800, 40.1, 88.9, 101, 16.6, 1.65, 1e-2},
      {"W14X132, AISC v16.0", IBeam(In(14.7), In(14.7), In(0.645), In(1.03), In(0.75 * (1.63 - 1.03))), kIn2, kIn3,
       kIn4, kIn6, kIn, 38.8, 1530, 548, 209, 234, 113, 3.76, 1e-2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    const auto shape = Share(c.beam);
    const SectionProperties p = Build(shape);
    EXPECT_NEAR_REL(c.area * c.unit2, p.Area, c.tolerance);
    EXPECT_NEAR_REL(c.ix * c.unit4, p.InertiaX, c.tolerance);
    EXPECT_NEAR_REL(c.iy * c.unit4, p.InertiaY, c.tolerance);
    EXPECT_NEAR_REL(c.sx * c.unit3, p.SectionModulusX, c.tolerance);
    EXPECT_NEAR_REL(c.zx * c.unit3, p.PlasticModulusX, c.tolerance);
    EXPECT_NEAR_REL(c.zy * c.unit3, p.PlasticModulusY, c.tolerance);
    EXPECT_NEAR_REL(c.ry * c.unitLength, p.RadiusOfGyrationY, c.tolerance);
    // J and Cw by the closed forms (checked against the tables in TorsionAndWarpingConstantsTest).
    EXPECT_EQ(TorsionAndWarpingConstants::TorsionConstant(c.beam), p.TorsionConstant);
    // Exact equality shows that the builder passes on the closed form's result and does not
    // measure warping on the outline.
    EXPECT_EQ(TorsionAndWarpingConstants::WarpingConstant(c.beam), p.WarpingConstant);
    EXPECT_EQ(SectionSymmetry::Double, p.Symmetry);
    EXPECT_EQ(1.0, p.FlexuralConstant);
    const double h = c.beam.Height.BaseValue(), tf = c.beam.TopFlangeThickness.BaseValue();
    // Distance between the mid-planes of two equal flanges: 300 - 10.7 = 289.3 mm for the IPE 300.
    EXPECT_NEAR_REL(h - tf, *p.FlangeCentroidDistance, 1e-12);
    // The flat part of the web, taken as 2.6 root radii shorter than the clear height: 300 - 21.4
    // - 39 = 239.6 mm for the IPE 300. The radius is dereferenced, so a case added to the table
    // must give one.
    EXPECT_NEAR_REL(h - 2 * tf - 2.6 * c.beam.RootRadius->BaseValue(), *p.WebHeight, 1e-12);

    // The tables' J and Cw as codes 61 and 63: exactly those.
    const auto row = Row("IBeam", {{P::TorsionConstant, 1.24, UnitDefinitions::QuarticInch()},
                                   {P::WarpingConstant, 3040, UnitDefinitions::SexticInch()}});
    // One row serves the four beams although their own constants differ, so its figures can only
    // come back if the row wins over the formulas.
    const SectionProperties listed = Build(shape, 0, row);
    EXPECT_EQ(Quantity(UnitDefinitions::QuarticInch().Key, 1.24).BaseValue(), listed.TorsionConstant);
    EXPECT_EQ(Quantity(UnitDefinitions::SexticInch().Key, 3040).BaseValue(), listed.WarpingConstant);
  }
}

TEST(SectionPropertiesBuilder, PlateAndRoundSectionsMatchTheirClosedForms) {
  // I without fillets, h 300, b 200, tf 15, tw 9 (mm).
  const SectionProperties i = Build(Share(IBeam(Mm(300), Mm(200), Mm(9), Mm(15))));
  // The full block less the two hollows beside the web: 200 x 300³ / 12 - 191 x 270³ / 12 =
  // 450000000 - 313287750 = 136712250 mm⁴.
  EXPECT_NEAR_REL(136712250 * kMm4, i.InertiaX, 1e-9);
  // Flanges 200 x 15 x 285 = 855000 and web 9 x 270² / 4 = 164025 add up to 1019025 mm³.
  EXPECT_NEAR_REL(1.019025e6 * kMm3, i.PlasticModulusX, 1e-9);
  EXPECT_NEAR_REL(503480.2565689988 * kMm4, *i.TorsionConstant, 1e-12);
  // The flanges' inertia about y times a quarter of their squared distance: 2e7 x 285² / 4 =
  // 4.06125e11 mm⁶.
  EXPECT_NEAR_REL(4.06125e11 * kMm6, *i.WarpingConstant, 1e-12);
  EXPECT_EQ((std::pair{0.2, 0.015}), i.FirstFlange);
  EXPECT_EQ((std::pair{0.2, 0.015}), i.SecondFlange);
  EXPECT_EQ(0.2, i.MinFlangeWidth);
  // For an I-shape this is half the flange, 100 of 200 mm, while MinFlangeWidth and the flange
  // pairs hold the full width. A rectangle, by contrast, reports its full width here.
  EXPECT_EQ(0.1, i.FlangeWidth);

  // Round bar D 20.
  RoundBarShape round;
  round.Diameter = Mm(20);
  const SectionProperties bar = Build(Share(round));
  // π D⁴ / 32 with D = 20 mm. The tolerance is tight because the diameter is used directly; the
  // plastic modulus D³ / 6 below is measured on a polygon and needs 2e-5.
  EXPECT_NEAR_REL(15707.963267948966 * kMm4, *bar.TorsionConstant, 1e-14);
  EXPECT_EQ(0.0, bar.WarpingConstant);
  EXPECT_EQ(1.0, bar.FlexuralConstant);
  EXPECT_EQ(0.02, bar.Depth);
  EXPECT_EQ(0.02, bar.FlangeWidth);
  EXPECT_EQ(0.02, bar.OutsideDiameter);
  EXPECT_EQ(bar.PlasticModulusX, bar.BendingPlasticModulus);
  EXPECT_NEAR_REL(0.02 * 0.02 * 0.02 / 6, bar.PlasticModulusX, 2e-5);

  // Circular hollow section 219.1 x 8.
  CircularHollowShape tube;
  tube.Diameter = Mm(219.1);
  tube.InnerDiameter = Mm(203.1);
  const SectionProperties chs = Build(Share(tube));
  EXPECT_NEAR_REL(5305.52167338244 * kMm2, chs.Area, 1e-5);  // the 1024-gons within (2π/n)² / 6
  EXPECT_NEAR_REL(2.95963e7 * kMm4, chs.InertiaX, 2e-5);
  // Twice the second moment of area, 2 x 2.95963e7 mm⁴, as for any circular ring.
  EXPECT_NEAR_REL(5.91927e7 * kMm4, *chs.TorsionConstant, 1e-6);
  EXPECT_EQ(0.0, chs.WarpingConstant);
  // Unlike the round bar, which reports its diameter as depth and width too, a tube leaves both
  // absent and gives only the outside diameter and the wall.
  EXPECT_FALSE(chs.Depth.has_value());
  EXPECT_FALSE(chs.FlangeWidth.has_value());
  EXPECT_EQ(0.2191, chs.OutsideDiameter);
  EXPECT_NEAR_REL(0.008, *chs.WallThickness, 1e-12);
  EXPECT_EQ(chs.SectionModulusX, chs.BendingSectionModulus);
  EXPECT_EQ(chs.PlasticModulusX, chs.BendingPlasticModulus);
}

TEST(SectionPropertiesBuilder, TheDimensionsOfTheOtherKinds) {
  // Web heights: 300 - 10 - 10 - 2.6 x 10 = 254 mm with the root radius, 280 mm without; the
  // row's h/tw times tw when it has both.
  IBeamShape beam = IBeam(Mm(300), Mm(150), Mm(8), Mm(10), Mm(10));
  EXPECT_NEAR_REL(0.254, *Build(Share(beam)).WebHeight, 1e-12);
  beam.RootRadius.reset();
  EXPECT_NEAR_REL(0.280, *Build(Share(beam)).WebHeight, 1e-12);
  const auto slender = Row("IBeam", {{P::WebSlenderness, 30, UnitDefinitions::Unitless()},
                                     {P::WebThickness, 8, UnitDefinitions::Millimetre()}});
  // The row's 30 x 8 = 240 mm replaces the 280 mm that the beam's own dimensions give.
  EXPECT_NEAR_REL(0.240, *Build(Share(beam), 0, slender).WebHeight, 1e-12);

  // Rectangular hollow 200 x 100 x 5: flat widths 85 across the width and 185 across the height.
  RectangularHollowShape box;
  box.Height = Mm(200);
  box.Width = Mm(100);
  box.FlangeThickness = Mm(5);
  box.WebThickness = Mm(5);
  const SectionProperties upright = Build(Share(box));
  // Without corner radii each flat width is the outer size less three wall thicknesses: 100 - 15 =
  // 85 and 200 - 15 = 185 mm.
  EXPECT_NEAR_REL(0.085, *upright.FlangeWidth, 1e-12);
  EXPECT_NEAR_REL(0.185, *upright.WebHeight, 1e-12);
  EXPECT_EQ(0.2, upright.Depth);
  EXPECT_TRUE(upright.IsMajorAxisBending);
  EXPECT_EQ(upright.SectionModulusX, upright.BendingSectionModulus);
  const SectionProperties turned = Build(Share(box), 270);
  EXPECT_NEAR_REL(0.185, *turned.FlangeWidth, 1e-12);
  EXPECT_NEAR_REL(0.085, *turned.WebHeight, 1e-12);
  EXPECT_EQ(0.1, turned.Depth);
  EXPECT_FALSE(turned.IsMajorAxisBending);
  // At 270° the width and height readings have changed places, and both bending moduli come from
  // the y axis. SectionModulusX itself still belongs to the upright box.
  EXPECT_EQ(turned.SectionModulusY, turned.BendingSectionModulus);
  EXPECT_EQ(turned.PlasticModulusY, turned.BendingPlasticModulus);

  // Lipped channel: both flanges (Width, Thickness).
  LippedChannelShape lipped;
  lipped.Height = Mm(200);
  lipped.Thickness = Mm(2);
  lipped.Width = Mm(75);
  lipped.LipLength = Mm(20);
  const SectionProperties c = Build(Share(lipped));
  EXPECT_EQ((std::pair{0.075, 0.002}), c.FirstFlange);
  EXPECT_EQ((std::pair{0.075, 0.002}), c.SecondFlange);
  // Only the two thicknesses are taken off, 200 - 2 x 2 = 196 mm, with no allowance for corners.
  EXPECT_NEAR_REL(0.196, *c.WebHeight, 1e-12);

  // Lipped Z: no element dimension, no check modulus, no shear centre, no principal values.
  LippedZShape z;
  z.Height = Mm(200);
  z.Thickness = Mm(2);
  z.BottomFlangeWidth = Mm(70);
  z.TopFlangeWidth = Mm(70);
  z.LipLength = Mm(20);
  const SectionProperties zed = Build(Share(z));
  // The warping constant is among the absent values. That differs from the rectangle and the round
  // sections, whose constant is present and zero.
  for (const auto& field : {zed.MinFlangeWidth, zed.FlangeWidth, zed.Depth, zed.OutsideDiameter, zed.FlangeThickness,
                            zed.WebHeight, zed.WebThickness, zed.WallThickness, zed.BendingSectionModulus,
                            zed.BendingPlasticModulus, zed.ShearCenterX, zed.ShearCenterY, zed.PrincipalRadiusW,
                            zed.PrincipalRadiusZ, zed.PrincipalAngle, zed.WarpingConstant, zed.AuxiliaryDimensionA,
                            zed.AuxiliaryDimensionD}) {
    EXPECT_FALSE(field.has_value());
  }
  // This holds for equal flanges only; the Z with flanges of 70 and 65 mm in SymmetryByKind has no
  // symmetry class.
  EXPECT_EQ(SectionSymmetry::Double, zed.Symmetry);  // point-symmetric
  EXPECT_FALSE(zed.FirstFlange.has_value());
}

TEST(SectionPropertiesBuilder, ShearCentreAndFlexuralConstantOfSinglySymmetricSections) {
  // An I with unequal flanges: no y0, so no polar radius and no H without codes 85 and 86.
  IBeamShape beam = IBeam(Mm(300), Mm(200), Mm(9), Mm(15));
  beam.TopFlangeWidth = Mm(150);
  const SectionProperties i = Build(Share(beam));
  EXPECT_EQ(SectionSymmetry::Single, i.Symmetry);
  EXPECT_EQ(0.0, i.ShearCenterX);
  EXPECT_FALSE(i.ShearCenterY.has_value());
  EXPECT_FALSE(i.PolarRadiusOfGyration.has_value());
  EXPECT_FALSE(i.FlexuralConstant.has_value());
  // The narrower of the two flanges, here the top one.
  EXPECT_EQ(0.15, i.MinFlangeWidth);
  const SectionProperties listed =
      Build(Share(beam), 0, Row("IBeam", {{P::PolarRadiusOfGyrationAboutShearCentre, 120, UnitDefinitions::Millimetre()},
                                          {P::FlexuralConstant, 0.8, UnitDefinitions::Unitless()}}));
  EXPECT_NEAR_REL(0.12, *listed.PolarRadiusOfGyration, 1e-12);
  EXPECT_NEAR_REL(0.8, *listed.FlexuralConstant, 1e-12);

  // A channel 300 x 100, tf 16, tw 10 (mm), no fillets: e = 3 tf b'² / (6 b' tf + h' tw)
  // = 36.22 mm from the web's mid-line, x0 = e - tw/2 + x̄, y0 = 0, H = 1 - x0² / r̄o².
  ChannelShape channel;
  channel.Height = Mm(300);
  channel.WebThickness = Mm(10);
  channel.BottomFlangeWidth = channel.TopFlangeWidth = Mm(100);
  channel.BottomFlangeThickness = channel.TopFlangeThickness = Mm(16);
  const auto shape = Share(channel);
  const SectionProperties c = Build(shape);
  // In millimetres: 268 is the web between the flanges, 300 - 2 x 16. The area is 3200 + 2680 =
  // 5880 mm², and the centroid lies (160000 + 13400) / 5880 = 29.49 mm from the back of the web.
  const double area = 2 * 100 * 16 + 268 * 10;
  const double xBar = (2 * 100 * 16 * 50 + 268 * 10 * 5.0) / area;
  // The mid-line sizes are b' = 100 - 10 / 2 = 95 and h' = 300 - 16 = 284 mm, so e = 433200 /
  // 11960.
  const double e = 3 * 16 * 95.0 * 95 / (6 * 95 * 16 + 284 * 10);
  EXPECT_NEAR(36.22, e, 0.005);
  // Measured from the centroid, the offset is 36.22 - 5 + 29.49 = 60.71 mm; the 5 mm leads from
  // the web's mid-line to its back.
  EXPECT_NEAR_REL((e - 5 + xBar) * 1e-3, *c.ShearCenterX, 1e-9);
  EXPECT_EQ(0.0, c.ShearCenterY);
  EXPECT_EQ(SectionSymmetry::Single, c.Symmetry);
  const double r0 = *c.PolarRadiusOfGyration;
  EXPECT_NEAR_REL(std::sqrt(*c.ShearCenterX * *c.ShearCenterX + (c.InertiaX + c.InertiaY) / c.Area), r0, 1e-12);
  EXPECT_NEAR_REL(1 - *c.ShearCenterX * *c.ShearCenterX / (r0 * r0), *c.FlexuralConstant, 1e-12);
  EXPECT_NEAR_REL(7.8943e10 * kMm6, *c.WarpingConstant, 1e-5);

  // With the row's x0 (code 59) but not its r̄o (85): the polar radius and H both use the row's
  // x0.
  const SectionProperties rowX0 =
      Build(shape, 0, Row("Channel", {{P::HorizontalShearCentreOffset, 40, UnitDefinitions::Millimetre()}}));
  EXPECT_NEAR_REL(0.04, *rowX0.ShearCenterX, 1e-12);
  // The row's 40 mm stands in for the computed 60.71 mm in both formulas. Using the two offsets
  // side by side would give a radius and an H that do not belong to one section.
  const double rowR0 = std::sqrt(0.04 * 0.04 + (c.InertiaX + c.InertiaY) / c.Area);
  EXPECT_NEAR_REL(rowR0, *rowX0.PolarRadiusOfGyration, 1e-12);
  EXPECT_NEAR_REL(1 - 0.04 * 0.04 / (rowR0 * rowR0), *rowX0.FlexuralConstant, 1e-12);
}

TEST(SectionPropertiesBuilder, RectangularHollowTorsionTakesTheRowsRadiiOnlyWhenItGivesBoth) {
  // SHS 100 x 100 x 5 from catalogue rows (mm); J = 4 Ap² t / p with the mid-line radius R.
  const auto cell = [](double r) {
    // Area inside the mid-line: a square of 100 - 5 = 95 mm a side less the four corners cut off
    // by the radius r. The perimeter below loses 2 r (4 - π) for the same corners.
    const double ap = 95.0 * 95 - (4 - kPi) * r * r;
    const double perimeter = 4 * 95.0 - 2 * r * (4 - kPi);
    return 4 * ap * ap * 5 / perimeter * kMm4;
  };
  const std::vector<Cell> dimensions = {{P::Height, 100, UnitDefinitions::Millimetre()},
                                        {P::Width, 100, UnitDefinitions::Millimetre()},
                                        {P::WallThickness, 5, UnitDefinitions::Millimetre()}};
  struct Case {
    const char* source;
    std::vector<Cell> radii;
    double r;
  };
  // R is the mid-line radius that J should follow. An outer radius of 10 mm on its own leaves it
  // at 1.5 x 5 = 7.5 mm; only with both codes does the mean count, (7.5 + 5) / 2 = 6.25 mm.
  const Case cases[] = {
      {"no radius codes: the factory's 7.5 and 2.5 are derived, R = 1.5 t", {}, 7.5},
      {"only the outer radius: the inner one is derived, R = 1.5 t", {{P::OuterCornerRadius, 10, UnitDefinitions::Millimetre()}}, 7.5},
      {"both codes, 7.5 and 5: their mean", {{P::OuterCornerRadius, 7.5, UnitDefinitions::Millimetre()},
                                            {P::InnerCornerRadius, 5, UnitDefinitions::Millimetre()}}, 6.25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    std::vector<Cell> cells = dimensions;
    cells.insert(cells.end(), c.radii.begin(), c.radii.end());
    const auto row = Row("RectangularHollow", cells);
    // The factory fills in radii the row lacks, so the shape alone cannot tell given from derived
    // ones. The same row therefore goes to Build as well.
    const std::shared_ptr<const ParametricShape> shape = ShapeFactory::Create(*row);
    EXPECT_NEAR_REL(cell(c.r), *Build(shape, 0, row).TorsionConstant, 1e-12);
  }
  // Checks the helper itself: for r = 7.5 the area is 8976.7 mm², the perimeter 367.12 mm and J
  // about 438.99 cm⁴.
  EXPECT_NEAR_REL(438.99 * kCm4, cell(7.5), 1e-5);

  // Typed by the user: the section's own radii (10 and 5, mean 7.5), or 1.5 t without them.
  RectangularHollowShape typed;
  typed.Height = typed.Width = Mm(100);
  typed.FlangeThickness = typed.WebThickness = Mm(5);
  EXPECT_NEAR_REL(cell(7.5), *Build(Share(typed)).TorsionConstant, 1e-12);
  typed.OuterCornerRadius = Mm(10);
  typed.InnerCornerRadius = Mm(5);
  EXPECT_NEAR_REL(cell(7.5), *Build(Share(typed)).TorsionConstant, 1e-12);
  EXPECT_TRUE(Build(Share(typed)).IsSquare);
}

// Sharp-cornered angles of thickness 10 (mm), the exact two-rectangle values.
struct AngleCase {
  const char* source;
  double width, height;
  // Millimetre units throughout. Ix, Iy and Ixy are about the centroid, majorDegrees is the angle
  // of the major axis, and iw and iz are the larger and the smaller principal moment.
  double area, xBar, yBar, ix, iy, ixy, majorDegrees, iw, iz;
};

// The second and third angles mirror each other: Ix and Iy change places, the principal moments
// stay the same, and the two axis angles add up to 90°. A mix-up of width and height would fail
// one of them.
constexpr AngleCase kAngles[] = {
    {"100 x 100 x 10", 100, 100, 1900, 28.684210526315788, 28.684210526315788, 1800043.8596491227,
     1800043.8596491227, -1065789.4736842106, 45, 2865833.333333333, 734254.3859649121},
    {"150 wide x 100 high x 10", 150, 100, 2400, 48.75, 23.75, 2026250, 5576250, -1968750, 66.01870954480995,
     6452023.766751889, 1150476.2332481109},
    {"100 wide x 150 high x 10", 100, 150, 2400, 23.75, 48.75, 5576250, 2026250, -1968750, 23.981290455190063,
     6452023.766751889, 1150476.2332481109},
};

TEST(SectionPropertiesBuilder, PrincipalAxesOfAnglesTallOrWide) {
  for (const AngleCase& c : kAngles) {
    SCOPED_TRACE(c.source);
    AngleShape angle;
    angle.Width = Mm(c.width);
    angle.Height = Mm(c.height);
    angle.HorizontalLegThickness = angle.VerticalLegThickness = Mm(10);
    const auto shape = Share(angle);
    const SectionAnalysis analysis(nullptr, shape, 0);
    EXPECT_NEAR_REL(c.area * kMm2, analysis.Area(), 1e-12);
    EXPECT_NEAR_REL(c.xBar * 1e-3, analysis.CentroidOffsetX(), 1e-12);
    EXPECT_NEAR_REL(c.yBar * 1e-3, analysis.CentroidOffsetY(), 1e-12);
    EXPECT_NEAR_REL(c.ix * kMm4, analysis.SecondMomentX(), 1e-12);
    EXPECT_NEAR_REL(c.iy * kMm4, analysis.SecondMomentY(), 1e-12);

    const AngleAndProductOfInertia angleAndProduct = PrincipalAxes::AngleAndProduct(analysis);
    EXPECT_NEAR_REL(c.ixy * kMm4, angleAndProduct.Product, 1e-12);
    // For the wide angle, tan 2θ = -3937500 / 3550000. A plain arctangent would give -23.98°,
    // which is the minor axis; the right quadrant gives 66.02°.
    EXPECT_NEAR_REL(c.majorDegrees * kPi / 180, angleAndProduct.Angle, 1e-12);
    const engine::analysis::PrincipalAxes axes = *analysis.PrincipalAxes();
    EXPECT_EQ(angleAndProduct.Angle, axes.Angle);
    EXPECT_NEAR_REL(c.iw * kMm4, axes.SecondMomentU, 1e-9);
    EXPECT_NEAR_REL(c.iz * kMm4, axes.SecondMomentV, 1e-9);
    EXPECT_NEAR_REL(c.area * kMm2, axes.Area, 1e-12);
    EXPECT_GT(axes.RadiusU, axes.RadiusV);
    // The accessor on the analysis and the static computation must agree in every field, without a
    // tolerance.
    EXPECT_EQ(axes, PrincipalAxes::Compute(analysis));

    // The outline turned by -θ has no product of inertia left.
    const geometry::SectionOutline turned =
        ShapeOutlines::CreateRotated(angle, axes.Angle / kPi * -180.0, 1024);
    // Measured again because turning moves the centroid. About any other point, a parallel-axis
    // term could remain in the product of inertia.
    const geometry::OutlineProperties measured =
        geometry::SectionOutline::Properties(geometry::SectionOutline::ToPolygons(turned));
    // The expected value is zero, which allows no relative tolerance, so the remainder is held
    // against the major moment.
    EXPECT_LT(std::fabs(geometry::SectionOutline::ProductOfInertia(turned.Parts[0].Boundary,
                                                                   measured.Combined.Centroid)),
              1e-9 * axes.SecondMomentU);

    const SectionProperties p = Build(shape);
    EXPECT_TRUE(p.IsAngleSection);
    EXPECT_EQ(axes.Angle, p.PrincipalAngle);
    // The record's W and Z are the analysis's U and V: W has the larger radius, Z the smaller.
    EXPECT_EQ(axes.RadiusU, p.PrincipalRadiusW);
    EXPECT_EQ(axes.RadiusV, p.PrincipalRadiusZ);
    // The shear centre of an angle lies where the mid-lines of its legs cross, half the 10 mm
    // thickness in from the outer faces: 28.68 - 5 = 23.68 mm from the centroid of the first
    // angle.
    EXPECT_NEAR_REL((c.xBar - 5) * 1e-3, *p.ShearCenterX, 1e-12);
    EXPECT_NEAR_REL((c.yBar - 5) * 1e-3, *p.ShearCenterY, 1e-12);
  }
  // Equal legs: exactly π/4.
  AngleShape equal;
  equal.Width = equal.Height = Mm(100);
  equal.HorizontalLegThickness = equal.VerticalLegThickness = Mm(10);
  equal.RootRadius = Mm(12);
  // No tolerance even with a sampled root fillet: rounding differences between Ix and Iy must not
  // tilt the axis of an angle with equal legs.
  EXPECT_EQ(kPi / 4, SectionAnalysis(nullptr, Share(equal), 0).PrincipalAngle());
  // The row's second principal radius (code 54) comes first.
  const SectionProperties listed =
      Build(Share(equal), 0, Row("Angle", {{P::SecondPrincipalRadiusOfGyration, 19.6, UnitDefinitions::Millimetre()}}));
  EXPECT_NEAR_REL(0.0196, *listed.PrincipalRadiusZ, 1e-12);
}

TEST(SectionPropertiesBuilder, PrincipalAxesAndTypedViewsRefuseOtherKinds) {
  const SectionAnalysis analysis(nullptr, Share(Rectangle(200, 100)), 0);
  testsupport::ExpectFailure<services::InvalidOperationError>(
      [&] { (void)PrincipalAxes::AngleAndProduct(analysis); },
      "principal axes are found for angles and lipped angles only, not for a section of kind Rectangle");
  testsupport::ExpectFailure<services::InvalidOperationError>(
      [&] { (void)PrincipalAxes::Compute(analysis); },
      "principal axes are found for angles and lipped angles only, not for a section of kind Rectangle");
  // A typed view of the right kind is a usable pointer. One of a wrong kind throws and does not
  // return null, so callers must know the kind first.
  EXPECT_NE(nullptr, analysis.AsRectangle());
  testsupport::ExpectFailure<services::InvalidCastError>([&] { (void)analysis.AsIBeam(); },
                                                         "a shape of kind Rectangle is not a shape of kind IBeam");
  // The accessor answers a kind without principal axes with an empty optional, where the static
  // functions above throw.
  EXPECT_FALSE(analysis.PrincipalAxes().has_value());
}

TEST(SectionAnalysis, EqualityComparesTheStoredFields) {
  const auto bar = Share(Rectangle(200, 100));
  const auto row = Row("Rectangle", {{P::Area, 200, UnitDefinitions::SquareCentimetre()}});
  const auto sameRow = Row("Rectangle", {{P::Area, 200, UnitDefinitions::SquareCentimetre()}});
  const SectionAnalysis a(row, bar, 0);
  // 360 is reduced to 0 before it is stored, so both objects hold the same angle and must have the
  // same hash as well.
  EXPECT_EQ(a, SectionAnalysis(row, bar, 360));
  EXPECT_EQ(a.GetHashCode(), SectionAnalysis(row, bar, 360).GetHashCode());
  EXPECT_FALSE(a == SectionAnalysis(row, bar, 90));
  EXPECT_FALSE(a == SectionAnalysis(nullptr, bar, 0));
  EXPECT_FALSE(a == SectionAnalysis(row, Share(Rectangle(200, 100)), 0));  // another shape object
  // Outline and Inertia are two names for one stored measurement, as their equal addresses show;
  // AreaPart refers into it.
  EXPECT_EQ(&a.Outline(), &a.Inertia());
  EXPECT_EQ(&a.Outline().Combined, &a.AreaPart());
  EXPECT_NE(std::string::npos, a.ToString().find("kind Rectangle, angle 0"));
  // A copy takes the inputs and measures on its own.
  const SectionAnalysis copy(a);
  EXPECT_EQ(a, copy);
  // Different addresses prove that the copy holds its own measurement and does not point into the
  // original, which may be destroyed earlier.
  EXPECT_NE(&a.Outline(), &copy.Outline());
  // Differs from the source in row, shape and angle, so an assignment that left out one of them
  // would fail the comparison.
  SectionAnalysis assigned(nullptr, Share(Rectangle(50, 50)), 90);
  assigned = a;
  EXPECT_EQ(a, assigned);
}

// The outline is measured on first use; threads reading one analysis at once get the measures of
// an analysis read alone (run under ThreadSanitizer in the threaded build).
TEST(SectionAnalysis, ThreadsReadingOneAnalysisAtOnceSeeTheSameMeasures) {
  AngleShape angle;
  angle.Width = Mm(150);
  angle.Height = Mm(100);
  angle.HorizontalLegThickness = angle.VerticalLegThickness = Mm(10);
  angle.RootRadius = Mm(12);
  // One shape object serves both analyses, because equality compares shapes by identity; two equal
  // copies would fail the last check.
  const auto shape = Share(angle);
  const SectionAnalysis alone(nullptr, shape, 0);
  (void)alone.ToString();  // measured here, before any reader starts
  const SectionAnalysis shared(nullptr, shape, 0);
  // The readers only count differences, and the expectation runs on the test's own thread
  // afterwards.
  std::atomic<int> differing{0};
  {
    // The vector ends with this block, and a jthread joins when destroyed. The counter is thus
    // read only after the last reader has finished, and the captured references outlive the
    // threads.
    std::vector<std::jthread> readers;
    for (int i = 0; i < 4; ++i) {
      // The loop index is captured by value, since it changes while the threads run.
      readers.emplace_back([&, i] {
        // Each reader asks in another order, so different parts are made first.
        const bool same = i % 2 == 0 ? shared.PlasticModulusY() == alone.PlasticModulusY() &&
                                           shared.PrincipalAxes() == alone.PrincipalAxes() &&
                                           shared.Outline() == alone.Outline()
                                     : shared.Outline() == alone.Outline() && shared.Plastic() == alone.Plastic() &&
                                           shared.PlasticAxisDistance() == alone.PlasticAxisDistance();
        if (!same) ++differing;
      });
    }
  }
  EXPECT_EQ(0, differing.load());
  EXPECT_EQ(alone, shared);
}

TEST(SectionFormulas, DimensionsAreEqualWithinATenBillionthOfTheLarger) {
  struct Case {
    const char* source;
    Quantity a, b;
    bool equal;
  };
  // The allowance for 100 mm is 1e-8 mm: a difference of 1e-10 mm is within it, one of 1e-3 mm is
  // not. For two zeros the allowance is itself zero and they must still be equal. Comparisons with
  // NaN are false.
  const Case cases[] = {
      {"0 and 0", Mm(0), Mm(0), true},
      {"5 mm and 0 mm", Mm(5), Mm(0), false},
      {"100 mm and 100.0000000001 mm", Mm(100), Mm(100.0000000001), true},
      {"100 mm and 100.001 mm", Mm(100), Mm(100.001), false},
      {"100 mm and 0.1 m", Mm(100), Quantity(UnitDefinitions::Metre().Key, 0.1), true},
      {"NaN and NaN", Mm(std::nan("")), Mm(std::nan("")), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    EXPECT_EQ(c.equal, SectionFormulas::QuantitiesEqual(c.a, c.b));
    // Asked in both orders, because measuring against the larger value must give the same answer
    // either way.
    EXPECT_EQ(c.equal, SectionFormulas::QuantitiesEqual(c.b, c.a));
  }
  // So an I with a top flange of no thickness is not doubly symmetric, nor a 5 x 0 rectangle
  // square.
  IBeamShape beam = IBeam(Mm(300), Mm(200), Mm(9), Mm(15));
  beam.TopFlangeThickness = Mm(0);
  EXPECT_EQ(SectionSymmetry::Single, SectionFormulas::SymmetryClass(beam.KindName(), beam));
  EXPECT_FALSE(SectionAnalysis(nullptr, Share(Rectangle(5, 0)), 0).IsSquare());
}

TEST(SectionFormulas, SymmetryByKind) {
  ChannelShape channel;
  channel.Height = Mm(300);
  channel.WebThickness = Mm(10);
  channel.BottomFlangeWidth = channel.TopFlangeWidth = Mm(100);
  channel.BottomFlangeThickness = channel.TopFlangeThickness = Mm(16);
  ChannelShape uneven = channel;
  uneven.TopFlangeThickness = Mm(12);
  AngleShape equal;
  equal.Width = equal.Height = Mm(100);
  equal.HorizontalLegThickness = equal.VerticalLegThickness = Mm(10);
  AngleShape thicker = equal;
  thicker.VerticalLegThickness = Mm(12);
  LippedZShape z;
  // Only the flange widths are set; their difference alone takes the Z out of the Double class.
  z.BottomFlangeWidth = Mm(70);
  z.TopFlangeWidth = Mm(65);
  struct Case {
    const char* source;
    // Points at locals declared before the table, so they outlive it; the kind name is read
    // through the base class.
    const ParametricShape* shape;
    SectionSymmetry expected;
  };
  const RectangleShape bar = Rectangle(10, 10);
  // Left without dimensions: a tee is singly symmetric by its kind alone.
  const TeeShape tee;
  const Case cases[] = {
      {"rectangle", &bar, SectionSymmetry::Double},        {"channel", &channel, SectionSymmetry::Single},
      {"uneven channel", &uneven, SectionSymmetry::None},  {"equal angle", &equal, SectionSymmetry::Single},
      {"unequal thicknesses", &thicker, SectionSymmetry::None}, {"tee", &tee, SectionSymmetry::Single},
      {"Z of unequal flanges", &z, SectionSymmetry::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    EXPECT_EQ(c.expected, SectionFormulas::SymmetryClass(c.shape->KindName(), *c.shape));
  }
  // The class follows the name passed in: the same bar is Double under its own kind name, and an
  // unknown name gives None.
  EXPECT_EQ(SectionSymmetry::None, SectionFormulas::SymmetryClass("Box", bar));
}

}  // namespace
}  // namespace engine::analysis
