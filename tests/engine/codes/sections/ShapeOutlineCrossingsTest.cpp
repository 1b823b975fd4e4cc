// Outlines of placed shapes with their properties, and the crossing test on the outline of every
// kind.
//
// References: the rectangle's closed forms (A = b h, I = b h³ / 12 about each axis).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/codes/sections/ParametricShapes.h"
#include "engine/codes/sections/ShapeFactory.h"
#include "engine/codes/sections/ShapeKinds.h"
#include "engine/codes/sections/ShapeModel.h"
#include "engine/codes/sections/ShapeOutlines.h"
#include "geometry/outlines/SectionOutline.h"
#include "numeric/UnitDefinitions.h"
#include "tests/support/Quantities.h"
#include "tests/support/TestSupport.h"

namespace engine::codes {
namespace {

using numeric::Quantity;

using testsupport::Mm;

RectangleShape Rectangle(double height, double width) {
  RectangleShape bar;
  bar.Height = Mm(height);
  bar.Width = Mm(width);
  return bar;
}

// The shape of the kind at its defaults, in metres.
std::unique_ptr<ParametricShape> DefaultShape(std::string_view kind) { return ShapeModel::CreateForItem(kind); }

// Every radius the shape can carry, from its thinnest plate t: root radius t, toe radius t/2, a
// hollow rectangle's corners 1.5 t outside and t/2 inside.
void AddRadii(ParametricShape& shape) {
  const std::vector<double> thicknesses = shape.PlateThicknesses();
  const double t = *std::min_element(thicknesses.begin(), thicknesses.end());
  if (auto* hollow = dynamic_cast<RectangularHollowShape*>(&shape)) {
    hollow->OuterCornerRadius = ShapeFactory::LengthQuantity(1.5 * t);
    hollow->InnerCornerRadius = ShapeFactory::LengthQuantity(0.5 * t);
  }
  if (shape.Offers(ShapeOption::RootRadius)) shape.SetRootRadius(ShapeFactory::LengthQuantity(t));
  if (shape.Offers(ShapeOption::ToeRadius)) shape.SetToeRadius(ShapeFactory::LengthQuantity(0.5 * t));
}

TEST(ShapeOutlineCrossings, APlacedRectangleCarriesItsTurnedOutlineAndItsProperties) {
  const RectangleShape bar = Rectangle(200, 100);
  const OutlineWithProperties upright = ShapeOutlines::BuildWithProperties(bar, 0, 1024);
  EXPECT_NEAR_REL(0.02, upright.Properties.Combined.Area, 1e-12);
  EXPECT_NEAR_REL(0.1 * 0.2 * 0.2 * 0.2 / 12, upright.Properties.Ixx, 1e-12);
  // Turned about the box centre, which goes to the origin.
  EXPECT_EQ(geometry::Box2D::FromCorners(-0.05, -0.1, 0.05, 0.1), geometry::SectionOutline::Bounds(upright.Outline));

  const geometry::OutlineProperties turned = ShapeOutlines::ShapeProperties(bar, 90);
  EXPECT_NEAR_REL(0.2 * 0.1 * 0.1 * 0.1 / 12, turned.Ixx, 1e-12);
  EXPECT_NEAR_REL(0.1 * 0.2 * 0.2 * 0.2 / 12, turned.Iyy, 1e-12);

  // The corner outline's four sides, turned with the shape.
  const std::vector<geometry::OutlineSegment> segments = ShapeOutlines::SegmentsOf(bar, 90);
  ASSERT_EQ(4u, segments.size());
  EXPECT_NEAR(0.1, segments[0].Start.X, 1e-15);
  EXPECT_NEAR(-0.05, segments[0].Start.Y, 1e-15);
}

TEST(ShapeOutlineCrossings, NoKindsOutlineCrossesItselfWithOrWithoutRadii) {
  for (const std::string_view kind : ShapeKinds::kAll) {
    for (const bool withRadii : {false, true}) {
      std::unique_ptr<ParametricShape> shape = DefaultShape(kind);
      if (withRadii) AddRadii(*shape);
      for (const int resolution : {4, 16}) {
        SCOPED_TRACE(std::string(kind) + (withRadii ? " with radii" : " without radii") + " at " +
                     std::to_string(resolution));
        EXPECT_FALSE(geometry::SectionOutline::ProcessSegments(ShapeOutlines::FromShape(*shape, resolution)));
      }
    }
  }
}

}  // namespace
}  // namespace engine::codes
