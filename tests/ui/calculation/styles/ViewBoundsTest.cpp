// Tests of the row helper against sums worked by hand: widths and margins of three cells, their
// frames, the height written into each cell's own size, and the failures of a bad row.
#include "ui/calculation/styles/ViewBounds.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "geometry/drawing/Box2D.h"
#include "services/guard/Exceptions.h"
#include "ui/framework/elements/Element.h"
#include "ui/framework/elements/PeerInterfaces.h"

namespace ui::calculation {
namespace {

using framework::Element;
using framework::Margins;
using numeric::DoubleVector;

// A cell of a requested width (height 10) that keeps the frames it is given.
class RowCell : public framework::TypedElement<framework::IDrawnViewPeer> {
 public:
  RowCell(double width, framework::Margins margins) {
    SetRequestedSize(DoubleVector::CreateXY(width, 10.0));
    SetMargins(margins);
  }
  void SetFrame(const geometry::Box2D& frame) override { frames.push_back(frame); }
  std::vector<geometry::Box2D> frames;
};

std::vector<std::shared_ptr<Element>> ThreeCells() {
  // Margins are (top, bottom, left, right).
  return {std::make_shared<RowCell>(40.0, Margins(3.0, 0.0, 5.0, 5.0)),
          std::make_shared<RowCell>(60.0, Margins(0.0, 0.0, 0.0, 10.0)),
          std::make_shared<RowCell>(30.0, Margins(0.0, 7.0, 2.0, 0.0))};
}

const RowCell& Cell(const std::vector<std::shared_ptr<Element>>& row, int i) {
  return static_cast<const RowCell&>(*row[static_cast<std::size_t>(i)]);
}

// Widths 40, 60, 30 with (left, right) margins (5, 5), (0, 10), (2, 0): 50 + 70 + 32 = 152. From
// the origin (10, 4) the cells start at 10 + 5 = 15, 10 + 50 = 60 and 10 + 50 + 70 + 2 = 132.
TEST(ViewBounds, MeasuresAndPlacesAThreeCellRowAsWorkedByHand) {
  const auto row = ThreeCells();
  const DoubleVector measured = ViewBounds::Measure(row, 44.0);
  EXPECT_DOUBLE_EQ(measured.X(), 152.0);
  EXPECT_DOUBLE_EQ(measured.Y(), 44.0);

  const DoubleVector origin = DoubleVector::CreateXY(10.0, 4.0);
  const DoubleVector arranged = ViewBounds::Union(row, origin, 44.0);
  EXPECT_DOUBLE_EQ(arranged.X(), 152.0);
  EXPECT_DOUBLE_EQ(arranged.Y(), 44.0);
  EXPECT_EQ(origin, DoubleVector::CreateXY(10.0, 4.0)) << "the origin is copied, not moved";

  // The top margin moves a cell down; the bottom margin changes nothing.
  const geometry::Box2D expected[] = {geometry::Box2D::Init(15.0, 7.0, 40.0, 44.0),
                                      geometry::Box2D::Init(60.0, 4.0, 60.0, 44.0),
                                      geometry::Box2D::Init(132.0, 4.0, 30.0, 44.0)};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(Cell(row, i).frames.size(), 1u);
    EXPECT_EQ(Cell(row, i).frames[0], expected[i]);
    // The row height went into the cell's own size object.
    EXPECT_DOUBLE_EQ(Cell(row, i).RequestedSize().Y(), 44.0);
  }
}

TEST(ViewBounds, AnEmptyRowIsAsHighAsAskedAndPlacesNothing) {
  const std::vector<std::shared_ptr<Element>> none;
  const DoubleVector origin = DoubleVector::CreateXY(10.0, 4.0);
  EXPECT_EQ(ViewBounds::Measure(none, 44.0), DoubleVector::CreateXY(0.0, 44.0));
  EXPECT_EQ(ViewBounds::Union(none, origin, 44.0), DoubleVector::CreateXY(0.0, 44.0));
}

// A right margin widens the row without moving its cell; a left margin does both.
TEST(ViewBounds, OnlyTheLeftMarginMovesItsCell) {
  struct Case {
    const char* name;
    Margins margins;
    double cellX;
    double rowWidth;
  };
  const Case cases[] = {{"no margins", Margins(), 0.0, 20.0},
                        {"right 6", Margins(0.0, 0.0, 0.0, 6.0), 0.0, 26.0},
                        {"left 6", Margins(0.0, 0.0, 6.0, 0.0), 6.0, 26.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<std::shared_ptr<Element>> row{std::make_shared<RowCell>(20.0, c.margins)};
    EXPECT_DOUBLE_EQ(ViewBounds::Union(row, DoubleVector::CreateXY(0.0, 0.0), 30.0).X(), c.rowWidth);
    EXPECT_DOUBLE_EQ(ViewBounds::Measure(row, 30.0).X(), c.rowWidth);
    EXPECT_DOUBLE_EQ(Cell(row, 0).frames.at(0).X(), c.cellX);
  }
}

// An element without a requested size measures (0, 0) as a new vector each time: it takes no
// width and its own size is not changed.
TEST(ViewBounds, AnElementWithoutARequestedSizeTakesOnlyItsMargins) {
  auto bare = std::make_shared<RowCell>(0.0, Margins(0.0, 0.0, 4.0, 4.0));
  bare->SetRequestedSize(DoubleVector());
  const std::vector<std::shared_ptr<Element>> row{bare};
  EXPECT_DOUBLE_EQ(ViewBounds::Union(row, DoubleVector::CreateXY(0.0, 0.0), 44.0).X(), 8.0);
  EXPECT_EQ(bare->frames.at(0), geometry::Box2D::Init(4.0, 0.0, 0.0, 44.0));
  EXPECT_TRUE(bare->RequestedSize().IsAbsent());
}

TEST(ViewBounds, ABadRowFailsWithTheStandardFailures) {
  const std::vector<std::shared_ptr<Element>> withHole{std::make_shared<RowCell>(20.0, Margins()), nullptr};
  EXPECT_THROW((void)ViewBounds::Measure(withHole, 44.0), services::NullReferenceError);
  EXPECT_THROW((void)ViewBounds::Union(withHole, DoubleVector::CreateXY(0.0, 0.0), 44.0), services::NullReferenceError);
  EXPECT_THROW((void)ViewBounds::Union(withHole, DoubleVector(), 44.0), services::NullReferenceError);

  auto narrow = std::make_shared<RowCell>(20.0, Margins());
  narrow->SetRequestedSize(DoubleVector::FromSequence({20.0}));
  const std::vector<std::shared_ptr<Element>> row{narrow};
  EXPECT_THROW((void)ViewBounds::Union(row, DoubleVector::CreateXY(0.0, 0.0), 44.0), std::out_of_range);
}

}  // namespace
}  // namespace ui::calculation
