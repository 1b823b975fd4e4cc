// Dimension descriptors and the measuring of a distance between two corners of a figure.
#include "engine/codes/sections/DimensionDescriptor.h"

#include <cmath>
#include <stdexcept>

#include "engine/codes/sections/ParametricShape.h"

namespace engine::codes {

namespace {

// Fills and reads the description of one shape dimension, and measures distances between corners
// of a figure. The chaining calls store placement, corners and codes in the descriptor;
// MeasureKey, PointA and PointB work from those fields at each call, while GetValue and SetValue
// go through the stored accessors. Corner lookups pass through At, which throws std::out_of_range
// for a negative or too large index instead of reading outside the list.
template <class List>
const auto& At(const List& list, std::int32_t index, const char* what) {
  if (index < 0 || static_cast<std::size_t>(index) >= list.size()) {
    // The size is made signed before 1 is taken off, so an empty list is reported as 0..-1 and not
    // as a huge number.
    throw std::out_of_range(std::string(what) + " " + std::to_string(index) + " is outside 0.." +
                            std::to_string(static_cast<long long>(list.size()) - 1));
  }
  return list[static_cast<std::size_t>(index)];
}

// With markers, the corner number selects a marker and the marker's value is the position in the
// secondary list: with markers 0, 5, 9, corner 1 reads point 5. Without markers the corner number
// is the position itself. Each step is range-checked.
numeric::DoubleVector CornerPoint(std::span<const geometry::OutlinePart> rings, std::int32_t ring,
                                  std::int32_t corner) {
  const geometry::OutlinePart& part = At(rings, ring, "the ring");
  std::int32_t position = corner;
  if (part.Markers) position = At(*part.Markers, corner, "the corner number");
  const geometry::Vector2D& point = At(part.Secondary, position, "the corner position");
  return numeric::DoubleVector::CreateXY(point.X, point.Y);
}

}  // namespace

// Folds the six numbers in tuple order, starting from 17. Equal keys give equal hashes, as
// unordered containers require; a new member of the tuple is taken in without a change here.
std::size_t MeasureKey::GetHashCode() const {
  std::size_t hash = 17;
  std::apply([&hash](auto... value) { ((hash = hash * 31 + std::hash<std::int32_t>{}(value)), ...); }, Values);
  return hash;
}

std::string MeasureKey::ToString() const {
  const auto& [ringA, indexA, ringB, indexB, side, level] = Values;
  return "MeasureKey(" + std::to_string(ringA) + ":" + std::to_string(indexA) + " to " + std::to_string(ringB) +
         ":" + std::to_string(indexB) + ", side " + std::to_string(side) + ", level " + std::to_string(level) + ")";
}

// Called by Cast when the shape is of another class. It is defined here because KindName needs the
// full ParametricShape, which the header only declares.
void DimensionDescriptor::FailCast(const ParametricShape& shape, std::string_view expectedKind) {
  throw services::InvalidCastError("a dimension of kind " + std::string(expectedKind) +
                                   " was given a shape of kind " + std::string(shape.KindName()));
}

// The setter must have been stored first, by Bind or SetSetter: calling an empty std::function
// throws std::bad_function_call. GetValue needs its getter in the same way.
void DimensionDescriptor::SetValue(ParametricShape& shape, const numeric::Quantity& value) const {
  setter_(shape, value);
}

numeric::Quantity DimensionDescriptor::GetValue(const ParametricShape& shape) const { return getter_(shape); }

DimensionDescriptor& DimensionDescriptor::Hide() {
  hidden_ = true;
  return *this;
}

DimensionDescriptor& DimensionDescriptor::Place(DimensionSide side, std::int32_t level) {
  measureKind_ = static_cast<std::int32_t>(side);
  level_ = level;
  return *this;
}

DimensionDescriptor& DimensionDescriptor::Between(std::int32_t first, std::int32_t second, CornerRing firstRing,
                                                  CornerRing secondRing) {
  pointAIndex_ = first;
  pointBIndex_ = second;
  pointARing_ = static_cast<std::int32_t>(firstRing);
  pointBRing_ = static_cast<std::int32_t>(secondRing);
  return *this;
}

DimensionDescriptor& DimensionDescriptor::WithCodes(std::vector<std::int32_t> codes) {
  propertyCodes_ = std::move(codes);
  return *this;
}

MeasureKey DimensionDescriptor::MeasureKey() const {
  // Each ring goes before its corner here, unlike in Between: Between(2, 5, Outer, Inner) with
  // Place(Top, 1) gives (0, 2, 1, 5, 3, 1). The qualified name is needed because inside the class
  // MeasureKey names this method.
  return engine::codes::MeasureKey{{pointARing_, pointAIndex_, pointBRing_, pointBIndex_, measureKind_, level_}};
}

numeric::DoubleVector DimensionDescriptor::PointA(std::span<const geometry::OutlinePart> rings) const {
  return CornerPoint(rings, pointARing_, pointAIndex_);
}

numeric::DoubleVector DimensionDescriptor::PointB(std::span<const geometry::OutlinePart> rings) const {
  return CornerPoint(rings, pointBRing_, pointBIndex_);
}

namespace detail {

double OutlineDistance(std::span<const geometry::Polygon> rings, std::int32_t first, std::int32_t second,
                       std::int32_t axis, std::int32_t firstRing, std::int32_t secondRing, std::optional<double> scale) {
  // This code is not a DimensionSide: axis 1 is horizontal, while side 1 is Right, which measures
  // vertically.
  if (axis != 0 && axis != 1) {
    throw std::invalid_argument("the measuring axis code " + std::to_string(axis) +
                                " is neither 0 (vertical) nor 1 (horizontal)");
  }
  // The corner number is used directly as the position in the polygon; no markers are involved,
  // unlike in CornerPoint.
  const geometry::Vector2D& a = At(At(rings, firstRing, "the ring"), first, "the corner number");
  const geometry::Vector2D& b = At(At(rings, secondRing, "the ring"), second, "the corner number");
  // The order of the corners does not matter. For (0, 0) and (0.2, 0.3), axis 1 gives 0.2 and axis
  // 0 gives 0.3; a scale of 2 then makes them 0.4 and 0.6.
  double distance = axis == 1 ? std::fabs(a.X - b.X) : std::fabs(a.Y - b.Y);
  if (scale) distance *= *scale;
  return distance;
}

}  // namespace detail

}  // namespace engine::codes
