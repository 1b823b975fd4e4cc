// The eleven dimension tables and their look-up by kind name.
//
// Each table class keeps its rows in one function-local static list, made on first use: the
// accessors are plain functions of the field (they capture nothing), so every table of a class
// binds the same ones. The constructor makes one descriptor per row.
#include "engine/codes/sections/DimensionTables.h"

#include <array>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/codes/sections/ParametricShapes.h"
#include "engine/codes/sections/ShapeGeometry.h"
#include "engine/codes/sections/ShapeKinds.h"

namespace engine::codes {

namespace {

using numeric::Quantity;
using Side = DimensionSide;
// Ring names shortened for the rows below; every index in a row counts from 0 within the ring
// named just before it. Only the two hollow kinds use the inner ring.
constexpr CornerRing kOuter = CornerRing::Outer;
constexpr CornerRing kInner = CornerRing::Inner;

// The member pointer is a template argument, not a captured value, so each field gets a function
// of its own with one common signature. That is what lets a row keep a plain function pointer.
template <class Shape, auto Field>
Quantity GetField(const Shape& shape) {
  return shape.*Field;
}

// Replaces the whole quantity without looking at its sign or size, so any range check belongs to
// the caller.
template <class Shape, auto Field>
void SetField(Shape& shape, const Quantity& value) {
  shape.*Field = value;
}

// One row of a table: the field's accessors, its codes and its dimension line.
template <class Shape>
struct Row {
  Quantity (*Get)(const Shape&);
  void (*Set)(Shape&, const Quantity&);
  // A list, because one field may answer to several codes. Codes are not unique within a table
  // either: both leg thicknesses of the angle carry 30.
  std::vector<std::int32_t> Codes;
  DimensionSide Placement;
  CornerRing FromRing;
  std::int32_t From;
  CornerRing ToRing;
  std::int32_t To;
  // Separates lines on the same side: the channel's top side holds the flange width at 0 and the
  // web thickness at 1.
  std::int32_t Level;
  // Affects only the descriptor's visibility; a hidden row still yields a descriptor.
  bool Hidden;
};

// Neither template argument can be deduced from the parameters, so each row spells out both the
// shape and the field.
template <class Shape, auto Field>
Row<Shape> MakeRow(std::vector<std::int32_t> codes, Side side, CornerRing fromRing, std::int32_t from,
                   CornerRing toRing, std::int32_t to, std::int32_t level, bool hidden) {
  // The braces fill Row by position. From, To and Level are all 32-bit integers, so swapping them
  // here or in the struct would still compile and would move dimension lines without any error.
  return Row<Shape>{&GetField<Shape, Field>, &SetField<Shape, Field>, std::move(codes), side, fromRing, from, toRing, to,
                    level, hidden};
}

// Turns rows into descriptors, keeping their order. The rows are only read, so the same static
// array can serve further tables; each call makes new descriptor objects.
template <class Shape, std::size_t N>
DimensionDescriptorList Build(const std::array<Row<Shape>, N>& rows) {
  DimensionDescriptorList descriptors;
  descriptors.reserve(N);
  for (const Row<Shape>& row : rows) {
    auto descriptor = std::make_shared<DimensionDescriptor>();
    // Between takes both corner indices first and then both rings, while Row alternates ring and
    // index. Keep the two orders apart when editing either.
    descriptor->Bind<Shape>(row.Get, row.Set)
        .WithCodes(row.Codes)
        .Place(row.Placement, row.Level)
        .Between(row.From, row.To, row.FromRing, row.ToRing);
    if (row.Hidden) descriptor->Hide();
    // The list holds pointers to const, so all set-up, hiding included, must come before this
    // line.
    descriptors.push_back(std::move(descriptor));
  }
  return descriptors;
}

// These name values of the hidden flag, which is why "shown" is false.
constexpr bool kShown = false;
constexpr bool kHidden = true;

// Six outer corners, 0 to 5. With a width of 0.65 and a horizontal leg 0.15 thick, the bottom line
// from 0 to 1 measures 0.65 and the right line from 1 to 2 measures 0.15.
const std::array<Row<AngleShape>, 4>& AngleRows() {
  using S = AngleShape;
  // Rows own vectors, so the array cannot be constexpr. The language initialises a function-local
  // static exactly once, even when several threads arrive together.
  static const std::array<Row<S>, 4> rows = {
      MakeRow<S, &S::Width>({18}, Side::Bottom, kOuter, 0, kOuter, 1, 0, kShown),
      MakeRow<S, &S::HorizontalLegThickness>({30}, Side::Right, kOuter, 1, kOuter, 2, 0, kShown),
      MakeRow<S, &S::Height>({15}, Side::Left, kOuter, 0, kOuter, 5, 0, kShown),
      MakeRow<S, &S::VerticalLegThickness>({30}, Side::Top, kOuter, 4, kOuter, 5, 0, kHidden),
  };
  return rows;
}

// The web thickness runs between corners 7 and 4, which are not neighbours; only their horizontal
// offset counts. The hidden top flange rows repeat codes 24 and 18 of the shown bottom ones.
const std::array<Row<ChannelShape>, 6>& ChannelRows() {
  using S = ChannelShape;
  static const std::array<Row<S>, 6> rows = {
      MakeRow<S, &S::Height>({15}, Side::Left, kOuter, 0, kOuter, 7, 0, kShown),
      MakeRow<S, &S::WebThickness>({26}, Side::Top, kOuter, 7, kOuter, 4, 1, kShown),
      MakeRow<S, &S::BottomFlangeThickness>({24}, Side::Right, kOuter, 1, kOuter, 2, 0, kShown),
      MakeRow<S, &S::BottomFlangeWidth>({18}, Side::Bottom, kOuter, 0, kOuter, 1, 0, kShown),
      MakeRow<S, &S::TopFlangeThickness>({24}, Side::Right, kOuter, 5, kOuter, 6, 0, kHidden),
      MakeRow<S, &S::TopFlangeWidth>({18}, Side::Top, kOuter, 6, kOuter, 7, 0, kHidden),
  };
  return rows;
}

// Height runs from corner 0 to corner 7 as a vertical distance, so flanges of different widths do
// not disturb it.
const std::array<Row<IBeamShape>, 6>& IBeamRows() {
  using S = IBeamShape;
  static const std::array<Row<S>, 6> rows = {
      MakeRow<S, &S::Height>({15}, Side::Left, kOuter, 0, kOuter, 7, 0, kShown),
      MakeRow<S, &S::WebThickness>({26}, Side::Top, kOuter, 4, kOuter, 9, 1, kShown),
      MakeRow<S, &S::BottomFlangeWidth>({18}, Side::Bottom, kOuter, 0, kOuter, 1, 0, kShown),
      MakeRow<S, &S::BottomFlangeThickness>({24}, Side::Right, kOuter, 1, kOuter, 2, 0, kShown),
      MakeRow<S, &S::TopFlangeWidth>({18}, Side::Top, kOuter, 6, kOuter, 7, 0, kHidden),
      MakeRow<S, &S::TopFlangeThickness>({24}, Side::Right, kOuter, 5, kOuter, 6, 0, kHidden),
  };
  return rows;
}

// One thickness row and one lip row serve all four plates, since the shape has a single field for
// each.
const std::array<Row<LippedAngleShape>, 4>& LippedAngleRows() {
  using S = LippedAngleShape;
  static const std::array<Row<S>, 4> rows = {
      MakeRow<S, &S::Width>({18}, Side::Bottom, kOuter, 0, kOuter, 1, 0, kShown),
      MakeRow<S, &S::LipLength>({33}, Side::Right, kOuter, 1, kOuter, 2, 0, kShown),
      MakeRow<S, &S::Height>({15}, Side::Left, kOuter, 0, kOuter, 9, 0, kShown),
      MakeRow<S, &S::Thickness>({30}, Side::Top, kOuter, 6, kOuter, 9, 0, kShown),
  };
  return rows;
}

// The thickness is the one row in all the tables with two codes, 26 and 30, both leading to the
// same field.
const std::array<Row<LippedChannelShape>, 4>& LippedChannelRows() {
  using S = LippedChannelShape;
  static const std::array<Row<S>, 4> rows = {
      MakeRow<S, &S::Height>({15}, Side::Left, kOuter, 0, kOuter, 11, 0, kShown),
      MakeRow<S, &S::Thickness>({26, 30}, Side::Top, kOuter, 11, kOuter, 6, 1, kShown),
      MakeRow<S, &S::Width>({18}, Side::Bottom, kOuter, 0, kOuter, 1, 0, kShown),
      MakeRow<S, &S::LipLength>({33}, Side::Right, kOuter, 1, kOuter, 2, 0, kShown),
  };
  return rows;
}

// The flange widths are separate fields under the shared code 19, not the 18 used for widths
// elsewhere, so the code alone does not tell them apart.
const std::array<Row<LippedZShape>, 5>& LippedZRows() {
  using S = LippedZShape;
  static const std::array<Row<S>, 5> rows = {
      MakeRow<S, &S::Height>({15}, Side::Left, kOuter, 0, kOuter, 7, 0, kShown),
      MakeRow<S, &S::Thickness>({30}, Side::Top, kOuter, 11, kOuter, 6, 1, kShown),
      MakeRow<S, &S::BottomFlangeWidth>({19}, Side::Bottom, kOuter, 0, kOuter, 1, 0, kShown),
      MakeRow<S, &S::TopFlangeWidth>({19}, Side::Top, kOuter, 6, kOuter, 7, 0, kShown),
      MakeRow<S, &S::LipLength>({33}, Side::Right, kOuter, 1, kOuter, 2, 0, kShown),
  };
  return rows;
}

const std::array<Row<RectangularHollowShape>, 4>& RectangularHollowRows() {
  using S = RectangularHollowShape;
  static const std::array<Row<S>, 4> rows = {
      MakeRow<S, &S::Height>({15}, Side::Left, kOuter, 0, kOuter, 3, 0, kShown),
      MakeRow<S, &S::Width>({18}, Side::Bottom, kOuter, 0, kOuter, 1, 0, kShown),
      MakeRow<S, &S::WebThickness>({32}, Side::Top, kOuter, 2, kInner, 2, 0, kShown),
      MakeRow<S, &S::FlangeThickness>({32}, Side::Right, kOuter, 2, kInner, 2, 0, kHidden),
  };
  return rows;
}

// Height stands on the right and width on top, whereas the hollow rectangle has them on the left
// and bottom.
const std::array<Row<RectangleShape>, 2>& RectangleRows() {
  using S = RectangleShape;
  static const std::array<Row<S>, 2> rows = {
      MakeRow<S, &S::Height>({15}, Side::Right, kOuter, 1, kOuter, 2, 0, kShown),
      MakeRow<S, &S::Width>({18}, Side::Top, kOuter, 2, kOuter, 3, 0, kShown),
  };
  return rows;
}

// There is no row for the wall thickness: it is not a field but follows from the two diameters, so
// it changes only through them.
const std::array<Row<CircularHollowShape>, 2>& CircularHollowRows() {
  using S = CircularHollowShape;
  static const std::array<Row<S>, 2> rows = {
      MakeRow<S, &S::Diameter>({15}, Side::Top, kOuter, 0, kOuter, 1, 0, kShown),
      MakeRow<S, &S::InnerDiameter>({23}, Side::Bottom, kInner, 0, kInner, 1, 0, kShown),
  };
  return rows;
}

const std::array<Row<RoundBarShape>, 1>& RoundBarRows() {
  using S = RoundBarShape;
  static const std::array<Row<S>, 1> rows = {
      MakeRow<S, &S::Diameter>({15}, Side::Top, kOuter, 0, kOuter, 1, 0, kShown),
  };
  return rows;
}

// The flange lies at the bottom, between corners 0 and 1. Height is taken from the flange's corner
// 1 up to the web's corner 4.
const std::array<Row<TeeShape>, 4>& TeeRows() {
  using S = TeeShape;
  static const std::array<Row<S>, 4> rows = {
      MakeRow<S, &S::Height>({15}, Side::Right, kOuter, 1, kOuter, 4, 0, kShown),
      MakeRow<S, &S::WebThickness>({26}, Side::Top, kOuter, 4, kOuter, 5, 0, kShown),
      MakeRow<S, &S::FlangeWidth>({18}, Side::Bottom, kOuter, 0, kOuter, 1, 0, kShown),
      MakeRow<S, &S::FlangeThickness>({24}, Side::Left, kOuter, 0, kOuter, 7, 0, kShown),
  };
  return rows;
}

using TableFactory = std::unique_ptr<IDimensionTable> (*)();

// Returning the base pointer gives every instance the same signature, so all of them fit in one
// constexpr array.
template <class Table>
std::unique_ptr<IDimensionTable> MakeTable() {
  return std::make_unique<Table>();
}

// The eleven (kind name, table) pairs; the look-up takes the first whose name matches.
constexpr std::array<std::pair<std::string_view, TableFactory>, 11> kTables = {{
    {ShapeKinds::Channel, &MakeTable<ChannelDimensionTable>},
    {ShapeKinds::LippedChannel, &MakeTable<LippedChannelDimensionTable>},
    {ShapeKinds::RoundBar, &MakeTable<RoundBarDimensionTable>},
    {ShapeKinds::CircularHollow, &MakeTable<CircularHollowDimensionTable>},
    {ShapeKinds::IBeam, &MakeTable<IBeamDimensionTable>},
    {ShapeKinds::Rectangle, &MakeTable<RectangleDimensionTable>},
    {ShapeKinds::RectangularHollow, &MakeTable<RectangularHollowDimensionTable>},
    {ShapeKinds::Tee, &MakeTable<TeeDimensionTable>},
    {ShapeKinds::Angle, &MakeTable<AngleDimensionTable>},
    {ShapeKinds::LippedAngle, &MakeTable<LippedAngleDimensionTable>},
    {ShapeKinds::LippedZ, &MakeTable<LippedZDimensionTable>},
}};

}  // namespace

// In all these constructors the descriptors are built before the base is initialised and then
// moved into it. Two tables of one class share accessors but not descriptor objects.
AngleDimensionTable::AngleDimensionTable() : DimensionTable(Build(AngleRows())) {}
ChannelDimensionTable::ChannelDimensionTable() : DimensionTable(Build(ChannelRows())) {}
IBeamDimensionTable::IBeamDimensionTable() : DimensionTable(Build(IBeamRows())) {}
LippedAngleDimensionTable::LippedAngleDimensionTable() : DimensionTable(Build(LippedAngleRows())) {}
LippedChannelDimensionTable::LippedChannelDimensionTable() : DimensionTable(Build(LippedChannelRows())) {}
LippedZDimensionTable::LippedZDimensionTable() : DimensionTable(Build(LippedZRows())) {}
RectangularHollowDimensionTable::RectangularHollowDimensionTable()
    : DimensionTable(Build(RectangularHollowRows())) {}
RectangleDimensionTable::RectangleDimensionTable() : DimensionTable(Build(RectangleRows())) {}
CircularHollowDimensionTable::CircularHollowDimensionTable() : DimensionTable(Build(CircularHollowRows())) {}
RoundBarDimensionTable::RoundBarDimensionTable() : DimensionTable(Build(RoundBarRows())) {}
TeeDimensionTable::TeeDimensionTable() : DimensionTable(Build(TeeRows())) {}

// Compares names exactly, case included, and makes a new table on every call, which the caller
// owns. An unknown or empty name that matches no entry ends in the exception.
std::unique_ptr<IDimensionTable> ShapeDescriptors::BuildSmallTable(std::string_view kindName) {
  for (const auto& [name, make] : kTables) {
    if (name == kindName) return make();
  }
  throw std::invalid_argument("no dimension table for the kind \"" + std::string(kindName) + "\"");
}

}  // namespace engine::codes
