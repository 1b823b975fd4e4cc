// One dimension of a parametric shape described completely: the property codes a catalogue row
// stores it under, how to read it from and write it into a shape of its kind, and where its
// dimension line stands on the shape's figure (between which two corners, on which side, in
// which row). The dimension tables make one descriptor per dimension; the parameter editor lists
// them and writes edited values through them; the figure drawing and the calculation pages place
// and key their dimension lines by them.
//
// A descriptor is filled once by the table that makes it and then shared, read-only.
#pragma once

#include <any>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "geometry/outlines/OutlinePart.h"
#include "numeric/DoubleVector.h"
#include "numeric/Quantity.h"
#include "numeric/UnitKey.h"
#include "services/guard/Exceptions.h"

namespace engine::codes {

class ParametricShape;

// The sides of the figure a dimension line stands on: left and right measure vertically, bottom
// and top horizontally.
enum class DimensionSide : std::int32_t { Left = 0, Right = 1, Bottom = 2, Top = 3 };

// The ring a corner lies on.
enum class CornerRing : std::int32_t { Outer = 0, Inner = 1 };

// The placement of a dimension line: equal for two descriptors that draw the same line, from
// whatever table. The six numbers in the order (first ring, first corner, second ring, second
// corner, side, level).
struct MeasureKey {
  std::tuple<std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t> Values;

  [[nodiscard]] std::size_t GetHashCode() const;
  [[nodiscard]] std::string ToString() const;
  friend bool operator==(const MeasureKey&, const MeasureKey&) = default;
};

// Reads the dimension from a shape; writes it into a shape in place.
using DimensionGetter = std::function<numeric::Quantity(const ParametricShape&)>;
using DimensionSetter = std::function<void(ParametricShape&, const numeric::Quantity&)>;

class DimensionDescriptor {
 public:
  DimensionDescriptor() = default;

  // Stores untyped accessors that cast the shape to Shape (services::InvalidCastError naming the
  // kinds when it is of another class) and call the typed ones. Returns the descriptor.
  template <class Shape>
  DimensionDescriptor& Bind(numeric::Quantity (*getter)(const Shape&), void (*setter)(Shape&, const numeric::Quantity&)) {
    // The two typed accessors, held together by both wrappers.
    struct Accessors {
      numeric::Quantity (*Get)(const Shape&);
      void (*Set)(Shape&, const numeric::Quantity&);
    };
    const Accessors accessors{getter, setter};
    getter_ = [accessors](const ParametricShape& shape) { return accessors.Get(Cast<const Shape>(shape)); };
    setter_ = [accessors](ParametricShape& shape, const numeric::Quantity& value) {
      accessors.Set(Cast<Shape>(shape), value);
    };
    return *this;
  }

  // Setter(shape, value).
  void SetValue(ParametricShape& shape, const numeric::Quantity& value) const;
  // Getter(shape).
  [[nodiscard]] numeric::Quantity GetValue(const ParametricShape& shape) const;
  // Hidden from the editor's list.
  DimensionDescriptor& Hide();
  DimensionDescriptor& Place(DimensionSide side, std::int32_t level);
  // The first and second corner, each a corner number on its ring.
  DimensionDescriptor& Between(std::int32_t first, std::int32_t second, CornerRing firstRing, CornerRing secondRing);
  DimensionDescriptor& WithCodes(std::vector<std::int32_t> codes);

  [[nodiscard]] engine::codes::MeasureKey MeasureKey() const;

  // The corner point as a new (x, y) vector, from the figure's ring records (an outline's parts:
  // the corner ring is each part's secondary list, read through the part's markers when it has
  // them). std::out_of_range for a ring, corner number or mapped position outside its list.
  [[nodiscard]] numeric::DoubleVector PointA(std::span<const geometry::OutlinePart> rings) const;
  [[nodiscard]] numeric::DoubleVector PointB(std::span<const geometry::OutlinePart> rings) const;

