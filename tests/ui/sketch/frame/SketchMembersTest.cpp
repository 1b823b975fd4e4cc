// The members placed along their axes: deflected lines of closed-form beams drawn half a row off
// the axis, the band and its transform, a zero-length member, and the pens of the deflected axes.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "geometry/drawing/Pen.h"
#include "tests/ui/sketch/frame/SketchTestSupport.h"
#include "ui/sketch/frame/SketchComposer.h"
#include "ui/sketch/frame/SketchLayout.h"
#include "ui/sketch/frame/SketchMembers.h"
#include "ui/sketch/frame/SketchPalette.h"

namespace ui::sketch {
namespace {

using engine::records::EditorSelection;
using geometry::Vector2D;
using numeric::DoubleVector;
using sketchtest::kBeamI;
using sketchtest::kSteelE;
using sketchtest::Member;
using sketchtest::Node;

// The elastic line of a simply supported beam under w at n + 1 points: w x (L^3 - 2 L x^2 + x^3) /
// (24 E I), downward (negative).
DoubleVector SimplySupportedLine(double w, double length, int n) {
  std::vector<double> v;
  for (int i = 0; i <= n; ++i) {
    // The product with the double comes first, so the division is not an integer one; i / n on its
    // own would be 0 for every point but the last. An even n puts a point exactly at midspan,
    // where the beam's peak is looked for.
    const double x = length * i / n;
    // At x = L the bracket is L^3 - 2 L^3 + L^3 = 0, so both supports stay on the axis, as the
    // first point does through the factor x.
    v.push_back(-w * x * (std::pow(length, 3) - 2 * length * x * x + std::pow(x, 3)) / (24 * kSteelE * kBeamI));
  }
  return DoubleVector::FromSequence(v);
}

// The elastic line of a cantilever with a tip load P: P x^2 (3L - x) / (6 E I), downward.
DoubleVector CantileverLine(double p, double length, int n) {
  std::vector<double> v;
  for (int i = 0; i <= n; ++i) {
    const double x = length * i / n;
    // The fixed end is at x = 0, the member's start node. At x = L the expression becomes P L^2
    // (2L) / (6 E I) = P L^3 / (3 E I), the tip value used in the case table.
    v.push_back(-p * x * x * (3 * length - x) / (6 * kSteelE * kBeamI));
  }
  return DoubleVector::FromSequence(v);
}

// The largest distance of a placed path's points from the line through a and b, and the point.
std::pair<double, Vector2D> LargestOffset(const std::vector<Vector2D>& points, Vector2D a, Vector2D b) {
  // The cross product of the line's direction and the vector from a to the point, divided by the
  // line's length, is the perpendicular distance. The points a and b must differ, or the length is
  // 0.
  const double dx = b.X - a.X, dy = b.Y - a.Y, length = std::hypot(dx, dy);
  std::pair<double, Vector2D> best{0.0, a};
  for (const Vector2D& p : points) {
    const double d = std::abs((p.X - a.X) * dy - (p.Y - a.Y) * dx) / length;
    // The strict comparison keeps the first of equal distances, and points that all lie on the
    // line give 0 and a itself. The sign is lost in the absolute value, so the caller checks
    // separately on which side the point lies.
    if (d > best.first) best = {d, p};
  }
  return best;
}

// Both arguments are taken by value and moved into the state. The first field of the results stays
// empty, as the tests here need just the member results.
SketchState StateOf(SketchModel model, std::vector<MemberResult> results) {
  SketchState state;
  state.Model = std::move(model);
  state.Results = SketchResults{{}, std::move(results)};
  return state;
}

TEST(SketchMembers, ClosedFormDeflectedLinesAreDrawnHalfARowOffTheAxis) {
  const sketchtest::SketchTheme theme;
  const numeric::TransformMatrix t = sketchtest::ScaleAt(50.0, 20.0, 300.0);
  struct Case {
    const char* name;
    double length;
    DoubleVector transverse;
    double peakAt;  // the fraction of the length where the largest deflection lies
  } const cases[] = {
      // 5wL^4/(384EI) = 0.010546875 m at midspan; magnification 22 / 0.52734375 = 41.7185...
      {"simply supported, L = 6 m, w = 10 kN/m", 6.0, SimplySupportedLine(10e3, 6.0, 20), 0.5},
      // PL^3/(3EI) = 0.00675 m at the tip.
      {"cantilever, L = 3 m, P = 12 kN", 3.0, CantileverLine(12e3, 3.0, 12), 1.0},
  };
  for (const Case& c : cases) {
    // The axial list is zero but as long as the transverse one, because lists of unequal length
    // are refused. Without axial movement the peak keeps its place along the axis: 20 + 300 x 0.5
    // = 170 for the beam, and 20 + 150 x 1 = 170 for the cantilever.
    const SketchState state =
        StateOf(sketchtest::Model({Node("a", 0, 0), Node("b", c.length, 0)}, {Member("m", "a", "b")}),
                {MemberResult{"m", Deflection{c.transverse.ZerosLike(), c.transverse}}});
    // The factor comes from the state's own results and the view scale, so the peak is drawn at 22
    // units whatever its real size. For the cantilever 0.00675 m x 50 = 0.3375 units, which takes
    // a factor of about 65.2.
    const double m = SketchComposer::DeflectionMagnification(t, state);
    const auto placements = SketchMembers::PlaceMembers(state.Model, SketchMembers::Deflections(state), t, m);
    ASSERT_EQ(placements.size(), 1u);
    const std::vector<Vector2D> points = placements[0].DeflectedPath->Points();
    const auto [offset, at] = LargestOffset(points, {20, 300}, {20 + 50 * c.length, 300});
    EXPECT_NEAR(offset, 22.0, 1e-9) << c.name;
    EXPECT_NEAR(at.X, 20 + 50 * c.length * c.peakAt, 1e-9) << c.name;
    EXPECT_GT(at.Y, 300.0) << c.name << ": a downward deflection is drawn down the screen";
    EXPECT_NEAR(points.front().Y, 300.0, 1e-9) << c.name;
  }
}

TEST(SketchMembers, TheDeflectionBendsAColumnToItsLeftAndStretchesItAlong) {
  const sketchtest::SketchTheme theme;
  const numeric::TransformMatrix t = sketchtest::ScaleAt(100.0, 200.0, 500.0);
  // A column from (0, 0) up to (0, 3): a positive transverse displacement points to the member's
  // left, model -x; an axial one of 0.01 m at the top, at magnification 2, lengthens it 2 units.
  const SketchModel model = sketchtest::Model({Node("a", 0, 0), Node("b", 0, 3)}, {Member("c", "a", "b")});
  DeflectionTable deflections;
  // The three values belong to the start, the middle and the end of the column, so the sideways
  // bend sits at half height and the lengthening at the top.
  deflections.emplace("c", Deflection{DoubleVector::FromSequence(std::vector<double>{0, 0, 0.01}),
                                      DoubleVector::FromSequence(std::vector<double>{0, 0.05, 0})});
  const auto placement = SketchMembers::PlaceMembers(model, deflections, t, 2.0).at(0);
  const auto points = placement.DeflectedPath->Points();
  ASSERT_EQ(points.size(), 3u);
  // The middle moves 0.05 x 100 x 2 = 10 units to x = 190 and stays at half height, y = 350. The
  // top is drawn at 500 - 300 - 2 = 198.
  EXPECT_NEAR(points[1].X, 200.0 - 0.05 * 100 * 2, 1e-9);
  EXPECT_NEAR(points[1].Y, 500.0 - 150.0, 1e-9);
  EXPECT_NEAR(points[2].X, 200.0, 1e-9);
  EXPECT_NEAR(points[2].Y, 500.0 - 302.0, 1e-9);
  // ViewEnd is the end node's undeflected position, 500 - 3 x 100 = 200, and not the 198 of the
  // deflected path.
  EXPECT_NEAR(placement.ViewEnd.Y(), 200.0, 1e-9);
}

TEST(SketchMembers, BandRunsAlongTheMemberFromItsStartNode) {
  const sketchtest::SketchTheme theme;
  const SketchModel model = sketchtest::Model({Node("a", 1, 1), Node("b", 4, 5)}, {Member("m", "a", "b")});
  const auto placement = SketchMembers::PlaceMembers(model, {}, sketchtest::ScaleAt(10, 0, 0), 1.0).at(0);
  // The nodes are 3 m and 4 m apart, so the length is 5. Without an outline the band has no height
  // of its own.
  EXPECT_DOUBLE_EQ(placement.Band.Box.Width(), 5.0);
  EXPECT_DOUBLE_EQ(placement.Band.Box.Height(), 0.0);
  EXPECT_TRUE(placement.HasNoOutline);
  // The band's transform leads from the member's own axis to model metres, not to the view: the
  // scale of 10 does not show in the expected (1, 1) and (4, 5). ToView serves here just to apply
  // the matrix.
  const DoubleVector start = SketchLayout::ToView(placement.Band.Transform, DoubleVector::CreateXYZ(0, 0, 0));
  const DoubleVector end = SketchLayout::ToView(placement.Band.Transform, DoubleVector::CreateXYZ(5, 0, 0));
  EXPECT_NEAR(start.X(), 1.0, 1e-12);
  EXPECT_NEAR(start.Y(), 1.0, 1e-12);
  EXPECT_NEAR(end.X(), 4.0, 1e-12);
  EXPECT_NEAR(end.Y(), 5.0, 1e-12);
  // Without a deflection the axis is the straight member line.
  const auto points = placement.DeflectedPath->Points();
  ASSERT_EQ(points.size(), 2u);
  EXPECT_NEAR(points[0].X, 10.0, 1e-12);
  EXPECT_NEAR(points[1].Y, -50.0, 1e-12);
}

TEST(SketchMembers, AZeroLengthMemberIsAStraightPointWithoutNaN) {
  const sketchtest::SketchTheme theme;
  const SketchModel model = sketchtest::Model({Node("a", 2, 2), Node("b", 2, 2)}, {Member("m", "a", "b")});
  DeflectionTable deflections;
  // At 50 units per metre and magnification 30 these end values would move the point by 1.5 and 3
  // units if they were applied. Coinciding nodes give no direction to move in, so both points must
  // stay at (100, -100).
  deflections.emplace("m", Deflection{DoubleVector::FromSequence(std::vector<double>{0, 0.001}),
                                      DoubleVector::FromSequence(std::vector<double>{0, 0.002})});
  const auto placement = SketchMembers::PlaceMembers(model, deflections, sketchtest::ScaleAt(50, 0, 0), 30.0).at(0);
  EXPECT_EQ(placement.Band.Box.Width(), 0.0);
  for (const Vector2D& p : placement.DeflectedPath->Points()) {
    EXPECT_DOUBLE_EQ(p.X, 100.0);
    EXPECT_DOUBLE_EQ(p.Y, -100.0);
  }
  // The comparisons above already fail on NaN, which equals nothing, but they say nothing about
  // the band's matrix, so one of its entries is looked at as well.
  EXPECT_FALSE(std::isnan(placement.Band.Transform.M41()));
}

TEST(SketchMembers, UnequalDisplacementListsAndMissingNodesFail) {
  const sketchtest::SketchTheme theme;
  const SketchModel model = sketchtest::Model({Node("a", 0, 0), Node("b", 2, 0)}, {Member("m", "a", "b")});
  DeflectionTable deflections;
  // One axial value stands against two transverse ones, so the points cannot be paired and the
  // placing must throw instead of reading past the shorter list.
  deflections.emplace("m", Deflection{DoubleVector::FromSequence(std::vector<double>{0}),
                                      DoubleVector::FromSequence(std::vector<double>{0, 0.002})});
  EXPECT_THROW((void)SketchMembers::PlaceMembers(model, deflections, sketchtest::ScaleAt(50, 0, 0), 1.0),
               std::invalid_argument);
  const SketchModel loose = sketchtest::Model({Node("a", 0, 0)}, {Member("m", "a", "z")});
  EXPECT_THROW((void)SketchMembers::PlaceMembers(loose, {}, sketchtest::ScaleAt(50, 0, 0), 1.0), std::out_of_range);
}

TEST(SketchMembers, EveryDeflectedAxisIsDrawnInThePenOfItsSelection) {
  const sketchtest::SketchTheme theme;
  const SketchModel model = sketchtest::Model(
      {Node("a", 0, 0), Node("b", 2, 0), Node("c", 4, 0), Node("d", 6, 0), Node("e", 0, 3), Node("f", 2, 3)},
      {Member("m1", "a", "b"), Member("m2", "b", "c"), Member("m3", "c", "d"), Member("m4", "e", "f")});
  const auto placements = SketchMembers::PlaceMembers(model, {}, sketchtest::ScaleAt(50, 20, 300), 1.0);
  const auto selected = SketchPalette::SelectedLinePen()->Color();
  const auto touching = SketchPalette::TouchingLinePen()->Color();
  const auto other = SketchPalette::OtherLinePen()->Color();
  EditorSelection nodeA;
  nodeA.SubjectId = "a";
  // The colours stand in the order m1 to m4. With m2 selected, m1 shares node b and m3 node c,
  // while m4 hangs on nodes of its own. With node a selected, m1 touches it and no line takes the
  // selected pen. A null selection means that there is no record, and the member's id alone must
  // then suffice.
  struct Case {
    const char* name;
    std::optional<std::string> member;
    const EditorSelection* selection;
    geometry::ColorRgba colours[4];
  } const cases[] = {
      {"nothing", std::nullopt, nullptr, {other, other, other, other}},
      {"m2 without a record", "m2", nullptr, {touching, selected, touching, other}},
      {"node a", std::nullopt, &nodeA, {touching, other, other, other}},
  };
  for (const Case& c : cases) {
    sketchtest::SketchProbe probe;
    // The lines are recorded in the order of the placements, which is what lets path i be compared
    // with colour i. The width is the same in all three pens.
    SketchMembers::DrawDeflectedLines(probe, model, placements, c.member, c.selection);
    const auto paths = probe.Of("path");
    ASSERT_EQ(paths.size(), 4u) << c.name;
    for (std::size_t i = 0; i < 4; ++i) {
      EXPECT_EQ(paths[i].Colour, c.colours[i]) << c.name << " member " << i;
      EXPECT_EQ(paths[i].Width, 2.5) << c.name;
    }
  }
}

}  // namespace
}  // namespace ui::sketch
