// Outlines built from shapes, measured against hand formulas and published section tables.
//
// References:
// - Hand formulas of plates and circles (parallel-axis sums; the circular segment area
//   r² (θ - sin θ) / 2 for the chords of a sampled fillet).
// - European rolled sections (IPE 300, HEB 200: h, b, tw, tf, r and A, Iy, Wpl,y, Iz, Wpl,z)
//   and hollow sections (CHS 219.1 x 8, RHS 200 x 100 x 8 with outer radius 1.5 t and inner
//   radius t) as tabulated in the European profile tables "eu-profiles" (Paulo Cachim, MIT
//   licence). The tables give areas to 4 significant figures and the moduli to 3 or 4;
//   their fillets are exact arcs while an outline samples each with 11 points, so the tolerances
//   below allow the tabulated rounding plus the chords' few square millimetres.
#include "engine/codes/sections/ShapeOutlines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/codes/sections/ParametricShapes.h"
#include "geometry/outlines/OutlineResolution.h"
#include "numeric/UnitDefinitions.h"
#include "tests/support/Quantities.h"
#include "tests/support/TestSupport.h"

namespace engine::codes {
namespace {

using geometry::OutlineProperties;
using geometry::SectionOutline;
using numeric::Quantity;

constexpr double kPi = std::numbers::pi;
constexpr double kMm2 = 1e-6, kCm2 = 1e-4, kCm3 = 1e-6, kCm4 = 1e-8, kMm3 = 1e-9;

using testsupport::Mm;

IBeamShape Rolled(double h, double b, double tw, double tf, std::optional<double> r) {
  IBeamShape beam;
  beam.Height = Mm(h);
  beam.WebThickness = Mm(tw);
  beam.BottomFlangeWidth = Mm(b);
  beam.BottomFlangeThickness = Mm(tf);
  beam.TopFlangeWidth = Mm(b);
  beam.TopFlangeThickness = Mm(tf);
  if (r) beam.RootRadius = Mm(*r);
  return beam;
}

OutlineProperties PropertiesOf(const ParametricShape& shape) {
  return SectionOutline::Properties(
      SectionOutline::ToPolygons(ShapeOutlines::FromShape(shape, geometry::OutlineResolution::kForProperties)));
}

TEST(ShapeOutlines, AnIFromPlatesHasItsPlasticModuliAboutBothAxes) {
  // b 200, d 400, tf 16, tw 10: Zx = b tf (d - tf) + tw (d - 2tf)² / 4 at mid-depth,
  // Zy = 2 tf b² / 4 + (d - 2tf) tw² / 4 at the web's centre line.
  const IBeamShape beam = Rolled(400, 200, 10, 16, std::nullopt);
  const geometry::EqualAreaAxes axes = ShapeOutlines::EqualAreaSplitBothAxes(beam, 1024);
  EXPECT_NEAR_REL(1567360 * kMm3, axes.StaticMomentX, 1e-9);
  EXPECT_NEAR(0.2, axes.HeightX, 0.4 / (1 << 21));
  EXPECT_NEAR_REL(329200 * kMm3, axes.StaticMomentY, 1e-9);
  EXPECT_NEAR(0.1, axes.HeightY, 0.2 / (1 << 21));

  const OutlineProperties p = PropertiesOf(beam);
  EXPECT_NEAR_REL(10080 * kMm2, p.Combined.Area, 1e-9);
  EXPECT_NEAR_REL(277596160 * 1e-12, p.Ixx, 1e-9);
  EXPECT_NEAR_REL(21364000 * 1e-12, p.Iyy, 1e-9);
}

TEST(ShapeOutlines, RolledIsWithFilletsMatchTheirTables) {
  struct Case {
    const char* source;
    double h, b, tw, tf, r;
    double area, iy, wply, iz, wplz;  // tabulated, cm units
  };
  const Case cases[] = {
      {"IPE 300", 300, 150, 7.1, 10.7, 15, 53.81, 8356, 628.4, 603.8, 125.2},
      {"HEB 200", 200, 200, 9, 15, 18, 78.08, 5696, 642.5, 2003, 305.8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    const IBeamShape beam = Rolled(c.h, c.b, c.tw, c.tf, c.r);
    const OutlineProperties p = PropertiesOf(beam);
    // Exact fillets plus the circular segments the ten chords of each fillet add.
    const double theta = kPi / 20;
    const double exact = 2 * c.b * c.tf + (c.h - 2 * c.tf) * c.tw + 4 * (1 - kPi / 4) * c.r * c.r;
    const double chords = 4 * 10 * c.r * c.r / 2 * (theta - std::sin(theta));
    EXPECT_NEAR_REL((exact + chords) * kMm2, p.Combined.Area, 1e-9);
    EXPECT_NEAR_REL(c.area * kCm2, p.Combined.Area, 1e-3);
    EXPECT_NEAR_REL(c.iy * kCm4, p.Ixx, 2e-3);
    EXPECT_NEAR_REL(c.iz * kCm4, p.Iyy, 2e-3);
    const geometry::EqualAreaAxes axes = ShapeOutlines::EqualAreaSplitBothAxes(beam, 1024);
    EXPECT_NEAR_REL(c.wply * kCm3, axes.StaticMomentX, 2e-3);
    EXPECT_NEAR_REL(c.wplz * kCm3, axes.StaticMomentY, 2e-3);
  }
}

TEST(ShapeOutlines, HollowSectionsMatchTheirClosedFormsAndTables) {
  // CHS 219.1 x 8: the two 1024-gons exactly, A = (n/2)(R² - r²) sin(2π/n) and
  // I = n (R⁴ - r⁴) sin(2π/n) (2 + cos(2π/n)) / 24; and the circles, A = π (D² - d²) / 4,
  // I = π (D⁴ - d⁴) / 64, Z = (D³ - d³) / 6, which the polygons miss by about (2π/n)² / 6 in
  // area and (2π/n)² / 3 in second moment (6e-6 and 1.3e-5).
  CircularHollowShape tube;
  tube.Diameter = Mm(219.1);
  tube.InnerDiameter = Mm(203.1);
  const double D = 0.2191, d = 0.2031, R = D / 2, r = d / 2, step = 2 * kPi / 1024;
  const OutlineProperties t = PropertiesOf(tube);
  EXPECT_NEAR_REL(512 * (R * R - r * r) * std::sin(step), t.Combined.Area, 1e-12);
  EXPECT_NEAR_REL(1024 * (R * R * R * R - r * r * r * r) * std::sin(step) * (2 + std::cos(step)) / 24, t.Ixx, 1e-12);
  EXPECT_NEAR_REL(kPi * (D * D - d * d) / 4, t.Combined.Area, 1e-5);
  EXPECT_NEAR_REL(kPi * (D * D * D * D - d * d * d * d) / 64, t.Ixx, 2e-5);
  EXPECT_NEAR_REL(t.Ixx, t.Iyy, 1e-12);
  const geometry::EqualAreaAxes tubeAxes = ShapeOutlines::EqualAreaSplitBothAxes(tube, 1024);
  EXPECT_NEAR_REL((D * D * D - d * d * d) / 6, tubeAxes.StaticMomentX, 1e-5);
  EXPECT_NEAR_REL(53.1 * kCm2, t.Combined.Area, 2e-3);
  EXPECT_NEAR_REL(2960 * kCm4, t.Ixx, 1e-3);
  EXPECT_NEAR_REL(270 * kCm3, t.ModulusX, 2e-3);
  EXPECT_NEAR_REL(357 * kCm3, tubeAxes.StaticMomentX, 2e-3);

  // RHS 200 x 100 x 8, corner radii 12 and 8: A = 2t(b + h - 2t) - (4 - π)(ro² - ri²), less the
  // segments the ten chords of each corner cut off the outer arcs and add at the inner ones.
  RectangularHollowShape box;
  box.Height = Mm(200);
  box.Width = Mm(100);
  box.FlangeThickness = Mm(8);
  box.WebThickness = Mm(8);
  box.OuterCornerRadius = Mm(12);
  box.InnerCornerRadius = Mm(8);
  const OutlineProperties b = PropertiesOf(box);
  const double theta = kPi / 20;
  const double segments = 4 * 10 * (144 - 64) / 2.0 * (theta - std::sin(theta));
  EXPECT_NEAR_REL((2 * 8 * (100 + 200 - 16) - (4 - kPi) * (144 - 64) - segments) * kMm2, b.Combined.Area, 1e-9);
  EXPECT_NEAR_REL(44.8 * kCm2, b.Combined.Area, 2e-3);
  EXPECT_NEAR_REL(2234 * kCm4, b.Ixx, 2e-3);
  EXPECT_NEAR_REL(739 * kCm4, b.Iyy, 2e-3);
  EXPECT_NEAR_REL(223 * kCm3, b.ModulusX, 3e-3);
  const geometry::EqualAreaAxes boxAxes = ShapeOutlines::EqualAreaSplitBothAxes(box, 1024);
  EXPECT_NEAR_REL(282 * kCm3, boxAxes.StaticMomentX, 3e-3);
  EXPECT_NEAR_REL(172 * kCm3, boxAxes.StaticMomentY, 3e-3);
}

TEST(ShapeOutlines, TurnedOutlinesAndTheirCutsComeFromTheShapesOutline) {
  RectangleShape rectangle;
  rectangle.Height = Mm(400);
  rectangle.Width = Mm(200);
  const SectionOutline turned = ShapeOutlines::CreateRotated(rectangle, 90, 16);
  EXPECT_EQ(turned, SectionOutline::Rotated(ShapeOutlines::FromShape(rectangle, 16), 90));
  const geometry::Box2D bounds = SectionOutline::Bounds(turned);
  EXPECT_NEAR(bounds.Width(), 0.4, 1e-15);
  EXPECT_NEAR(bounds.Height(), 0.2, 1e-15);

  const geometry::MarkedOutline marked = ShapeOutlines::CreateRotatedMarked(rectangle, 0, 3, 16);
  EXPECT_EQ(marked.Outline, ShapeOutlines::CreateRotated(rectangle, 0, 16));
  ASSERT_TRUE(marked.Cuts);
  ASSERT_EQ(marked.Cuts->size(), 3u);
  // Cuts at a quarter of the height, centred with the outline: y = -0.1.
  EXPECT_NEAR((*marked.Cuts)[0][0].Start.Y, -0.1, 1e-15);
  EXPECT_NEAR((*marked.Cuts)[0][0].Start.X, -0.1, 1e-15);
  EXPECT_NEAR((*marked.Cuts)[0][0].End.X, 0.1, 1e-15);
  EXPECT_FALSE(ShapeOutlines::CreateRotatedMarked(rectangle, 0, std::nullopt, 16).Cuts);
}

TEST(ShapeOutlines, ATeeStandingOnItsFlangeHasItsFartherFibreAtTheTip) {
  // Flange 200 x 20 at the bottom, stem 10 x 180: the centroid is 200 - 158.9655 = 41.0345
  // above the bottom; the stem's tip is the farther fibre.
  TeeShape tee;
  tee.Height = Mm(200);
  tee.WebThickness = Mm(10);
  tee.FlangeWidth = Mm(200);
  tee.FlangeThickness = Mm(20);
  const OutlineProperties p = PropertiesOf(tee);
  const double y = (4000.0 * 10 + 1800.0 * 110) / 5800;
  EXPECT_NEAR_REL(y * 1e-3, geometry::CentroidOffsetY(p), 1e-9);
  EXPECT_NEAR_REL((200 - y) * 1e-3, p.ExtremeY, 1e-9);
  EXPECT_NEAR_REL(p.Ixx / ((200 - y) * 1e-3), p.ModulusX, 1e-12);
  const geometry::EqualAreaAxes axes = ShapeOutlines::EqualAreaSplitBothAxes(tee, 16);
  EXPECT_NEAR(axes.HeightX, 0.0145, 0.2 / (1 << 21));
  EXPECT_NEAR_REL(195950 * kMm3, axes.StaticMomentX, 1e-9);
}

}  // namespace
}  // namespace engine::codes