  // ---- Fields.
  [[nodiscard]] const std::vector<std::int32_t>& PropertyCodes() const { return propertyCodes_; }
  [[nodiscard]] const DimensionGetter& Getter() const { return getter_; }
  void SetGetter(DimensionGetter getter) { getter_ = std::move(getter); }
  [[nodiscard]] const DimensionSetter& Setter() const { return setter_; }
  void SetSetter(DimensionSetter setter) { setter_ = std::move(setter); }
  // 0 left, 1 right, 2 bottom, 3 top.
  [[nodiscard]] std::int32_t MeasureKind() const { return measureKind_; }
  void SetMeasureKind(std::int32_t value) { measureKind_ = value; }
  [[nodiscard]] std::int32_t PointARing() const { return pointARing_; }
  void SetPointARing(std::int32_t value) { pointARing_ = value; }
  [[nodiscard]] std::int32_t PointAIndex() const { return pointAIndex_; }
  void SetPointAIndex(std::int32_t value) { pointAIndex_ = value; }
  [[nodiscard]] std::int32_t PointBRing() const { return pointBRing_; }
  void SetPointBRing(std::int32_t value) { pointBRing_ = value; }
  [[nodiscard]] std::int32_t PointBIndex() const { return pointBIndex_; }
  void SetPointBIndex(std::int32_t value) { pointBIndex_ = value; }
  // 0 next to the figure, 1 one row further out.
  [[nodiscard]] std::int32_t Level() const { return level_; }
  void SetLevel(std::int32_t value) { level_ = value; }
  [[nodiscard]] bool Hidden() const { return hidden_; }
  void SetHidden(bool value) { hidden_ = value; }

 private:
  template <class Shape, class Base>
  static Shape& Cast(Base& shape) {
    auto* typed = dynamic_cast<Shape*>(&shape);
    if (typed == nullptr) FailCast(shape, std::remove_const_t<Shape>().KindName());
    return *typed;
  }
  [[noreturn]] static void FailCast(const ParametricShape& shape, std::string_view expectedKind);

  std::vector<std::int32_t> propertyCodes_;
  DimensionGetter getter_;
  DimensionSetter setter_;
  std::int32_t measureKind_ = 0;
  std::int32_t pointARing_ = 0;
  std::int32_t pointAIndex_ = 0;
  std::int32_t pointBRing_ = 0;
  std::int32_t pointBIndex_ = 0;
  std::int32_t level_ = 0;
  bool hidden_ = false;
};

namespace detail {
// The distance between the two corners along the axis (0 vertical, 1 horizontal), times the
// scale; the axis is checked before any point is read.
double OutlineDistance(std::span<const geometry::Polygon> rings, std::int32_t first, std::int32_t second,
                       std::int32_t axis, std::int32_t firstRing, std::int32_t secondRing, std::optional<double> scale);
}  // namespace detail

// The figure a dimension is measured on: its corner rings (metres) and the display unit of each
// dimension it shows, by key.
template <class Key, class Hash = std::hash<Key>>
struct DimensionRings {
  std::vector<geometry::Polygon> Rings;
  std::unordered_map<Key, numeric::UnitKey, Hash> DisplayUnits;
};

// The length between two corners of the figure's rings along an axis: axis 1 the horizontal
// distance |xA - xB|, axis 0 the vertical one |yA - yB|, times the scale when one is given; a
// quantity in metres, shown in the unit the figure registers for the key. Any other axis code is
// std::invalid_argument naming it, before a point is read; a ring or corner outside the figure is
// std::out_of_range; a registered unit of another kind fails through the strict guard.
template <class Key, class Hash>
[[nodiscard]] numeric::Quantity MeasureOutlineDistance(const DimensionRings<Key, Hash>& figure, const Key& key,
                                                       std::int32_t first, std::int32_t second, std::int32_t axis,
                                                       std::int32_t firstRing, std::int32_t secondRing,
                                                       std::optional<double> scale = std::nullopt) {
  const double distance = detail::OutlineDistance(figure.Rings, first, second, axis, firstRing, secondRing, scale);
  const numeric::Quantity length = numeric::Quantity::FromBaseValue(numeric::QuantityKind::Length, distance);
  const auto unit = figure.DisplayUnits.find(key);
  if (unit == figure.DisplayUnits.end()) return length;
  return length.WithDisplayUnitChecked(unit->second);
}

// The base of the figures that draw a shape's dimensions: its target (the object it measures),
// set from an untyped value.
template <class T>
class DimensionFigure {
 public:
  virtual ~DimensionFigure() = default;

  T Target{};

  // services::InvalidCastError when the value does not hold a T.
  void SetTarget(const std::any& target) {
    const T* typed = std::any_cast<T>(&target);
    if (typed == nullptr) {
      throw services::InvalidCastError(target.has_value() ? "a dimension figure was given a target of another type"
                                                          : "a dimension figure was given no target");
    }
    Target = *typed;
  }

 protected:
  DimensionFigure() = default;
  DimensionFigure(const DimensionFigure&) = default;
  DimensionFigure& operator=(const DimensionFigure&) = default;
};

}  // namespace engine::codes

template <>
struct std::hash<engine::codes::MeasureKey> {
  std::size_t operator()(const engine::codes::MeasureKey& key) const { return key.GetHashCode(); }
};
