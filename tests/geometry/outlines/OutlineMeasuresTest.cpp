// Outline measures checked against closed forms of elementary sections (lengths in mm).
//
// References: the rectangle, I, tee, box and angle values are the parallel-axis sums of their
// rectangles (any strength-of-materials text, e.g. Gere and Goodno, Mechanics of Materials,
// appendix on plane areas); the regular n-gon values are the exact polygon formulas
// A = (n/2) R² sin(2π/n), I = n R⁴ sin(2π/n) (2 + cos(2π/n)) / 24, P = 2 n R sin(π/n).
// Polygons are exact, so the tolerance is 1e-9 relative (1e-12 for the n-gon, whose formulas
// hold for the same polygon); equal-area levels are found within H / 2²¹.
#include "geometry/outlines/OutlineMeasures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <stdexcept>

#include "geometry/outlines/SectionOutline.h"
#include "services/guard/Guard.h"
#include "tests/support/MessageReporter.h"
#include "tests/support/TestSupport.h"
#include "tests/geometry/outlines/OutlineShapes.h"

namespace geometry {
namespace {

constexpr double kExact = 1e-9;

using testshapes::Rectangle;

Polygon Reversed(Polygon polygon) { return Polygon(polygon.rbegin(), polygon.rend()); }

// Symmetric I of flange width b, depth d, flange thickness tf, web thickness tw, counter-clockwise.
Polygon IShape(double b, double d, double tf, double tw) {
  const double c = b / 2;
  return {{0, 0},          {b, 0},          {b, tf},     {c + tw / 2, tf}, {c + tw / 2, d - tf},
          {b, d - tf},     {b, d},          {0, d},      {0, d - tf},      {c - tw / 2, d - tf},
          {c - tw / 2, tf}, {0, tf},         {0, 0}};
}

// A tee standing on its stem: stem tw x hs from the origin, flange bf x tf on top.
Polygon TeeOnStem(double bf, double tf, double tw, double hs) {
  const double c = bf / 2;
  return {{c - tw / 2, 0}, {c + tw / 2, 0}, {c + tw / 2, hs}, {bf, hs},      {bf, hs + tf},
          {0, hs + tf},    {0, hs},         {c - tw / 2, hs}, {c - tw / 2, 0}};
}

class OutlineMeasures : public ::testing::Test {
 protected:
  testsupport::CapturedReports reports_{services::Guard::Soft()};
};

TEST_F(OutlineMeasures, ARectangleMeasuresTheSameInEitherDirection) {
  for (const bool clockwise : {false, true}) {
    SCOPED_TRACE(clockwise ? "clockwise" : "counter-clockwise");
    const Polygon rectangle = clockwise ? Reversed(Rectangle(0, 0, 2, 4)) : Rectangle(0, 0, 2, 4);
    const std::vector<Polygon> polygons{rectangle};
    const OutlineProperties p = SectionOutline::Properties(polygons);
    EXPECT_EQ(p.Combined.Area, 8);
    EXPECT_EQ(p.Combined.Centroid, numeric::DoubleVector::CreateXY(1, 2));
    EXPECT_EQ(p.Perimeter, 12);
    EXPECT_NEAR_REL(2.0 * 4 * 4 * 4 / 12, p.Ixx, kExact);
    EXPECT_NEAR_REL(4.0 * 2 * 2 * 2 / 12, p.Iyy, kExact);
    EXPECT_EQ(p.ExtremeX, 1);
    EXPECT_EQ(p.ExtremeY, 2);
    EXPECT_NEAR_REL(p.Ixx / 2, p.ModulusX, kExact);
    EXPECT_NEAR_REL(std::sqrt(p.Ixx / 8), p.RadiusX, kExact);
    EXPECT_EQ(p.Combined.FirstNegative, clockwise);
    EXPECT_FALSE(p.Combined.SecondPositive);
    // The polygon's own measure keeps its sign.
    EXPECT_EQ(SectionOutline::MeasurePolygon(rectangle).Area, clockwise ? -8 : 8);

    // The first halving lands on the balance exactly.
    EXPECT_EQ(SectionOutline::AreaBalance(polygons, 2), 0);
    EXPECT_GT(SectionOutline::AreaBalance(polygons, 1), 0);
    EXPECT_EQ(SectionOutline::EqualAreaLevel(polygons), (EqualAreaLevelResult{2, 2}));
    EXPECT_EQ(SectionOutline::StaticMomentAbout(polygons, 2), 8);
  }
  EXPECT_TRUE(reports_->messages.empty());
}

TEST_F(OutlineMeasures, AHoleSubtractsAndKeepsItsOrientationFlag) {
  const std::vector<Polygon> polygons{Rectangle(0, 0, 10, 10), Reversed(Rectangle(2, 2, 6, 6))};
  const OutlineProperties p = SectionOutline::Properties(polygons);
  EXPECT_EQ(p.Combined.Area, 100 - 36);
  EXPECT_FALSE(p.Combined.FirstNegative);
  EXPECT_EQ(p.Combined.SecondPositive, false);
  EXPECT_EQ(p.Combined.Perimeter, 40 + 24);
  EXPECT_EQ(p.Perimeter, 40);
  EXPECT_NEAR_REL((10000.0 - 1296) / 12, p.Ixx, kExact);
  EXPECT_NEAR_REL((10000.0 - 1296) / 12, p.Iyy, kExact);
  // A hole given the same way as the outline adds instead, and says so.
  const CombinedMeasure added = SectionOutline::CombineMeasures(
      SectionOutline::Measure(std::vector<Polygon>{Rectangle(0, 0, 10, 10), Rectangle(2, 2, 6, 6)}));
  EXPECT_EQ(added.Area, 136);
  EXPECT_EQ(added.SecondPositive, true);
}

TEST_F(OutlineMeasures, ElementarySectionsMatchTheirClosedForms) {
  struct Case {
    const char* source;
    std::vector<Polygon> polygons;
    double area, centroidY, ixx, iyy, modulusX;
    double equalAreaHeight;  // above the bottom of the box
    double plasticModulus;
  };
  // I: b 200, d 400, tf 16, tw 10. A = 2 b tf + (d - 2tf) tw; Ixx = (b d³ - (b - tw)(d - 2tf)³) / 12;
  // Z = b tf (d - tf) + tw (d - 2tf)² / 4 at mid-depth; Iyy = (2 tf b³ + (d - 2tf) tw³) / 12.
  const double iIxx = (200.0 * 400 * 400 * 400 - 190.0 * 368 * 368 * 368) / 12;
  // Tee: flange 200 x 20 on top of a 10 x 180 stem. The centroid is 158.9655 above the bottom,
  // so the farther fibre is the bottom and ModulusX = Ixx / 158.9655, the smaller modulus; the
  // equal-area level lies in the flange, 2900 / 200 = 14.5 below the top.
  const double teeY = (4000.0 * 190 + 1800.0 * 90) / 5800;
  const double teeIxx = 200.0 * 20 * 20 * 20 / 12 + 4000 * (190 - teeY) * (190 - teeY) +
                        10.0 * 180 * 180 * 180 / 12 + 1800 * (teeY - 90) * (teeY - 90);
  // Box 100 wide, 200 deep, walls 10: the outer rectangle minus the hole.
  const double boxIxx = (100.0 * 200 * 200 * 200 - 80.0 * 180 * 180 * 180) / 12;
  // Equal-leg angle 100 x 100 x 10: legs 100 x 10 and 10 x 90; the equal-area level lies in the
  // horizontal leg at 950 / 100 = 9.5.
  const double angleY = (1000.0 * 5 + 900.0 * 55) / 1900;
  const double angleIxx = 100.0 * 1000 / 12 + 1000 * (angleY - 5) * (angleY - 5) + 10.0 * 90 * 90 * 90 / 12 +
                          900 * (55 - angleY) * (55 - angleY);
  const Case cases[] = {
      {"I 200 x 400 x 16 x 10", {IShape(200, 400, 16, 10)}, 10080, 200, iIxx,
       (2 * 16.0 * 200 * 200 * 200 + 368.0 * 10 * 10 * 10) / 12, iIxx / 200, 200,
       200.0 * 16 * 384 + 10.0 * 368 * 368 / 4},
      {"tee 200 x 20 on 10 x 180", {TeeOnStem(200, 20, 10, 180)}, 5800, teeY, teeIxx,
       20.0 * 200 * 200 * 200 / 12 + 180.0 * 10 * 10 * 10 / 12, teeIxx / teeY, 200 - 14.5,
       200 * 14.5 * 7.25 + 200 * 5.5 * 2.75 + 1800 * (5.5 + 90)},
      {"box 100 x 200 x 10", {Rectangle(0, 0, 100, 200), Reversed(Rectangle(10, 10, 80, 180))}, 5600, 100, boxIxx,
       (200.0 * 100 * 100 * 100 - 180.0 * 80 * 80 * 80) / 12, boxIxx / 100, 100,
       100.0 * 200 * 200 / 4 - 80.0 * 180 * 180 / 4},
      {"angle 100 x 100 x 10",
       {{{0, 0}, {100, 0}, {100, 10}, {10, 10}, {10, 100}, {0, 100}, {0, 0}}}, 1900, angleY, angleIxx, angleIxx,
       angleIxx / (100 - angleY), 9.5, 100 * 9.5 * 4.75 + 100 * 0.5 * 0.25 + 900 * (0.5 + 45)},
  };
  // The published figures of the same sections, as a check on the formulas above.
  EXPECT_NEAR(iIxx, 277596160, 0.5);
  EXPECT_NEAR(teeY, 158.9655, 1e-4);
  EXPECT_NEAR(teeIxx, 17407126.44, 0.01);
  EXPECT_NEAR(boxIxx, 27786666.67, 0.01);
  EXPECT_NEAR(angleIxx, 1800043.86, 0.01);

  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    const OutlineProperties p = SectionOutline::Properties(c.polygons);
    EXPECT_NEAR_REL(c.area, p.Combined.Area, kExact);
    EXPECT_NEAR_REL(c.centroidY, CentroidOffsetY(p), kExact);
    EXPECT_NEAR_REL(c.ixx, p.Ixx, kExact);
    EXPECT_NEAR_REL(c.iyy, p.Iyy, kExact);
    EXPECT_NEAR_REL(c.modulusX, p.ModulusX, kExact);
    EXPECT_NEAR_REL(std::sqrt(c.ixx / c.area), p.RadiusX, kExact);

    const SectionOutline outline{{OutlinePart::Pair(c.polygons[0], {})}};
    SectionOutline withHoles = outline;
    for (std::size_t i = 1; i < c.polygons.size(); ++i) withHoles.Parts.push_back(OutlinePart::Pair(c.polygons[i], {}));
    const double height = SectionOutline::Bounds(withHoles).Height();
    const EqualAreaSplitResult split = SectionOutline::EqualAreaSplit(withHoles);
    EXPECT_NEAR(c.equalAreaHeight, split.Height, height / (1 << 21));
    EXPECT_NEAR_REL(c.plasticModulus, split.StaticMoment, kExact);
  }
  EXPECT_TRUE(reports_->messages.empty());
}

TEST_F(OutlineMeasures, AnIWithoutFilletsHasTheFiguresOfItsFormulas) {
  // The figures of the I of the table above: ModulusX 1,387,980.8, RadiusX 165.94970,
  // Zy 329,200 (the plastic modulus about the web, from the outline turned by 90°).
  const SectionOutline outline{{OutlinePart::Pair(IShape(200, 400, 16, 10), {})}};
  const OutlineProperties p = SectionOutline::Properties(SectionOutline::ToPolygons(outline));
  EXPECT_NEAR(p.ModulusX, 1387980.8, 1e-3);
  EXPECT_NEAR(p.RadiusX, 165.94970, 1e-5);
  EXPECT_NEAR(p.Iyy, 21364000, 1e-3);
  EXPECT_NEAR_REL(329200, SectionOutline::EqualAreaSplit(SectionOutline::Rotated(outline, 90)).StaticMoment, kExact);
}

TEST_F(OutlineMeasures, AClockwiseOutlineFindsTheSameEqualAreaAxis) {
  const std::vector<Polygon> ccw{TeeOnStem(200, 20, 10, 180)};
  const std::vector<Polygon> cw{Reversed(ccw[0])};
  const EqualAreaLevelResult expected = SectionOutline::EqualAreaLevel(ccw);
  const double tolerance = 200.0 / (1 << 21);
  EXPECT_NEAR(185.5, expected.Height, tolerance);
  EXPECT_NEAR(expected.Level, SectionOutline::EqualAreaLevel(cw).Level, tolerance);
  EXPECT_NEAR(expected.Level, SectionOutline::EqualAreaLevelBetween(cw, 0, 200), tolerance);
  EXPECT_NEAR_REL(SectionOutline::StaticMomentAbout(ccw, expected.Level),
                  SectionOutline::StaticMomentAbout(cw, expected.Level), 1e-15);
  EXPECT_GT(SectionOutline::StaticMomentAbout(cw, expected.Level), 0);
}

TEST_F(OutlineMeasures, ASideOfNoAreaHasNoFirstMoment) {
  // A level through the apex leaves a side of no area above it (three points on the level).
  const std::vector<Polygon> triangle{{{0, 0}, {6, 0}, {3, 3}, {0, 0}}};
  const ClipResult above = SectionOutline::ClipAtLevel(triangle[0], LevelSide::Upper, 3);
  EXPECT_EQ(above.Points.size(), 4u);
  EXPECT_EQ(SectionOutline::MeasurePolygon(above.Points).Area, 0);
  // Area 9 with its centroid 2 below the apex.
  EXPECT_NEAR_REL(18, SectionOutline::StaticMomentAbout(triangle, 3), kExact);
}

// The balance is the clipped area above the level minus the one below, to the last bit: the
// equal-area axis (and the plastic moduli built on it) must not move when the balance is summed
// without keeping the clipped points.
TEST_F(OutlineMeasures, TheAreaBalanceIsTheClippedAreaAboveMinusBelowExactly) {
  const auto reference = [](const std::vector<Polygon>& polygons, double level) {
    double balance = 0.0;
    double outer = 0.0;
    for (std::size_t i = 0; i < polygons.size(); ++i) {
      const double upper =
          SectionOutline::MeasurePolygon(SectionOutline::ClipAtLevel(polygons[i], LevelSide::Upper, level).Points).Area;
      const double lower =
          SectionOutline::MeasurePolygon(SectionOutline::ClipAtLevel(polygons[i], LevelSide::Lower, level).Points).Area;
      balance += upper - lower;
      if (i == 0) outer = upper + lower;
    }
    return (outer < 0 ? -1.0 : 1.0) * balance;
  };
  struct Case {
    const char* name;
    std::vector<Polygon> polygons;
  };
  const Case cases[] = {
      {"I", {IShape(200, 400, 16, 10)}},
      {"clockwise tee", {Reversed(TeeOnStem(200, 20, 10, 180))}},
      {"box with its hole", {Rectangle(0, 0, 100, 200), Reversed(Rectangle(10, 10, 80, 180))}},
      {"1024-gon", {SectionOutline::CirclePolygon(std::vector<Vector2D>{{50, 0}, {0, 0}, {0, 50}}, 1024)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Box2D box = Box2D::BoundsOf(c.polygons[0]);
    const double bottom = box.Start().Y();
    const double height = box.End().Y() - bottom;
    // Below, on the bottom, through vertices (16, 180, 190), between them, on the top, above.
    for (const double level : {bottom - 1, bottom, bottom + 16, bottom + 180, bottom + 190, bottom + height / 3,
                               bottom + height * 0.5, bottom + height * 0.7071, bottom + height, bottom + height + 1}) {
      SCOPED_TRACE(level);
      EXPECT_EQ(reference(c.polygons, level), SectionOutline::AreaBalance(c.polygons, level));
    }
  }
  EXPECT_TRUE(reports_->messages.empty());
}

// A shear profile clips one outline at hundreds of levels and passes over the runs of edges that
// lie wholly below the level; the area, centroid and crossings must keep every bit of the clip
// that visits every edge, on either side, through vertices, on run boundaries and with a NaN.
TEST_F(OutlineMeasures, ClippingWithEdgeRunsGivesTheFullWalksMeasureToTheLastBit) {
  Polygon withNaN = SectionOutline::CirclePolygon(std::vector<Vector2D>{{50, 0}, {0, 0}, {0, 50}}, 64);
  withNaN[20].Y = std::nan("");
  const Polygon shapes[] = {
      IShape(200, 400, 16, 10),
      Reversed(TeeOnStem(200, 20, 10, 180)),
      SectionOutline::CirclePolygon(std::vector<Vector2D>{{50, 0}, {0, 0}, {0, 50}}, 1024),
      // 17 points: one full run of 16 edges and nothing after it.
      SectionOutline::CirclePolygon(std::vector<Vector2D>{{50, 0}, {0, 0}, {0, 50}}, 16),
      withNaN,
      Polygon{{0, 0}},
      Polygon{},
  };
  const auto same = [](double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); };
  for (std::size_t k = 0; k < std::size(shapes); ++k) {
    SCOPED_TRACE(k);
    const Polygon& polygon = shapes[k];
    const ClipRuns runs = SectionOutline::RunsOf(polygon);
    std::vector<double> levels = {std::nan(""), -1e9, 1e9};
    for (const Vector2D& p : polygon) {
      levels.push_back(p.Y);
      levels.push_back(std::nextafter(p.Y, 1e300));
      levels.push_back(p.Y + 0.37);
    }
    for (const LevelSide side : {LevelSide::Upper, LevelSide::Lower}) {
      for (const double level : levels) {
        SCOPED_TRACE(level);
        std::vector<double> expectedCrossings;
        std::vector<double> crossings;
        const ClippedMeasure expected = SectionOutline::MeasureClipped(polygon, side, level, expectedCrossings);
        const ClippedMeasure measured = SectionOutline::MeasureClipped(polygon, runs, side, level, crossings);
        EXPECT_TRUE(same(expected.Area, measured.Area));
        EXPECT_TRUE(same(expected.CentroidY, measured.CentroidY));
        ASSERT_EQ(expectedCrossings.size(), crossings.size());
        for (std::size_t i = 0; i < crossings.size(); ++i) EXPECT_TRUE(same(expectedCrossings[i], crossings[i]));
      }
    }
  }
  std::vector<double> crossings;
  testsupport::ExpectFailure<std::invalid_argument>(
      [&] { (void)SectionOutline::MeasureClipped(Rectangle(0, 0, 2, 2), ClipRuns{}, LevelSide::Upper, 0, crossings); },
      "SectionOutline.MeasureClipped: the runs are not those of the polygon (0 runs for 4 edges)");
}

TEST_F(OutlineMeasures, ARegularPolygonOf1024SidesMatchesItsExactFormulas) {
  const int n = 1024;
  const double r = 50;
  const Polygon polygon = SectionOutline::CirclePolygon(std::vector<Vector2D>{{r, 0}, {0, 0}, {0, r}}, n);
  const OutlineProperties p = SectionOutline::Properties(std::vector<Polygon>{polygon});
  const double step = 2 * std::numbers::pi / n;
  const double area = n / 2.0 * r * r * std::sin(step);
  const double inertia = n * r * r * r * r * std::sin(step) * (2 + std::cos(step)) / 24;
  EXPECT_NEAR(area, 7853.93235, 1e-5);
  EXPECT_NEAR(inertia, 4908676.918, 1e-3);
  EXPECT_NEAR_REL(area, p.Combined.Area, 1e-12);
  EXPECT_NEAR_REL(inertia, p.Ixx, 1e-12);
  EXPECT_NEAR_REL(inertia, p.Iyy, 1e-12);
  EXPECT_NEAR_REL(2 * n * r * std::sin(std::numbers::pi / n), p.Perimeter, 1e-12);
  EXPECT_NEAR(p.Perimeter, 314.15877, 1e-5);
}

TEST_F(OutlineMeasures, CentroidOffsetsAreMeasuredFromTheLowerLeftCorner) {
  struct Case {
    const char* source;
    Polygon polygon;
    double x, y;
  };
  const Case cases[] = {
      {"unit square", Rectangle(0, 0, 1, 1), 0.5, 0.5},
      {"unit square at (2, 3)", Rectangle(2, 3, 1, 1), 0.5, 0.5},
      {"right triangle of legs 3", {{0, 0}, {3, 0}, {0, 3}, {0, 0}}, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    const OutlineProperties p = SectionOutline::Properties(std::vector<Polygon>{c.polygon});
    EXPECT_NEAR(c.x, CentroidOffsetX(p), 1e-15);
    EXPECT_NEAR(c.y, CentroidOffsetY(p), 1e-15);
    EXPECT_EQ(CentroidOffset(p).Count(), 2);
  }
}

TEST_F(OutlineMeasures, MoreThanTwoPolygonsAreReportedAndMeasuredByTheFirst) {
  const std::vector<Polygon> three{Rectangle(0, 0, 2, 4), Rectangle(5, 5, 1, 1), Rectangle(8, 8, 1, 1)};
  const OutlineProperties p = SectionOutline::Properties(three);
  const std::string message = "an outline of 3 polygons is measured by its first polygon alone; at most two are "
                              "expected";
  EXPECT_EQ(reports_->messages, (std::vector<std::string>{message, message}));
  EXPECT_EQ(p, SectionOutline::Properties(std::vector<Polygon>{three[0]}));
}

TEST_F(OutlineMeasures, AnUnclosedPolygonIsReportedOnceByEachRoutineAndLosesItsClosingEdge) {
  const Polygon open{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  const PolygonMeasure measure = SectionOutline::MeasurePolygon(open);
  EXPECT_EQ(measure.Perimeter, 3);
  EXPECT_EQ(measure.Area, 1);
  ASSERT_EQ(reports_->messages.size(), 1u);
  EXPECT_EQ(reports_->messages[0], "the polygon is not closed: it starts at (0, 0) and ends at (0, 1)");
  (void)SectionOutline::SecondMoments(open, measure.Centroid);
  EXPECT_EQ(reports_->messages.size(), 2u);
  // A closing point equal within the error bound of the coordinates counts as closed.
  (void)SectionOutline::MeasurePolygon(Polygon{{1, 1}, {2, 1}, {2, 2}, {1 + 2e-15, 1}});
  EXPECT_EQ(reports_->messages.size(), 2u);
}

TEST_F(OutlineMeasures, EmptyInputsMeasureZeroOrFail) {
  EXPECT_EQ(SectionOutline::MeasurePolygon(Polygon{}), PolygonMeasure{});
  EXPECT_EQ(SectionOutline::SecondMoments(Polygon{{1, 1}}, numeric::DoubleVector::CreateXY(0, 0)), MomentPair{});
  EXPECT_TRUE(std::isnan(SectionOutline::MeasurePolygon(Polygon{{1, 1}, {2, 2}, {1, 1}}).Centroid.X()));
  testsupport::ExpectFailure<std::invalid_argument>(
      [] { (void)SectionOutline::Properties(std::vector<Polygon>{}); },
      "SectionOutline.Properties: the polygon set is empty");
  EXPECT_TRUE(reports_->messages.empty());
}

TEST_F(OutlineMeasures, ClippingKeepsPointsOnTheLevelOnBothSides) {
  const Polygon square = Rectangle(0, 0, 2, 2);
  const ClipResult lower = SectionOutline::ClipAtLevel(square, LevelSide::Lower, 1);
  EXPECT_EQ(lower.Points, (Polygon{{0, 0}, {2, 0}, {2, 1}, {0, 1}, {0, 0}}));
  EXPECT_EQ(lower.Crossings, (std::vector<double>{2, 0}));
  // The top edge lies on the level: its ends stay, and the side edges still cross there.
  const ClipResult upper = SectionOutline::ClipAtLevel(square, LevelSide::Upper, 2);
  EXPECT_EQ(upper.Points, (Polygon{{2, 2}, {2, 2}, {0, 2}, {0, 2}, {2, 2}}));
  EXPECT_EQ(upper.Crossings, (std::vector<double>{2, 0}));
  EXPECT_TRUE(SectionOutline::ClipAtLevel(square, LevelSide::Upper, 3).Points.empty());
}

}  // namespace
}  // namespace geometry
