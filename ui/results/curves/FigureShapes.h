// The filled regions of a result figure besides its plain curves: a curve clamped to its limits
// and closed down to the zero line, and the region where a curve passes a limit.
//
// Each shape is an open CurveSeries whose positions and values already run out along the curve
// and back. Elements are copied whole, error bounds included; a comparison with a limit uses the
// snapped values (0 for a value within its own bound). A limit vector must be as long as the
// values: one of another length gives no result, reported once per call through the soft guard
// (services::Guard::Soft), so a figure can skip the series and go on.
#pragma once

#include <optional>
#include <string_view>

#include "numeric/BoundedVector.h"
#include "ui/results/curves/CurveSeries.h"

namespace ui::results {

// Which side of a limit a region lies on.
enum class LimitSide { Below, Above };

class FigureShapes {
 public:
  // The limit with the values put in where they pass it strictly (a > b above, a < b below, on
  // snapped values); absent when no value passes, or when the lengths differ.
  [[nodiscard]] static numeric::BoundedVector PassLimit(const numeric::BoundedVector& values,
                                                        const numeric::BoundedVector& limit, LimitSide side);

  // The values with positive ones capped by the upper limit and the others floored by the lower
  // limit (a tie takes the limit's element; either limit may be absent). Both limits absent gives
  // the values vector itself; a limit whose length differs from the values' gives an absent
  // vector.
  [[nodiscard]] static numeric::BoundedVector ClampToLimits(const numeric::BoundedVector& values,
                                                            const numeric::BoundedVector& upper,
                                                            const numeric::BoundedVector& lower);

  // The elements of a, then those of b in reverse order.
  [[nodiscard]] static numeric::BoundedVector Outline(const numeric::BoundedVector& a, const numeric::BoundedVector& b);

  // The clamped curve and back along the zero line; absent when the clamp is (see ClampToLimits).
  [[nodiscard]] static std::optional<CurveSeries> ClampedArea(const numeric::BoundedVector& positions,
                                                              const numeric::BoundedVector& values,
                                                              const numeric::BoundedVector& upper,
                                                              const numeric::BoundedVector& lower,
                                                              std::string_view tag);

  // The curve where it passes the limit and the limit elsewhere, and back along the limit: the
  // region beyond the limit. Absent when nothing passes (see PassLimit).
  [[nodiscard]] static std::optional<CurveSeries> ExceedanceArea(const numeric::BoundedVector& positions,
                                                                 const numeric::BoundedVector& values,
                                                                 const numeric::BoundedVector& limit,
                                                                 std::string_view tag, LimitSide side);
};

}  // namespace ui::results
