// Dimension descriptors and the dimension tables of the eleven kinds.
//
// The tables are checked against the corner rings themselves: for random dimensions, the
// distance between each row's two corners must be the row's field, which is what lets the
// figure drawing place a dimension line by its corners.
#include "engine/codes/sections/DimensionTables.h"

#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <unordered_set>

#include "engine/codes/sections/ParametricShapes.h"
#include "engine/codes/sections/ShapeGeometry.h"
#include "engine/codes/sections/ShapeKinds.h"
#include "engine/codes/sections/ShapeModel.h"
#include "engine/codes/sections/ShapeOutlines.h"
#include "geometry/outlines/OutlineResolution.h"
#include "numeric/UnitDefinitions.h"
#include "services/guard/Exceptions.h"
#include "tests/support/Quantities.h"
#include "tests/support/TestSupport.h"

namespace engine::codes {
namespace {

using numeric::Quantity;
using numeric::UnitDefinitions;

using testsupport::Mm;

TEST(DimensionTables, EveryRowsCornersLieItsFieldApartAtEveryResolution) {
  // A fixed seed makes a failing trial come up again on the next run with the same standard
  // library.
  std::mt19937 random(20240519);
  std::uniform_real_distribution<double> millimetres(2.0, 400.0);
  for (const std::string_view kind : ShapeKinds::kAll) {
    const std::unique_ptr<IDimensionTable> table = ShapeDescriptors::BuildSmallTable(kind);
    for (int trial = 0; trial < 5; ++trial) {
      std::unique_ptr<ParametricShape> shape = ShapeModel::CreateForItem(kind);
      // Every row is written, hidden ones included, and this must come before the outline is built
      // from the shape. The values are drawn independently, so a wall may come out thicker than
      // its section is wide; the corner distances have to match the fields even then.
      for (const auto& row : table->Descriptors()) row->SetValue(*shape, Mm(millimetres(random)));
      // The resolution changes how many points a curve gets, and with that the position of a
      // corner in its ring. A row therefore has to find the same corners at each allowed setting.
      for (const int resolution : geometry::OutlineResolution::kAllowed) {
        const geometry::SectionOutline outline = ShapeOutlines::FromShape(*shape, resolution);
        int rowNumber = 0;
        for (const auto& row : table->Descriptors()) {
          ++rowNumber;
          SCOPED_TRACE(std::string(kind) + " row " + std::to_string(rowNumber) + " at " + std::to_string(resolution));
          const numeric::DoubleVector a = row->PointA(outline.Parts);
          const numeric::DoubleVector b = row->PointB(outline.Parts);
          // Kinds 0 and 1 measure vertically and are compared by Y; the others are compared by X.
          // The two corners may also differ along the other axis, so the straight distance between
          // them would be wrong.
          const bool vertical = row->MeasureKind() == 0 || row->MeasureKind() == 1;
          const double distance = vertical ? std::fabs(a.Y() - b.Y()) : std::fabs(a.X() - b.X());
          // The tolerance is relative because the fields range from 2 to 400 mm. The field is read
          // in its base unit, metres, which is also the unit of the outline points.
          EXPECT_NEAR_REL(row->GetValue(*shape).BaseValue(), distance, 1e-12);
        }
      }
    }
  }
}

TEST(DimensionTables, TablesListTheirRowsInOrderWithTheSecondOfAPairHidden) {
  struct Case {
    std::string_view kind;
    std::size_t rows;
    std::size_t visible;
    std::vector<std::int32_t> firstCodes;  // of each row
  };
  // The difference between rows and visible rows is the number of hidden ones: one for the angle,
  // two for the channel and the I-section, none for the lipped kinds. Hidden rows keep their place
  // in the list, so their codes are listed too.
  const Case cases[] = {
      {ShapeKinds::Angle, 4, 3, {18, 30, 15, 30}},
      {ShapeKinds::Channel, 6, 4, {15, 26, 24, 18, 24, 18}},
      {ShapeKinds::IBeam, 6, 4, {15, 26, 18, 24, 18, 24}},
      {ShapeKinds::LippedAngle, 4, 4, {18, 33, 15, 30}},
      {ShapeKinds::LippedChannel, 4, 4, {15, 26, 18, 33}},
      {ShapeKinds::LippedZ, 5, 5, {15, 30, 19, 19, 33}},
      {ShapeKinds::RectangularHollow, 4, 3, {15, 18, 32, 32}},
      {ShapeKinds::Rectangle, 2, 2, {15, 18}},
      {ShapeKinds::CircularHollow, 2, 2, {15, 23}},
      {ShapeKinds::RoundBar, 1, 1, {15}},
      {ShapeKinds::Tee, 4, 4, {15, 26, 18, 24}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind));
    const std::unique_ptr<IDimensionTable> table = ShapeDescriptors::BuildSmallTable(c.kind);
    const DimensionDescriptorList first = table->Descriptors();
    // Stops the test on a wrong count, since the loop below indexes the expected codes by row
    // number.
    ASSERT_EQ(c.rows, first.size());
    std::size_t visible = 0;
    for (std::size_t i = 0; i < first.size(); ++i) {
      if (!first[i]->Hidden()) ++visible;
      // Only the first code is compared here, because a row may carry several.
      EXPECT_EQ(c.firstCodes[i], first[i]->PropertyCodes().front());
    }
    EXPECT_EQ(c.visible, visible);
    // A fresh list of the very same descriptors.
    DimensionDescriptorList second = table->Descriptors();
    EXPECT_NE(&first, &second);
    EXPECT_EQ(first, second);
    // Emptying the returned list must not reach the table, which still has to hand out all its
    // rows afterwards.
    second.clear();
    EXPECT_EQ(c.rows, table->Descriptors().size());
  }
  // A lipped channel has one thickness field for its whole profile, so its row answers to two
  // property codes, of which the table above lists just the first.
  const DimensionDescriptorList thickness = LippedChannelDimensionTable().Descriptors();
  EXPECT_EQ((std::vector<std::int32_t>{26, 30}), thickness[1]->PropertyCodes());
  testsupport::ExpectFailure<std::invalid_argument>([] { (void)ShapeDescriptors::BuildSmallTable("Box"); },
                                                    "no dimension table for the kind \"Box\"");
}

TEST(DimensionTables, ASetterChangesOnlyItsFieldAndReadsBackWithItsUnit) {
  for (const std::string_view kind : ShapeKinds::kAll) {
    const DimensionDescriptorList rows = ShapeDescriptors::BuildSmallTable(kind)->Descriptors();
    for (std::size_t i = 0; i < rows.size(); ++i) {
      SCOPED_TRACE(std::string(kind) + " row " + std::to_string(i + 1));
      // A new shape for each row, so that a value written through an earlier row can't hide or
      // cause a difference in this one.
      std::unique_ptr<ParametricShape> shape = ShapeModel::CreateForItem(kind);
      std::vector<Quantity> before;
      // All fields are read before the write; any field but the written one must still equal its
      // entry here afterwards.
      for (const auto& row : rows) before.push_back(row->GetValue(*shape));
      // Three units take part: the value is stored in centimetres, displayed in inches, and its
      // base is metres. A setter that converted on the way would lose at least one of them.
      const Quantity written =
          Quantity(UnitDefinitions::Centimetre().Key, 12.5).WithDisplayUnit(UnitDefinitions::Inch().Key);
      rows[i]->SetValue(*shape, written);
      for (std::size_t j = 0; j < rows.size(); ++j) {
        const Quantity read = rows[j]->GetValue(*shape);
        if (j == i) {
          EXPECT_EQ(written, read);
          // Reading gives back the storage unit of 12.5 cm, neither the display unit nor the base
          // unit.
          EXPECT_EQ(UnitDefinitions::Centimetre().Key, read.Unit());
        } else {
          EXPECT_EQ(before[j], read) << "row " << j + 1;
        }
      }
    }
  }
}

TEST(DimensionTables, AccessorsRefuseAShapeOfAnotherKind) {
  const DimensionDescriptorList rows = IBeamDimensionTable().Descriptors();
  // The channel and the I-section have the same six fields, so a looser check could let the
  // channel through and read plausible numbers. The accessor has to compare the exact kind, for
  // reading as well as for writing.
  ChannelShape channel;
  testsupport::ExpectFailure<services::InvalidCastError>([&] { (void)rows[0]->GetValue(channel); },
                                                         "a dimension of kind IBeam was given a shape of kind Channel");
  testsupport::ExpectFailure<services::InvalidCastError>([&] { rows[0]->SetValue(channel, Mm(1)); },
                                                         "a dimension of kind IBeam was given a shape of kind Channel");
}

TEST(DimensionDescriptor, PlacesItsLineAndKeysItByTheSixNumbers) {
  DimensionDescriptor descriptor;
  // The first call sets corner and ring of both ends, the second the side and the level. The
  // checks below show the codes behind the names: outer is 0, inner is 1, and the top side is
  // measuring kind 3.
  descriptor.Between(4, 9, CornerRing::Outer, CornerRing::Inner).Place(DimensionSide::Top, 1);
  EXPECT_EQ(0, descriptor.PointARing());
  EXPECT_EQ(4, descriptor.PointAIndex());
  EXPECT_EQ(1, descriptor.PointBRing());
  EXPECT_EQ(9, descriptor.PointBIndex());
  EXPECT_EQ(3, descriptor.MeasureKind());
  EXPECT_EQ(1, descriptor.Level());
  EXPECT_FALSE(descriptor.Hidden());
  // Hiding changes the descriptor and returns it for chaining. The key below is taken after this
  // call and still has only its six numbers, so visibility is no part of it.
  EXPECT_TRUE(descriptor.Hide().Hidden());
  // The order is ring and corner of the first end, ring and corner of the second, measuring kind,
  // level.
  EXPECT_EQ((MeasureKey{{0, 4, 1, 9, 3, 1}}), descriptor.MeasureKey());

  // The heights of the I-section, the channel and the lipped Z stand on the same line.
  const MeasureKey iHeight = IBeamDimensionTable().Descriptors()[0]->MeasureKey();
  const MeasureKey channelHeight = ChannelDimensionTable().Descriptors()[0]->MeasureKey();
  const MeasureKey zHeight = LippedZDimensionTable().Descriptors()[0]->MeasureKey();
  EXPECT_EQ(iHeight, channelHeight);
  EXPECT_EQ(iHeight, zHeight);
  // Four keys go in and two remain: the three heights collapse into one and the second row of the
  // I-section is the other. This needs a hash that agrees with equality.
  const std::unordered_set<MeasureKey> keys = {iHeight, channelHeight, zHeight,
                                               IBeamDimensionTable().Descriptors()[1]->MeasureKey()};
  EXPECT_EQ(2u, keys.size());
  EXPECT_NE(iHeight, (MeasureKey{{0, 0, 0, 7, 0, 1}}));
}

TEST(DimensionDescriptor, CornersOfACircleAreReadThroughItsMarkers) {
  RoundBarShape bar;
  bar.Diameter = Mm(50);
  const geometry::SectionOutline outline = ShapeOutlines::FromShape(bar, 64);
  // The table and its list are temporaries, so the row is copied out and not held by reference.
  const auto row = RoundBarDimensionTable().Descriptors()[0];
  const numeric::DoubleVector b = row->PointB(outline.Parts);
  // A circle has no corners, so the second end goes through the second marker, point 32 of 64.
  // That is half a turn from the start: for a diameter of 50 mm it lies at x = -0.025 m.
  EXPECT_EQ(outline.Parts[0].Secondary[32].X, b.X());
  EXPECT_EQ(outline.Parts[0].Secondary[32].Y, b.Y());
  EXPECT_NEAR(-0.025, b.X(), 1e-15);

  DimensionDescriptor outside;
  // The first end is valid and only the second points past the markers, so the failure must come
  // from the lookup of the second end.
  outside.Between(0, 2, CornerRing::Outer, CornerRing::Outer);
  EXPECT_THROW((void)outside.PointB(outline.Parts), std::out_of_range);  // markers {0, 32} have no entry 2
  outside.Between(0, 0, CornerRing::Inner, CornerRing::Inner);
  EXPECT_THROW((void)outside.PointA(outline.Parts), std::out_of_range);  // a round bar has one ring
}

TEST(DimensionDescriptor, MeasuresTheDistanceBetweenTwoCornersAlongAnAxis) {
  DimensionRings<MeasureKey> figure;
  // One ring with two points, 0.3 m apart horizontally and 0.5 m vertically. The first lies at the
  // origin, so the differences are free of rounding and can be compared exactly.
  figure.Rings = {{{0, 0}, {0.3, 0.5}}};
  const MeasureKey key{{0, 0, 0, 1, 3, 0}};
  struct Case {
    const char* source;
    std::int32_t first, second, axis;
    std::optional<double> scale;
    double expected;
  };
  const Case cases[] = {
      {"horizontal", 0, 1, 1, std::nullopt, 0.3}, {"vertical", 0, 1, 0, std::nullopt, 0.5},
      {"horizontal, reversed", 1, 0, 1, std::nullopt, 0.3}, {"vertical, reversed", 1, 0, 0, std::nullopt, 0.5},
      {"horizontal, scaled by 2", 0, 1, 1, 2.0, 0.6}, {"vertical, scaled by 2", 0, 1, 0, 2.0, 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    // Axis 1 takes the difference in X and axis 0 that in Y, both without sign, so swapping the
    // ends changes nothing. A scale multiplies the result, 0.3 x 2 = 0.6; leaving it out gives the
    // plain distance.
    const Quantity length = MeasureOutlineDistance(figure, key, c.first, c.second, c.axis, 0, 0, c.scale);
    EXPECT_EQ(c.expected, length.BaseValue());
    EXPECT_EQ(UnitDefinitions::Metre().Key, length.Unit());
    // No display unit is registered for this key yet, so the length carries none; it is not filled
    // in with metres.
    EXPECT_FALSE(length.DisplayUnit().has_value());
  }

  // A registered display unit: the same 0.3 m, shown in millimetres.
  figure.DisplayUnits.emplace(key, UnitDefinitions::Millimetre().Key);
  // The registered unit affects the display only: the value is still stored as 0.3 m.
  const Quantity shown = MeasureOutlineDistance(figure, key, 0, 1, 1, 0, 0);
  EXPECT_EQ(0.3, shown.BaseValue());
  EXPECT_EQ(UnitDefinitions::Metre().Key, shown.Unit());
  EXPECT_EQ(UnitDefinitions::Millimetre().Key, shown.DisplayUnit());

  // The axis code is checked before any point is read.
  const DimensionRings<MeasureKey> empty;
  // The figure has no rings either, so the axis message proves that the axis is checked first.
  testsupport::ExpectFailure<std::invalid_argument>(
      [&] { (void)MeasureOutlineDistance(empty, key, 0, 1, 2, 0, 0); },
      "the measuring axis code 2 is neither 0 (vertical) nor 1 (horizontal)");
  // With a valid axis the ring is checked next. The upper bound is the count minus one, which is
  // -1 for an empty figure.
  testsupport::ExpectFailure<std::out_of_range>([&] { (void)MeasureOutlineDistance(empty, key, 0, 1, 1, 0, 0); },
                                                "the ring 0 is outside 0..-1");
  testsupport::ExpectFailure<std::out_of_range>([&] { (void)MeasureOutlineDistance(figure, key, 0, 2, 1, 0, 0); },
                                                "the corner number 2 is outside 0..1");
}

struct ShapeFigure : DimensionFigure<std::shared_ptr<const ParametricShape>> {};

TEST(DimensionDescriptor, AFigureTakesItsTargetOnlyOfItsOwnType) {
  ShapeFigure figure;
  const auto bar = std::make_shared<const RoundBarShape>();
  // An std::any gives back only the exact type it was filled with and doesn't convert between
  // pointer types. The round bar pointer is therefore turned into a pointer to the base shape
  // before it is wrapped.
  figure.SetTarget(std::any(std::shared_ptr<const ParametricShape>(bar)));
  EXPECT_EQ(bar, figure.Target);
  // A value of the wrong type and an empty std::any raise the same exception type but have their
  // own messages.
  testsupport::ExpectFailure<services::InvalidCastError>([&] { figure.SetTarget(std::any(42)); },
                                                         "a dimension figure was given a target of another type");
  testsupport::ExpectFailure<services::InvalidCastError>([&] { figure.SetTarget(std::any()); },
                                                         "a dimension figure was given no target");
}

}  // namespace
}  // namespace engine::codes
