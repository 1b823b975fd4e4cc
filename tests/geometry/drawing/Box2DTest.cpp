// Tests of Box2D: readers, shared corners, new boxes, in-place changes, NaN and empty boxes.
#include "geometry/drawing/Box2D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <unordered_set>

#include "geometry/drawing/Vector2DConversions.h"
#include "numeric/TransformMatrix.h"
#include "services/guard/Exceptions.h"

namespace geometry {
namespace {

using numeric::DoubleVector;

// Checks a box type that is read as position and size but can be built from corners, a centre or a
// set of points. The helper compares the four readings within a few units in the last place, and
// the tests use it after building, resizing or moving a box. Copies share their corners, so an
// in-place setter shows through a copy, while Clone and Offset give independent boxes. NaN,
// negative sizes and a box without corners each have their own expected results.
void ExpectBox(const Box2D& box, double x, double y, double width, double height) {
  EXPECT_DOUBLE_EQ(x, box.X());
  EXPECT_DOUBLE_EQ(y, box.Y());
  EXPECT_DOUBLE_EQ(width, box.Width());
  EXPECT_DOUBLE_EQ(height, box.Height());
}

TEST(Box2D, ReadsEdgesSizeAndCentre) {
  const Box2D box = Box2D::Init(10, 20, 30, 40);
  EXPECT_EQ(40, box.Right());
  EXPECT_EQ(60, box.Bottom());
  EXPECT_EQ(DoubleVector::CreateXY(25, 40), box.Center());
  EXPECT_EQ(DoubleVector::CreateXY(30, 40), *box.Size());
  EXPECT_EQ("Box2D(10, 20, 30, 40)", box.ToString());
  // FromCorners takes two points, so the size is 4 - 1 by 8 - 2. AroundPoint takes a half size: 5
  // - 2 = 3 for the corner and 2 x 2 = 4 for the side.
  ExpectBox(Box2D::FromCorners(1, 2, 4, 8), 1, 2, 3, 6);
  ExpectBox(Box2D::AroundPoint(DoubleVector::CreateXY(5, 5), 2), 3, 3, 4, 4);
  ExpectBox(Box2D::CenteredAt(DoubleVector::CreateXY(5, 5), DoubleVector::CreateXY(4, 2)), 3, 4, 4, 2);
}

TEST(Box2D, CopiesShareCornersButNewBoxesDoNot) {
  Box2D box = Box2D::Init(0, 0, 10, 10);
  const Box2D copy = box;
  const Box2D clone = box.Clone();
  const Box2D moved = box.Offset(DoubleVector::CreateXY(1, 1));
  // The setter returns the new width and writes to the corner that copy also holds, so copy reads
  // 25 while clone and moved keep 10.
  EXPECT_EQ(25, box.SetWidth(25));
  EXPECT_EQ(25, copy.Width());
  EXPECT_EQ(10, clone.Width());
  EXPECT_EQ(10, moved.Width());
}

TEST(Box2D, AnEmptyBoxHasNoSizeAndCannotBeRead) {
  const Box2D empty;
  EXPECT_FALSE(empty.IsValid());
  // Size reports a missing box as an empty optional, whereas the single readers below throw, so a
  // caller that may hold an empty box has to check first.
  EXPECT_FALSE(empty.Size().has_value());
  EXPECT_EQ("Box2D(invalid)", empty.ToString());
  EXPECT_THROW((void)empty.Width(), services::NullReferenceError);
  EXPECT_EQ(Box2D::Zero(), empty);  // a missing corner compares as zeros
}

TEST(Box2D, ShrinksAndGrowsByTheRules) {
  struct Case {
    const char* source;
    Box2D box;
    // The two margin methods order their arguments differently. With (1, 2, 3, 4), deflating takes
    // 3 from the left and 4 from the right, 10 - 7 = 3 wide, while inflating adds 4 on the left
    // and 2 on the right, 10 + 6 = 16 wide.
    double x, y, width, height;
  } const cases[] = {
      {"deflate caps each inset at half the size", Box2D::Init(0, 0, 15, 15).Deflate(10, 10), 7.5, 7.5, 0, 0},
      {"a negative inset grows the box", Box2D::Init(0, 0, 15, 15).Deflate(-5), -5, -5, 25, 25},
      {"margins larger than the box give size 0", Box2D::Init(0, 0, 10, 10).DeflateByMargins(8, 8, 7, 7), 7, 8, 0, 0},
      {"deflate by margins: top, bottom, left, right", Box2D::Init(0, 0, 10, 10).DeflateByMargins(1, 2, 3, 4), 3, 1, 3,
       7},
      {"inflate by margins: top, right, bottom, left", Box2D::Init(0, 0, 10, 10).InflateByMargins(1, 2, 3, 4), -4, -1,
       16, 14},
      {"inflate may give negative sizes", Box2D::Init(0, 0, 4, 4).Inflate(-3, -1), 3, 1, -2, 2},
      {"negative sizes become 0", Box2D::Init(0, 0, 4, 4).Inflate(-3, -1).WithNonNegativeSize(), 3, 1, 0, 2},
      {"minimum size around the centre", Box2D::Init(0, 0, 4, 10).CenteredWithMinimumSize(8, 6), -2, 0, 8, 10},
      {"normalised", Box2D::FromCorners(5, 6, 1, 2).Normalized(), 1, 2, 4, 4},
      {"corners rounded with ties to even", Box2D::FromCorners(0.5, 1.5, 2.5, 3.6).MapCorners(), 0, 2, 2, 2},
      {"at the origin", Box2D::Init(3, 4, 5, 6).AtOrigin(), 0, 0, 5, 6},
  };
  // The boxes were already computed when the table was built, so this loop only compares. For the
  // minimum size row, the width grows from 4 to 8 about the centre 2, giving x = -2, while the
  // height 10 already exceeds 6 and stays.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    ExpectBox(c.box, c.x, c.y, c.width, c.height);
  }
  // The negative height is raised to 0, but the NaN width is kept, so an undefined size is not
  // turned into an empty one.
  const Box2D nan = Box2D::Init(0, 0, std::nan(""), -1).WithNonNegativeSize();
  EXPECT_TRUE(std::isnan(nan.Width()));
  EXPECT_EQ(0, nan.Height());
  EXPECT_TRUE(std::isnan(Box2D::Init(0, 0, 4, 4).CenteredWithMinimumSize(std::nan(""), 1).Width()));
}

TEST(Box2D, MovesAndResizesInPlace) {
  // The steps build on one another: each expected box starts from the result of the step before,
  // so inserting or reordering a step changes the numbers after it.
  Box2D box = Box2D::Init(0, 0, 10, 4);
  box.SetLeft(5);
  ExpectBox(box, 5, 0, 10, 4);
  box.SetY(2);
  ExpectBox(box, 5, 2, 10, 4);
  // Moves the box and keeps its width: x becomes 30 - 10 = 20. SetBottom does the same downwards,
  // 10 - 4 = 6.
  box.SetRight(30);
  ExpectBox(box, 20, 2, 10, 4);
  box.SetBottom(10);
  ExpectBox(box, 20, 6, 10, 4);
  // Unlike SetLeft, this keeps the right edge at 30 and changes the width to 30 - 25 = 5.
  box.SetStartX(25);
  ExpectBox(box, 25, 6, 5, 4);
  box.MoveCenterTo(DoubleVector::CreateXY(0, 0));
  ExpectBox(box, -2.5, -2, 5, 4);
  // The box spans -2.5 to 2.5 and -2 to 2 here. Taking in (10, -5) moves the right edge to 10 and
  // the top to -5, so the size becomes 12.5 by 7.
  box.IncludePoint(DoubleVector::CreateXY(10, -5));
  ExpectBox(box, -2.5, -5, 12.5, 7);
  ExpectBox(box.WithBottomEdge(10), -2.5, -5, 12.5, 15);
  Box2D nan = Box2D::Init(0, 0, 1, 1);
  nan.IncludePoint(DoubleVector::CreateXY(std::nan(""), 0));
  EXPECT_TRUE(std::isnan(nan.X()));
}

TEST(Box2D, ComputesBoundsOfPoints) {
  const Vector2D points[] = {{3, -1}, {-2, 4}, {1, 1}};
  ExpectBox(Box2D::BoundsOf(points), -2, -1, 5, 5);
  // No points give the special empty bounds, whose X is the largest double, and not a zero box at
  // the origin.
  EXPECT_EQ(Box2D::EmptyBounds(), Box2D::BoundsOf({}));
  EXPECT_EQ(std::numeric_limits<double>::max(), Box2D::EmptyBounds().X());
  const Vector2D one[] = {{7, 8}};
  ExpectBox(Box2D::BoundsOf(one), 7, 8, 0, 0);
}

TEST(Box2D, TestsContainmentOverlapAndFit) {
  const Box2D box = Box2D::Init(0, 0, 10, 10);
  EXPECT_TRUE(box.Contains(DoubleVector::CreateXY(10, 0)));
  EXPECT_FALSE(box.Contains(DoubleVector::CreateXY(10.001, 5)));
  EXPECT_TRUE(box.Intersects(Box2D::Init(10, 10, 5, 5)));  // touching corners
  EXPECT_FALSE(box.Intersects(Box2D::Init(10.5, 0, 5, 5)));
  EXPECT_TRUE(box.Intersects(Box2D::Init(2, 2, 1, 1)));
  EXPECT_TRUE(Box2D::Init(2, 2, 1, 1).Intersects(box));
  // The factors are 200 / 50 = 4 and 100 / 50 = 2, and the smaller one is the scale. ScaleTo
  // further down returns both factors for the same boxes.
  EXPECT_DOUBLE_EQ(2, Box2D::Init(0, 0, 200, 100).FitScale(Box2D::Init(0, 0, 50, 50)));
  EXPECT_DOUBLE_EQ(2, Box2D::Init(0, 0, 100, 200).FitScale(Box2D::Init(0, 0, 50, 50)));
  EXPECT_EQ(DoubleVector::CreateXY(4, 2), Box2D::Init(0, 0, 200, 100).ScaleTo(Box2D::Init(0, 0, 50, 50)));
  EXPECT_TRUE(Box2D::Init(1, 1, 0, -1).IsCollapsed());
  EXPECT_FALSE(box.IsCollapsed());
}

TEST(Box2D, ComparesAndHashesByItsFourCoordinates) {
  const double nan = std::nan("");
  EXPECT_EQ(Box2D::Init(nan, 1, 2, 3), Box2D::Init(nan, 1, 2, 3));
  EXPECT_EQ(Box2D::Init(0.0, 1, 2, 3), Box2D::Init(-0.0, 1, 2, 3));
  EXPECT_NE(Box2D::Init(0, 1, 2, 3), Box2D::Init(0, 1, 2, 4));
  // 0.0 and -0.0 differ in their bits but compare equal, so the hash has to bring them together or
  // a hash set could store equal boxes twice.
  EXPECT_EQ(Box2D::Init(0.0, 1, 2, 3).GetHashCode(), Box2D::Init(-0.0, 1, 2, 3).GetHashCode());
  const std::unordered_set<Box2D> set{Box2D::Init(0, 0, 1, 1), Box2D::Init(0, 0, 1, 1), Box2D::Zero()};
  EXPECT_EQ(2u, set.size());
}

TEST(Vector2DConversions, TransformPointsWithTranslation) {
  const auto matrix = numeric::TransformMatrix::TranslationXYZ(5, 6, 0);
  EXPECT_EQ((Vector2D{6, 8}), Transform(Vector2D{1, 2}, matrix));
  EXPECT_EQ((Vector2D{5, 6}), Transform(matrix, 0, 0));
  EXPECT_EQ(DoubleVector::CreateXYZ(1, 2, 0), ToVector3(Vector2D{1, 2}));
  EXPECT_EQ(DoubleVector::CreateXY(1, 2), ToDoubleVector(Vector2D{1, 2}));
  // The third coordinate, 5, is dropped, leaving a vector of two elements.
  const Vector2 v(DoubleVector::CreateXYZ(3, 4, 5));
  EXPECT_EQ(2, v.Count());
  EXPECT_EQ(4, v.Y());
}

}  // namespace
}  // namespace geometry
