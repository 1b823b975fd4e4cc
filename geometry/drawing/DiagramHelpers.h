// The small functions the result diagrams place their bars, labels and markers with: whether two
// items stand at the same place, keys for ordering and choosing among value pairs, and the heights
// and boxes of the bars.
//
// The item functions are templates over any diagram item: a type whose Key() gives its key text
// and whose Vector() gives a DoubleVector of at least one coordinate, the first being the position
// along the diagram. An item may also be passed by pointer or shared_ptr; an absent one fails
// with services::NullReferenceError. Reading a coordinate a vector does not have fails with
// std::out_of_range, an absent vector with services::NullReferenceError.
#pragma once

#include <algorithm>
#include <cmath>
#include <concepts>
#include <iterator>
#include <memory>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "geometry/drawing/Box2D.h"
#include "numeric/BoundedDouble.h"
#include "numeric/BoundedVector.h"
#include "numeric/DoubleVector.h"
#include "services/guard/TypeTraits.h"

namespace geometry {

template <class T>
concept DiagramItem = requires(const T& item) {
  { item.Key() } -> std::convertible_to<std::string_view>;
  { item.Vector() } -> std::convertible_to<const numeric::DoubleVector&>;
};

// The state the bar functions of one diagram share: three points P1, P2, P3 (x then y, at least
// two coordinates each) and the base x value X0.
struct DiagramBarFrame {
  numeric::DoubleVector P1;
  numeric::DoubleVector P2;
  numeric::DoubleVector P3;
  double X0 = 0.0;
};

namespace detail {

[[noreturn]] void ThrowAbsentDiagramItem();

// The item itself, or the item a pointer refers to.
template <class T>
const auto& DiagramItemOf(const T& item) {
  if constexpr (std::is_pointer_v<T> || services::IsSharedPointer<T>::value) {
    if (!item) ThrowAbsentDiagramItem();
    return *item;
  } else {
    return item;
  }
}

template <class T>
concept DiagramItemOrPointer = DiagramItem<std::remove_cvref_t<decltype(DiagramItemOf(std::declval<const T&>()))>>;

template <class T>
double FirstCoordinate(const T& item) {
  return DiagramItemOf(item).Vector().X();
}

template <class T>
std::string_view KeyOf(const T& item) {
  return DiagramItemOf(item).Key();
}

}  // namespace detail

class DiagramHelpers {
 public:
  // Two items are near when their first coordinates differ by less than 1 (strictly); a NaN
  // coordinate is near nothing.
  template <detail::DiagramItemOrPointer A, detail::DiagramItemOrPointer B>
  [[nodiscard]] static bool IsNear(const A& a, const B& b) {
    return std::fabs(detail::FirstCoordinate(a) - detail::FirstCoordinate(b)) < 1.0;
  }

  // True when no member of the collection is near the item (also for an empty collection).
  template <detail::DiagramItemOrPointer T, class Collection>
  [[nodiscard]] static bool HasNoNeighbour(const T& item, const Collection& collection) {
    return std::none_of(std::begin(collection), std::end(collection),
                        [&](const auto& other) { return IsNear(other, item); });
  }

  // The two keys are the same text (ordinal comparison).
  template <detail::DiagramItemOrPointer A, detail::DiagramItemOrPointer B>
  [[nodiscard]] static bool SameKey(const A& item, const B& reference) {
    return detail::KeyOf(item) == detail::KeyOf(reference);
  }

  // The same key, and near.
  template <detail::DiagramItemOrPointer A, detail::DiagramItemOrPointer B>
  [[nodiscard]] static bool SameKeyAndNear(const A& item, const B& reference) {
    return SameKey(item, reference) && IsNear(item, reference);
  }

  // The value pair [a, b].
  [[nodiscard]] static numeric::BoundedVector MakePair(numeric::BoundedDouble a, numeric::BoundedDouble b);

  template <class T>
  [[nodiscard]] static constexpr T Identity(T x) {
    return x;
  }
  template <class T, class U>
  [[nodiscard]] static constexpr U Second(const T& /*x*/, U y) {
    return y;
  }

  // 2 when the pair's second value is zero within its bound, else 1: an ordering key that puts
  // the pairs with a non-zero second value first.
  [[nodiscard]] static int ZeroRank(const numeric::BoundedVector& pair);

  // (|second value snapped to zero within its bound|, |second value|): (0, 0) for an exact zero;
  // pairs ordered by it come in order of size, the negligible ones first.
  [[nodiscard]] static std::pair<double, double> MagnitudeKey(const numeric::BoundedVector& pair);

  // Each sequence passed through the operation (an ordering, grouping or selection made with the
  // key functions above) and materialised, returned as (first, second).
  template <class First, class Second, class Operation>
  [[nodiscard]] static auto OrderPair(const First& first, const Second& second, Operation operation) {
    return std::pair{Materialise(operation(first)), Materialise(operation(second))};
  }

  // The height of bar A: P2.y - P3.y when measured from P3, else P2.y (P3 is not read).
  [[nodiscard]] static double BarHeightA(const DiagramBarFrame& frame, bool fromThirdPoint);
  // The box from (X0, y) to P3.
  [[nodiscard]] static Box2D BarBoxA(const DiagramBarFrame& frame, double y);
  // The height of bar B: P1.y - P2.y when measured from P2, else P1.y (P2 is not read).
  [[nodiscard]] static double BarHeightB(const DiagramBarFrame& frame, bool fromSecondPoint);
  // The box from (X0, y) to P2.
  [[nodiscard]] static Box2D BarBoxB(const DiagramBarFrame& frame, double y);

 private:
  template <class Range>
  static auto Materialise(const Range& range) {
    using Value = std::remove_cvref_t<decltype(*std::begin(range))>;
    return std::vector<Value>(std::begin(range), std::end(range));
  }
};

}  // namespace geometry
