/*
 * Turns result values and their limits into closed area shapes for the diagram curve. Values are
 * first compared with the limits element by element, giving one edge of the area; that edge is
 * then joined to a second edge run backwards. The resulting series are marked open, because their
 * points already return to the start and DiagramCurve::Build must not close them again. An empty
 * edge means there is no area, and the caller gets no series.
 */
#include "ui/results/curves/FigureShapes.h"

#include <cstdint>

#include "services/guard/Guard.h"

namespace ui::results {

using numeric::BoundedDouble;
using numeric::BoundedVector;

namespace {

// True when the limit is as long as the values; reports the mismatch through the soft guard
// otherwise. Reading a shorter limit would run past its end, and a longer one belongs to another
// series.
bool LimitFits(const BoundedVector& values, const BoundedVector& limit, std::string_view caller) {
  if (limit.Count() == values.Count()) return true;
  services::Guard::CountsEqual(services::Guard::Soft(), values.Count(), limit.Count(),
                               "a figure limit must hold one element per value", caller);
  return false;
}

}  // namespace

BoundedVector FigureShapes::PassLimit(const BoundedVector& values, const BoundedVector& limit, LimitSide side) {
  if (!LimitFits(values, limit, "FigureShapes.PassLimit")) return {};
  const std::int32_t n = values.Count();
  BoundedVector result = BoundedVector::ForOverwrite(n);
  bool passes = false;
  for (std::int32_t i = 0; i < n; ++i) {
    // Snapped numbers decide the comparison, but the stored elements keep their error bounds.
    const double a = values[i].Snapped();
    const double b = limit[i].Snapped();
    const bool beyond = side == LimitSide::Above ? a > b : a < b;
    // Elements not beyond the limit take the limit itself: values 3, 7, 5 against an upper limit
    // of 5 give 5, 7, 5.
    result[i] = beyond ? values[i] : limit[i];
    passes = passes || beyond;
  }
  if (!passes) return {};
  return result;
}

BoundedVector FigureShapes::ClampToLimits(const BoundedVector& values, const BoundedVector& upper,
                                          const BoundedVector& lower) {
  if (!upper && !lower) return values;
  if (upper && !LimitFits(values, upper, "FigureShapes.ClampToLimits")) return {};
  if (lower && !LimitFits(values, lower, "FigureShapes.ClampToLimits")) return {};
  const std::int32_t n = values.Count();
  BoundedVector result = BoundedVector::ForOverwrite(n);
  for (std::int32_t i = 0; i < n; ++i) {
    const double g = values[i].Snapped();
    // A positive value is never compared with the lower limit, nor any other with the upper one.
    if (g > 0) {
      // A tie takes the limit's element. With limits 5 and −4, the values 7, 3, −6 become 5, 3,
      // −4.
      result[i] = upper && !(g < upper[i].Snapped()) ? upper[i] : values[i];
    } else {
      result[i] = lower && !(g > lower[i].Snapped()) ? lower[i] : values[i];
    }
  }
  return result;
}

BoundedVector FigureShapes::Outline(const BoundedVector& a, const BoundedVector& b) {
  const std::int32_t na = a.Count();
  const std::int32_t nb = b.Count();
  BoundedVector result = BoundedVector::ForOverwrite(na + nb);
  for (std::int32_t i = 0; i < na; ++i) result[i] = a[i];
  // The second edge is reversed so the outline never jumps: 1, 2, 3 and 4, 5, 6 give 1, 2, 3, 6,
  // 5, 4.
  for (std::int32_t i = 0; i < nb; ++i) result[na + i] = b[nb - 1 - i];
  return result;
}

std::optional<CurveSeries> FigureShapes::ClampedArea(const BoundedVector& positions, const BoundedVector& values,
                                                     const BoundedVector& upper, const BoundedVector& lower,
                                                     std::string_view tag) {
  const BoundedVector clamped = ClampToLimits(values, upper, lower);
  if (!clamped) return std::nullopt;
  const BoundedVector zeros(values.Count());
  // Positions are outlined with themselves so that each point of the returning edge keeps its x.
  return CurveSeries{tag, Outline(positions, positions), Outline(clamped, zeros), true};
}

std::optional<CurveSeries> FigureShapes::ExceedanceArea(const BoundedVector& positions, const BoundedVector& values,
                                                        const BoundedVector& limit, std::string_view tag,
                                                        LimitSide side) {
  const BoundedVector passed = PassLimit(values, limit, side);
  if (!passed) return std::nullopt;
  // Where nothing passes the limit both edges coincide, so the area has height only over the
  // exceeding stretches.
  return CurveSeries{tag, Outline(positions, positions), Outline(passed, limit), true};
}

}  // namespace ui::results
