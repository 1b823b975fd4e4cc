// Interpolation of brushes, pens and fonts, and of colours that may be missing, at a fraction t
// (0 gives the first value, 1 the second), for animated drawing styles.
//
// The order of the arguments is numeric::Interpolation's: (first, second, t); two present colours
// blend with ColorRgba::Blend. Where a value may be missing and one of the two is, the result
// steps as numeric::Interpolation::Step does: the first value when t < 0.5, otherwise the second
// (a NaN t gives the second).
#pragma once

#include <memory>
#include <optional>

#include "geometry/drawing/FontSpec.h"
#include "geometry/drawing/Pen.h"
#include "geometry/drawing/SolidBrush.h"
#include "geometry/values/ColorRgba.h"

namespace geometry {

struct Interpolation {
  // The blended colour when both are present, else none.
  [[nodiscard]] static std::optional<ColorRgba> LerpOptionalColor(const std::optional<ColorRgba>& first,
                                                                  const std::optional<ColorRgba>& second, double t);
  // A new brush of the blended colours.
  [[nodiscard]] static std::shared_ptr<SolidBrush> LerpBrush(const std::shared_ptr<SolidBrush>& first,
                                                             const std::shared_ptr<SolidBrush>& second, double t);
  // Pen::Lerp.
  [[nodiscard]] static std::shared_ptr<Pen> LerpPen(const std::shared_ptr<Pen>& first,
                                                    const std::shared_ptr<Pen>& second, double t);
  // A new font: the second's family, no face, style 0, size first + (second - first) x t.
  [[nodiscard]] static std::optional<FontSpec> LerpFont(const std::optional<FontSpec>& first,
                                                        const std::optional<FontSpec>& second, double t);
};

}  // namespace geometry
