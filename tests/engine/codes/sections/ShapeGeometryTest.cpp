// Corner rings and outlines of the shape kinds: the corner rings, the arcs of root, toe and
// corner radii, tapered flanges and the five resolutions.
#include "engine/codes/sections/ShapeGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <stdexcept>

#include "engine/codes/sections/ArcPoints.h"
#include "engine/codes/sections/ShapeKinds.h"
#include "engine/codes/sections/ShapeModel.h"
#include "geometry/outlines/OutlineResolution.h"
#include "numeric/UnitDefinitions.h"
#include "numeric/UnitPreferences.h"
#include "services/guard/Exceptions.h"
#include "tests/support/TestSupport.h"

namespace engine::codes {
namespace {

using geometry::Polygon;
using geometry::SectionOutline;
using geometry::Vector2D;
using numeric::Quantity;

// Lengths are given in metres, the base unit, so the plain doubles in the expected rings can be
// compared with the coordinates without conversion.
Quantity M(double metres) { return Quantity(numeric::UnitDefinitions::Metre().Key, metres); }

// The sign gives the direction of a ring: positive for counter-clockwise, negative for clockwise.
// The tests below rely on the sign and not on the size.
double SignedArea(const Polygon& ring) { return SectionOutline::MeasurePolygon(ring).Area; }

// Compares two rings point by point, so a ring with the same form but another starting point
// fails. The size check must be an ASSERT because the loop indexes both rings; it leaves this
// helper alone, and the calling test goes on.
void ExpectRingNear(const Polygon& expected, const Polygon& actual, double tolerance) {
  ASSERT_EQ(expected.size(), actual.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_NEAR(expected[i].X, actual[i].X, tolerance) << "point " << i;
    EXPECT_NEAR(expected[i].Y, actual[i].Y, tolerance) << "point " << i;
  }
}

// An I-section with unequal flanges, both radii and a slope, so each of its eight rounded corners
// becomes an arc. The arc test repeats these dimensions as literals, and its point indices assume
// that both radii are set; change them together.
IBeamShape TaperedBeam() {
  IBeamShape beam;
  beam.Height = M(0.3);
  beam.WebThickness = M(0.0071);
  beam.BottomFlangeWidth = M(0.15);
  beam.BottomFlangeThickness = M(0.0107);
  beam.TopFlangeWidth = M(0.12);
  beam.TopFlangeThickness = M(0.009);
  beam.RootRadius = M(0.015);
  beam.ToeRadius = M(0.006);
  beam.FlangeSlope = 0.14;
  return beam;
}

// One-sided counterpart of the beam above: with root and toe radii it has four arcs. Its
// dimensions are repeated in the arc test too.
ChannelShape TaperedChannel() {
  ChannelShape channel;
  channel.Height = M(0.2);
  channel.WebThickness = M(0.0085);
  channel.BottomFlangeWidth = M(0.075);
  channel.BottomFlangeThickness = M(0.0115);
  channel.TopFlangeWidth = M(0.07);
  channel.TopFlangeThickness = M(0.01);
  channel.RootRadius = M(0.0115);
  channel.ToeRadius = M(0.006);
  channel.FlangeSlope = 0.08;
  return channel;
}

// It has no toe radius, so its flange tips stay sharp and only the two root corners turn into
// arcs. This shifts the indices of its arcs against those of the other two shapes.
TeeShape TaperedTee() {
  TeeShape tee;
  tee.Height = M(0.15);
  tee.WebThickness = M(0.0085);
  tee.FlangeWidth = M(0.15);
  tee.FlangeThickness = M(0.0115);
  tee.RootRadius = M(0.011);
  tee.FlangeSlope = 0.02;
  return tee;
}

AngleShape AngleWithRadii() {
  AngleShape angle;
  angle.ApplyDefaults(numeric::UnitPreferences());
  angle.RootRadius = M(0.1);
  angle.ToeRadius = M(0.05);
  return angle;
}

RectangularHollowShape BoxWithRadii() {
  RectangularHollowShape box;
  box.ApplyDefaults(numeric::UnitPreferences());
  box.OuterCornerRadius = M(0.2);
  box.InnerCornerRadius = M(0.05);
  return box;
}

TEST(ShapeCorners, RingsFollowEachKindsLayout) {
  AngleShape angle;
  angle.ApplyDefaults(numeric::UnitPreferences());
  // Six corners and the first one repeated, running counter-clockwise from the origin. The
  // comparison is exact, so the ring has to carry the given lengths through unrounded.
  EXPECT_EQ(ShapeDescriptors::BuildTable(ShapeKinds::Angle)->Corners(angle),
            (CornerRings{{{0, 0}, {0.65, 0}, {0.65, 0.15}, {0.15, 0.15}, {0.15, 1.0}, {0, 1.0}, {0, 0}}}));

  // Unequal flanges are centred on half the wider one.
  IBeamShape beam;
  beam.ApplyDefaults(numeric::UnitPreferences());
  beam.BottomFlangeWidth = M(0.3);
  beam.TopFlangeWidth = M(0.2);
  const Polygon ring = ShapeDescriptors::BuildTable(ShapeKinds::IBeam)->Corners(beam)[0];
  ASSERT_EQ(ring.size(), 13u);
  EXPECT_EQ(ring[0], (Vector2D{0, 0}));
  EXPECT_EQ(ring[1], (Vector2D{0.3, 0}));
  // The wider flange is 0.3, so the axis is at 0.15 and the 0.2 flange runs from 0.05 to 0.25. The
  // ring crosses the top from right to left, which puts the larger X first.
  EXPECT_NEAR(ring[6].X, 0.25, 1e-15);
  EXPECT_NEAR(ring[7].X, 0.05, 1e-15);
  EXPECT_EQ(ring[6].Y, 1.0);
  EXPECT_EQ(ring[7].Y, 1.0);
  EXPECT_EQ(ring.back(), ring.front());

  // Every polygon ring is closed and counter-clockwise; a hollow section's inner ring runs the
  // other way.
  for (const std::string& kind : {std::string(ShapeKinds::Channel), std::string(ShapeKinds::LippedAngle),
                                  std::string(ShapeKinds::LippedChannel), std::string(ShapeKinds::LippedZ),
                                  std::string(ShapeKinds::Rectangle), std::string(ShapeKinds::Tee)}) {
    SCOPED_TRACE(kind);
    const CornerRings rings = ShapeDescriptors::BuildTable(kind)->Corners(*ShapeModel::CreateForItem(kind));
    ASSERT_EQ(rings.size(), 1u);
    EXPECT_EQ(rings[0].front(), rings[0].back());
    EXPECT_GT(SignedArea(rings[0]), 0);
  }
  const CornerRings box = ShapeDescriptors::BuildTable(ShapeKinds::RectangularHollow)
                              ->Corners(*ShapeModel::CreateForItem(ShapeKinds::RectangularHollow));
  ASSERT_EQ(box.size(), 2u);
  EXPECT_GT(SignedArea(box[0]), 0);
  EXPECT_LT(SignedArea(box[1]), 0);
}

TEST(ShapeCorners, RoundKindsGiveThreePointCircleRings) {
  const CornerRings bar =
      ShapeDescriptors::BuildTable(ShapeKinds::RoundBar)->Corners(*ShapeModel::CreateForItem(ShapeKinds::RoundBar));
  // A circle is given by three points: a start on the circle, the centre, and a point a quarter
  // turn on. The order of the outer two fixes the direction: (0.5, 0) to (0, 0.5) is
  // counter-clockwise. Such a ring is not closed, and its size of 3 is how the outline test tells
  // it from a polygon.
  EXPECT_EQ(bar, (CornerRings{{{0.5, 0}, {0, 0}, {0, 0.5}}}));
  const CornerRings tube = ShapeDescriptors::BuildTable(ShapeKinds::CircularHollow)
                               ->Corners(*ShapeModel::CreateForItem(ShapeKinds::CircularHollow));
  ASSERT_EQ(tube.size(), 2u);
  EXPECT_EQ(tube[0], (Polygon{{0.5, 0}, {0, 0}, {0, 0.5}}));
  EXPECT_EQ(tube[1], (Polygon{{0.35, 0}, {0, 0}, {0, -0.35}}));  // the inner one turns clockwise
}

TEST(ShapeCorners, TheLookUpMakesAFreshGeometryPerCallAndRefusesOtherNamesAndKinds) {
  const auto first = ShapeDescriptors::BuildTable(ShapeKinds::Tee);
  const auto second = ShapeDescriptors::BuildTable(ShapeKinds::Tee);
  // Both objects are alive at this point, so different addresses prove that nothing is shared
  // between calls; the equal rings and outlines below show that they still behave alike.
  EXPECT_NE(first.get(), second.get());
  const auto tee = ShapeModel::CreateForItem(ShapeKinds::Tee);
  EXPECT_EQ(first->Corners(*tee), second->Corners(*tee));
  EXPECT_EQ(first->Outline(*tee, 16), second->Outline(*tee, 16));

  testsupport::ExpectFailures({
      {"unknown name", [] { (void)ShapeDescriptors::BuildTable("tee"); },
       &testsupport::FailsWith<std::invalid_argument>, "no shape geometry for the kind \"tee\""},
      {"shape of another kind", [&] { (void)first->Corners(*ShapeModel::CreateForItem(ShapeKinds::Angle)); },
       &testsupport::FailsWith<services::InvalidCastError>, "the geometry of kind Tee was given a shape of kind Angle"},
  });
}

TEST(ShapeOutline, WithoutRadiiAndSlopeEveryKindDrawsItsCornerRingAtEveryResolution) {
  for (const std::string& kind : ParametricShapes::CreateAll()) {
    const auto shape = ShapeModel::CreateForItem(kind);
    const auto geometry = ShapeDescriptors::BuildTable(kind);
    const CornerRings corners = geometry->Corners(*shape);
    for (const int resolution : geometry::OutlineResolution::kAllowed) {
      SCOPED_TRACE(kind + " at " + std::to_string(resolution));
      const SectionOutline outline = geometry->Outline(*shape, resolution);
      ASSERT_EQ(outline.Parts.size(), corners.size());
      for (std::size_t i = 0; i < corners.size(); ++i) {
        // A polygon ring has at least four points once closed, so a size of 3 can only mean a
        // circle. That one is expanded to the resolution; polygon corners must come back
        // unchanged.
        const bool circle = corners[i].size() == 3;
        const Polygon expected = circle ? SectionOutline::CirclePolygon(corners[i], resolution) : corners[i];
        EXPECT_EQ(outline.Parts[i].Boundary, expected);
        EXPECT_EQ(outline.Parts[i].Secondary, expected);
        if (circle) {
          // The markers are the indices of the start and of the point half a turn away: 0 and 16
          // at resolution 32, 0 and 2 at resolution 4. Parts made from polygon rings have none.
          EXPECT_EQ(outline.Parts[i].Markers, (std::vector<std::int32_t>{0, resolution / 2}));
        } else {
          EXPECT_FALSE(outline.Parts[i].Markers);
        }
      }
    }
  }
}

TEST(ShapeOutline, AtResolutionFourEveryRadiusBecomesItsSharpCornerWithTheTaperKept) {
  // Takes over a clone and clears its radii, so the shape in the list keeps its own for the second
  // outline. Root and toe radii are cleared just for kinds that offer them; the hollow section's
  // corner radii are reached through its concrete type. The slope is left alone, which is why the
  // taper survives.
  const auto withoutRadii = [](std::unique_ptr<ParametricShape> shape) {
    if (shape->Offers(ShapeOption::RootRadius)) shape->SetRootRadius(std::nullopt);
    if (shape->Offers(ShapeOption::ToeRadius)) shape->SetToeRadius(std::nullopt);
    if (auto* box = dynamic_cast<RectangularHollowShape*>(shape.get())) {
      box->OuterCornerRadius.reset();
      box->InnerCornerRadius.reset();
    }
    return shape;
  };
  const std::unique_ptr<ParametricShape> shapes[] = {
      TaperedBeam().Clone(), TaperedChannel().Clone(), TaperedTee().Clone(), AngleWithRadii().Clone(),
      BoxWithRadii().Clone()};
  for (const auto& shape : shapes) {
    SCOPED_TRACE(std::string(shape->KindName()));
    const auto geometry = ShapeDescriptors::BuildTable(shape->KindName());
    // The resolution of 16 has no effect on this side: with no radius left there is no arc to
    // divide. It is compared exactly with the shape that keeps its radii but is drawn at 4.
    const SectionOutline sharp = geometry->Outline(*withoutRadii(shape->Clone()), 16);
    const SectionOutline corners = geometry->Outline(*shape, 4);
    EXPECT_EQ(corners, sharp);
    // The web and the hollow section's outer ring are still there.
    EXPECT_EQ(corners.Parts[0].Boundary.size(), corners.Parts[0].Secondary.size());
  }
  // Without slope the sharp outline is the corner ring itself.
  const SectionOutline box = ShapeDescriptors::BuildTable(ShapeKinds::RectangularHollow)->Outline(BoxWithRadii(), 4);
  EXPECT_EQ(box.Parts[0].Boundary, box.Parts[0].Secondary);
  EXPECT_EQ(box.Parts[1].Boundary, box.Parts[1].Secondary);
}

TEST(ShapeOutline, EveryArcOfATaperedSectionStartsAndEndsOnTheFacesItJoins) {
  // A face as the residual of its equation at a point (0 on the face).
  using Face = std::function<double(const Vector2D&)>;
  // The residual is the horizontal offset from the line, in metres, so it can be held against a
  // tolerance scaled by the section's height.
  const auto vertical = [](double x) { return Face([x](const Vector2D& p) { return p.X - x; }); };
  // The line through (x0, y0) rising by `slope` per unit of x.
  const auto sloped = [](double x0, double y0, double slope) {
    // The residual is measured vertically and not at right angles to the face; it is 0 in both
    // measures for a point on the line.
    return Face([=](const Vector2D& p) { return p.Y - (y0 + slope * (p.X - x0)); });
  };
  struct Arc {
    // At resolution 16 the arc occupies this index and the next two, so its last point is at first
    // + 2.
    std::size_t first;  // index of its first point at resolution 16 (three points per arc)
    Face start;
    Face end;
  };
  struct Case {
    const char* source;
    std::unique_ptr<ParametricShape> shape;
    std::vector<Arc> arcs;
    double height;
  };

  const IBeamShape beam = TaperedBeam();
  const double c = 0.075, tw = 0.0071, s = 0.14;
  // The nominal flange thickness applies halfway along the overhang. An overhang is (b - tw) / 2
  // long, so from its middle to the web the face gains s (b - tw) / 4. For the bottom flange that
  // is 0.14 x 0.1429 / 4, about 5.0 mm, making the flange about 15.7 mm thick at the web.
  const double m1 = s * (0.15 - tw) / 4, m2 = s * (0.12 - tw) / 4;
  // Each face is anchored where it meets the web and thins outwards. The bottom flange's upper
  // face therefore falls to the right and rises towards the web on the left; the top flange's
  // lower face has the opposite signs.
  const Face bottomRight = sloped(c + tw / 2, 0.0107 + m1, -s), bottomLeft = sloped(c - tw / 2, 0.0107 + m1, s);
  const Face topRight = sloped(c + tw / 2, 0.3 - 0.009 - m2, s), topLeft = sloped(c - tw / 2, 0.3 - 0.009 - m2, -s);

  const ChannelShape channel = TaperedChannel();
  const double ctw = 0.0085, cs = 0.08;
  // The channel has a single overhang of b - tw, so half of it is divided by 2 and not by 4: 0.08
  // x 0.0665 / 2 = 2.66 mm for the bottom flange.
  const double cm1 = cs * (0.075 - ctw) / 2, cm2 = cs * (0.07 - ctw) / 2;

  const TeeShape tee = TaperedTee();
  const double ttw = 0.0085, ts = 0.02, tm = ts * (0.15 - ttw) / 4;

  // The indices count ring points. In the beam, points 0 and 1 are the bottom edge and the arcs
  // follow in threes from 2; points 14 and 15 are the top edge, so the left side starts at 16. The
  // tee has a sharp tip at 2, which moves its first arc to 3, and two points between its arcs, so
  // the second starts at 8.
  Case cases[] = {
      {"I-section",
       beam.Clone(),
       {{2, vertical(c + 0.075), bottomRight},
        {5, bottomRight, vertical(c + tw / 2)},
        {8, vertical(c + tw / 2), topRight},
        {11, topRight, vertical(c + 0.06)},
        {16, vertical(c - 0.06), topLeft},
        {19, topLeft, vertical(c - tw / 2)},
        {22, vertical(c - tw / 2), bottomLeft},
        {25, bottomLeft, vertical(c - 0.075)}},
       0.3},
      {"channel",
       channel.Clone(),
       {{2, vertical(0.075), sloped(ctw, 0.0115 + cm1, -cs)},
        {5, sloped(ctw, 0.0115 + cm1, -cs), vertical(ctw)},
        {8, vertical(ctw), sloped(ctw, 0.2 - 0.01 - cm2, cs)},
        {11, sloped(ctw, 0.2 - 0.01 - cm2, cs), vertical(0.07)}},
       0.2},
      {"tee",
       tee.Clone(),
       {{3, sloped(0.075 + ttw / 2, 0.0115 + tm, -ts), vertical(0.075 + ttw / 2)},
        {8, vertical(0.075 - ttw / 2), sloped(0.075 - ttw / 2, 0.0115 + tm, ts)}},
       0.15},
  };
  // Taken by reference because a Case owns its shape through a unique_ptr and cannot be copied.
  for (const Case& k : cases) {
    SCOPED_TRACE(k.source);
    const Polygon ring = ShapeDescriptors::BuildTable(k.shape->KindName())->Outline(*k.shape, 16).Parts[0].Boundary;
    for (const Arc& arc : k.arcs) {
      SCOPED_TRACE("arc at " + std::to_string(arc.first));
      // Guards the two index accesses below against a ring that came out shorter than the table
      // assumes.
      ASSERT_LT(arc.first + 2, ring.size());
      EXPECT_NEAR(0, arc.start(ring[arc.first]), 1e-12 * k.height);
      EXPECT_NEAR(0, arc.end(ring[arc.first + 2]), 1e-12 * k.height);
    }
  }
  // The tee's flange tips lie on the sloped faces too.
  const Polygon teeRing = ShapeDescriptors::BuildTable(ShapeKinds::Tee)->Outline(tee, 16).Parts[0].Boundary;
  // At the tip the face has dropped by the same tm that it gains at the web: 0.02 x 0.1415 / 4 is
  // about 0.71 mm, leaving about 10.79 mm of the nominal 11.5 mm.
  EXPECT_NEAR(teeRing[2].Y, 0.0115 - tm, 1e-15);
  EXPECT_NEAR(0, sloped(0.075 + ttw / 2, 0.0115 + tm, -ts)(teeRing[2]), 1e-12 * 0.15);
}

TEST(ShapeOutline, TheArcCasesOfTheAngleAndTheChannel) {
  AngleShape angle;
  angle.ApplyDefaults(numeric::UnitPreferences());  // b 0.65, t1 0.15, h 1.0, t2 0.15
  const auto angles = ShapeDescriptors::BuildTable(ShapeKinds::Angle);
  EXPECT_EQ(angles->Outline(angle, 16).Parts[0].Boundary, angles->Corners(angle)[0]);

  // A root radius replaces the corner (t2, t1) by three points of its arc.
  const double r = 0.1;
  angle.RootRadius = M(r);
  const Polygon rounded = angles->Outline(angle, 16).Parts[0].Boundary;
  // The arc's centre is at (0.25, 0.25), a radius away from both leg faces. Its middle point lies
  // on the diagonal towards the corner, at 0.25 - 0.1 x 0.7071, about 0.179 in both coordinates.
  const double half = std::sqrt(0.5);
  ExpectRingNear({{0, 0}, {0.65, 0}, {0.65, 0.15}, {0.15 + r, 0.15}, {0.15 + r - r * half, 0.15 + r - r * half},
                  {0.15, 0.15 + r}, {0.15, 1.0}, {0, 1.0}, {0, 0}},
                 rounded, 1e-15);

  ChannelShape channel;
  channel.ApplyDefaults(numeric::UnitPreferences());
  const auto channels = ShapeDescriptors::BuildTable(ShapeKinds::Channel);
  // A slope of exactly 0 has to give the untapered ring, the same as having no slope.
  channel.FlangeSlope = 0.0;
  EXPECT_EQ(channels->Outline(channel, 32).Parts[0].Boundary, channels->Corners(channel)[0]);
  // With a slope and no toe radius the bottom toe corner is the thinner tip.
  channel.FlangeSlope = 0.1;
  const Polygon tapered = channels->Outline(channel, 32).Parts[0].Boundary;
  EXPECT_EQ(tapered[2].X, 1.0);
  // Half the overhang is 0.85 / 2 = 0.425, so the tip is 0.15 - 0.0425 = 0.1075 thick.
  EXPECT_NEAR(tapered[2].Y, 0.15 - 0.1 * (1.0 - 0.15) / 2, 1e-15);
}

TEST(ShapeOutline, ResolutionsSetThePointsOfEachArc) {
  const IBeamShape beam = TaperedBeam();
  const auto geometry = ShapeDescriptors::BuildTable(ShapeKinds::IBeam);
  // Eight arcs and five points.
  EXPECT_EQ(geometry->Outline(beam, 16).Parts[0].Boundary.size(), 8u * 3 + 5);
  // Eleven points for each arc at the finest resolution: 93 in all, against 29 at resolution 16.
  EXPECT_EQ(geometry->Outline(beam, 1024).Parts[0].Boundary.size(), 8u * 11 + 5);
  // For arcs, 64 adds nothing over 32, so the two outlines are identical.
  EXPECT_EQ(geometry->Outline(beam, 64), geometry->Outline(beam, 32));

  const auto bar = ShapeModel::CreateForItem(ShapeKinds::RoundBar);
  const SectionOutline round = ShapeDescriptors::BuildTable(ShapeKinds::RoundBar)->Outline(*bar, 32);
  // 32 steps round the circle, plus the first point again to close the ring.
  EXPECT_EQ(round.Parts[0].Boundary.size(), 33u);
  EXPECT_EQ(round.Parts[0].Markers, (std::vector<std::int32_t>{0, 16}));

  // The default shapes have no arcs that need the resolution, yet 8 is refused for each kind: the
  // value is checked even where it would not be used.
  for (const std::string& kind : ParametricShapes::CreateAll()) {
    SCOPED_TRACE(kind);
    testsupport::ExpectFailure<std::invalid_argument>(
        [&] { (void)ShapeDescriptors::BuildTable(kind)->Outline(*ShapeModel::CreateForItem(kind), 8); },
        "outline resolution 8 is not one of 4, 16, 32, 64, 1024");
  }
}

TEST(ArcPoints, SamplesAnArcFromItsStartVector) {
  const double pi = std::numbers::pi;
  // The centre is (1, 1) and the start vector (2, 0), so the radius is 2 and the first point (3,
  // 1). A quarter turn in three points passes through 45 degrees, where both coordinates are 1 + 2
  // x 0.7071, and ends at (1, 3).
  const std::vector<Vector2D> quarter = ArcPoints::Create({1, 1}, {2, 0}, 16, 0, pi / 2);
  ASSERT_EQ(quarter.size(), 3u);
  EXPECT_EQ(quarter[0], (Vector2D{3, 1}));
  EXPECT_NEAR(quarter[1].X, 1 + std::sqrt(2.0), 1e-15);
  EXPECT_NEAR(quarter[1].Y, 1 + std::sqrt(2.0), 1e-15);
  EXPECT_NEAR(quarter[2].X, 1, 1e-15);
  EXPECT_NEAR(quarter[2].Y, 3, 1e-15);
  // Clockwise from the same start.
  const std::vector<Vector2D> clockwise = ArcPoints::Create({0, 0}, {1, 0}, 32, 0, pi / 2, -1);
  // Seven points at resolution 32. The last argument of -1 reverses the turn, so a quarter turn
  // from (1, 0) ends at (0, -1) instead of (0, 1).
  ASSERT_EQ(clockwise.size(), 7u);
  EXPECT_NEAR(clockwise.back().Y, -1, 1e-15);
  // Half a turn gets the same 11 points as the shorter arcs of the beam: the count depends on the
  // resolution and not on the angle covered.
  EXPECT_EQ(ArcPoints::Create({0, 0}, {1, 0}, 1024, 0, pi).size(), 11u);
  // No points at resolution 4 for a real radius; an outline drawn at 4 has its sharp corner in
  // place of the arc.
  EXPECT_TRUE(ArcPoints::Create({0, 0}, {1, 0}, 4, 0, pi).empty());
  // A radius of exactly 0 is its centre at every resolution, but the resolution is still checked.
  EXPECT_EQ(ArcPoints::Create({2, 3}, {0, 0}, 4, 0, pi), (std::vector<Vector2D>{{2, 3}}));
  // Negative zero compares equal to zero, so it takes the same path and gives a single point.
  EXPECT_EQ(ArcPoints::Create({2, 3}, {-0.0, 0}, 1024, 0, pi), (std::vector<Vector2D>{{2, 3}}));
  testsupport::ExpectFailure<std::invalid_argument>([] { (void)ArcPoints::Create({0, 0}, {0, 0}, 8, 0, 1); },
                                                    "outline resolution 8 is not one of 4, 16, 32, 64, 1024");
}

}  // namespace
}  // namespace engine::codes
